#pragma once
// What the game knows of its drawing surface, without a window: the device frame size in
// pixels, the design size in points, and how the design area is fitted into the frame with the
// show-all policy (uniform scale, the whole design area visible, the rest border). The desktop
// host fills the frame size from its window; tests and headless tools set it themselves.

#include "engine/core/Geometry.h"

namespace engine {

class ViewInfo {
public:
    static ViewInfo* getInstance();

    void setFrameSize(Size frame);
    [[nodiscard]] Size getFrameSize() const { return frame_; }
    // Sets the design size and fits it into the frame with the show-all policy.
    void setDesignResolutionSize(Size design);
    [[nodiscard]] Size getDesignResolutionSize() const { return design_; }
    // The design area in frame pixels (origin bottom-left of the frame).
    [[nodiscard]] Rect getViewportRect() const { return viewport_; }
    // Pixels per design point, the same on both axes under show-all.
    [[nodiscard]] float getScale() const { return scale_; }
    // Under show-all the whole design area is visible.
    [[nodiscard]] Size getVisibleSize() const { return design_; }
    [[nodiscard]] Point getVisibleOrigin() const { return {}; }
    // Frame pixel (origin top-left, as windows report) to design point (origin bottom-left).
    [[nodiscard]] Point frameToDesign(Point pixel) const;

private:
    ViewInfo() = default;
    void refit();

    Size frame_{768, 1280};   // pixels
    Size design_{768, 1280};  // points
    Rect viewport_{0, 0, 768, 1280};
    float scale_ = 1.0f;
};

}  // namespace engine
