#pragma once
// A point per resolution type. A type without its own value takes the base design's, scaled by
// the type's factor (see VnResTable.h); with no usable value it is the zero point.

#include "config/VnResGeometry.h"
#include "engine/core/Geometry.h"

namespace vantorel {

class VnResPoint : public VnResGeometry<VnResPoint, engine::Point> {
public:
    // Replaces the value of one type.
    void setPoint(const engine::Point& value, VnResolutionType type) { setValue(value, type); }
    // The value for the current resolution type.
    [[nodiscard]] engine::Point getPoint() const { return valueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] engine::Point getPointForType(VnResolutionType type) const { return valueForType(type); }

private:
    friend class VnResGeometry<VnResPoint, engine::Point>;
    VnResPoint() = default;
};

}  // namespace vantorel
