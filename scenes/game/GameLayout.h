#pragma once
// Per-resolution numbers of the game scene, its bottom bar and its alerts, written as the
// resolution types that have their own value (11 the tablet, 0 the base design, 1 and 2 its
// variants, sometimes 7 and 8); every other type derives its value from these (VnResTable.h).

#include <initializer_list>
#include <utility>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"
#include "config/VnResolutionHelper.h"

namespace game_layout {

using NumberValues = std::initializer_list<std::pair<const vantorel::VnResolutionType, float>>;
using PointValues = std::initializer_list<std::pair<const vantorel::VnResolutionType, engine::Point>>;

inline float number(NumberValues values) { return vantorel::VnResNumber::create(values)->floatValue(); }
inline engine::Point point(PointValues values) { return vantorel::VnResPoint::create(values)->getPoint(); }

[[nodiscard]] inline vantorel::VnResolutionType resolutionType() {
    return vantorel::VnResolutionHelper::sharedResolutionHelper()->getResolutionType();
}
// The 640 x 960 phone: no room for the menu button, so the bottom bar's buy button opens the
// pause menu instead.
[[nodiscard]] inline bool isSmallPhone() { return resolutionType() == vantorel::kVnResolution640x960; }

}  // namespace game_layout
