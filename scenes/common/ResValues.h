#pragma once
// Layout numbers of the machine screens, written as the tablet (1536 x 2048) value and the base
// design value; every other resolution derives its value from these (VnResTable.h). Most
// numbers are the same for both, hence the one-value forms.

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"

namespace scenes {

inline float resNumber(float tablet, float base) {
    return vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, tablet}, {vantorel::kVnResolutionBaseDesign, base}})
        ->floatValue();
}
inline float resNumber(float both) { return resNumber(both, both); }

inline engine::Point resPoint(const engine::Point& tablet, const engine::Point& base) {
    return vantorel::VnResPoint::create({{vantorel::kVnResolution1536x2048, tablet}, {vantorel::kVnResolutionBaseDesign, base}})
        ->getPoint();
}
inline engine::Point resPoint(float x, float y) { return resPoint({x, y}, {x, y}); }

}  // namespace scenes
