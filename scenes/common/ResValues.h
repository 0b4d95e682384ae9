#pragma once
// Layout numbers of the machine screens, written as the tablet (1536 x 2048) value and the base
// design value; every other resolution derives its value from these (VnResTable.h). Most
// numbers are the same for both, hence the one-value forms.

#include <initializer_list>
#include <utility>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"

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

// Layouts that give some base-design variants their own numbers: a value per resolution key.
using ResKey = vantorel::VnResolutionType;
inline constexpr ResKey kResTablet = vantorel::kVnResolution1536x2048;
inline constexpr ResKey kResBase = vantorel::kVnResolutionBaseDesign;
inline constexpr ResKey kResVariant1 = vantorel::kVnResolutionBaseVariant1;
inline constexpr ResKey kResVariant2 = vantorel::kVnResolutionBaseVariant2;

inline float resNumber(std::initializer_list<std::pair<const ResKey, float>> values) {
    return vantorel::VnResNumber::create(values)->floatValue();
}
inline engine::Point resPoint(std::initializer_list<std::pair<const ResKey, engine::Point>> values) {
    return vantorel::VnResPoint::create(values)->getPoint();
}
// One value per key: tablet, base, variant 2, variant 1.
inline engine::Point point4(engine::Point tablet, engine::Point base, engine::Point v2, engine::Point v1) {
    return resPoint({{kResTablet, tablet}, {kResBase, base}, {kResVariant2, v2}, {kResVariant1, v1}});
}
inline float number4(float tablet, float base, float v2, float v1) {
    return resNumber({{kResTablet, tablet}, {kResBase, base}, {kResVariant2, v2}, {kResVariant1, v1}});
}


}  // namespace scenes
