#pragma once
// A rectangle per resolution type. A type without its own value takes the base design's, scaled by
// the type's factor (see VnResTable.h); with no usable value it is the zero rectangle.

#include "config/VnResGeometry.h"
#include "engine/core/Geometry.h"

namespace vantorel {

class VnResRect : public VnResGeometry<VnResRect, engine::Rect> {
public:
    // Replaces the value of one type.
    void setRect(const engine::Rect& value, VnResolutionType type) { setValue(value, type); }
    // The value for the current resolution type.
    [[nodiscard]] engine::Rect getRect() const { return valueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] engine::Rect getRectForType(VnResolutionType type) const { return valueForType(type); }

private:
    friend class VnResGeometry<VnResRect, engine::Rect>;
    VnResRect() = default;
};

}  // namespace vantorel
