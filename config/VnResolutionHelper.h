#pragma once
// Picks the design resolution that best fits the device frame and answers what follows from
// it: the design size, the resource folder, the background scale and resolution-specific file
// names. The launch sequence lays its search paths and design size from here.

#include <string>

#include "config/VnResolution.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace vantorel {

class VnResolutionHelper : public engine::Ref {
public:
    // The process-wide helper, fitted to the device frame when first made.
    static VnResolutionHelper* sharedResolutionHelper();
    // A helper of its own (tests), fitted to the device frame like the shared one.
    static VnResolutionHelper* create();
    ~VnResolutionHelper() override;

    // True when the device frame (engine::ViewInfo) is wider than tall.
    static bool isLandscapeOrientation();

    // An array of VnResolution, kept in the given order; refits to the device frame. A null
    // array is ignored.
    void setSupportResolutions(engine::Array* resolutions);
    [[nodiscard]] engine::Array* getSupportResolutions() const { return supported_; }

    // Best supported resolution for a frame in pixels (exact size, else closest shape, then
    // closest width or height); with none supported the type stays as it is.
    void fitResolution(engine::Size frameSize);
    // Sets the type directly.
    void fitResolution(VnResolutionType type) { type_ = type; }
    [[nodiscard]] VnResolutionType getResolutionType() const { return type_; }

    // The current type's size, in the device's orientation.
    [[nodiscard]] engine::Size getDesignResolution() const;
    // The current type's resource folder: an override set with setSearchPath, else the default.
    [[nodiscard]] std::string getSearchPatch() const;
    void setSearchPath(const std::string& folder, VnResolutionType type);

    [[nodiscard]] bool isSupportResolutionType(VnResolutionType type) const;
    [[nodiscard]] bool isSupportResolution(const VnResolution* resolution) const;

    // Backgrounds are drawn for a smaller sibling resolution and scaled up by this.
    [[nodiscard]] float getBackgroundContentScale() const;
    // name + "-ip4.png" (640x960), "-android.png" (480x800, 768x1280) or ".png".
    [[nodiscard]] std::string getFitResolutionFileName(const std::string& name) const;

private:
    VnResolutionHelper();

    VnResolutionType type_ = kVnResolution640x960;
    engine::Array* supported_ = nullptr;    // VnResolution objects, retained
    engine::Dictionary* folders_ = nullptr;  // type as decimal text -> folder String, retained
};

}  // namespace vantorel
