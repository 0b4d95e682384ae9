#pragma once
// A size per resolution type. A type without its own value takes the base design's, scaled by
// the type's factor (see VnResTable.h); with no usable value it is the zero size.

#include "config/VnResGeometry.h"
#include "engine/core/Geometry.h"

namespace vantorel {

class VnResSize : public VnResGeometry<VnResSize, engine::Size> {
public:
    // Replaces the value of one type.
    void setSize(const engine::Size& value, VnResolutionType type) { setValue(value, type); }
    // The value for the current resolution type.
    [[nodiscard]] engine::Size getSize() const { return valueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] engine::Size getSizeForType(VnResolutionType type) const { return valueForType(type); }

private:
    friend class VnResGeometry<VnResSize, engine::Size>;
    VnResSize() = default;
};

}  // namespace vantorel
