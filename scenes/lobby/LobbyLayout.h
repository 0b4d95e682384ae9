#pragma once
// The lobby's and the level map's layout, one place for every per-resolution number their
// pieces read: values for the large tablet (type 11) and the base design (type 0, and type 1
// where it has its own); the other resolutions derive theirs.

#include <array>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"

namespace lobby_layout {

inline float number(float tablet, float base) {
    return vantorel::VnResNumber::create(
               {{vantorel::kVnResolution1536x2048, tablet}, {vantorel::kVnResolutionBaseDesign, base}})
        ->floatValue();
}
inline engine::Point point(const engine::Point& tablet, const engine::Point& base) {
    return vantorel::VnResPoint::create(
               {{vantorel::kVnResolution1536x2048, tablet}, {vantorel::kVnResolutionBaseDesign, base}})
        ->getPoint();
}
inline engine::Point point(const engine::Point& tablet, const engine::Point& base, const engine::Point& variant1) {
    return vantorel::VnResPoint::create({{vantorel::kVnResolution1536x2048, tablet},
                                         {vantorel::kVnResolutionBaseDesign, base},
                                         {vantorel::kVnResolutionBaseVariant1, variant1}})
        ->getPoint();
}

// The top bar.
inline float topBarMargin() { return number(10, 8); }
inline engine::Point coinsIcon() { return point({20, 73}, {21, 67}); }
inline engine::Point coinsLabel() { return point({295, 78}, {285, 71}); }
inline float coinsLabelWidth() { return number(370, 328); }
inline engine::Point freeCoinsIcon() { return point({330, 93}, {329, 91}); }
inline engine::Point freeCoinsText() { return point({157, 55}, {155, 59}); }
inline engine::Point bonusStateText() { return point({150, 140}, {163, 138}); }
inline float countdownCharOffset() { return number(-7, -6); }
inline engine::Point hourlyFlightStart() { return point({1841, 122}, {1984, 103}, {1750, 103}); }
inline engine::Point hourlyFlightTarget() { return point({672, 95}, {668, 68}); }
inline constexpr float kFlightStartSpread = 40;
inline constexpr float kFlightTargetSpread = 80;
inline float hourlyJumpHeight() { return number(300, 250); }
inline constexpr float kFirstBackgroundOffset = -50;
inline constexpr float kScrollBounceDistance = 300;

// The level map.
inline float firstMachineX() { return number(410, 380); }
inline float machineSpacing() { return number(1230, 1120); }
inline engine::Point nameOffset() { return point({0, 82}, {0, 70}); }
inline engine::Point menuOffset() { return point({0, 220}, {0, 200}); }
inline engine::Point buttonArea() { return point({620, 645}, {560, 600}); }
// The lock's digits are drawn without side margins, so they keep the coin label's small overlap
// rather than the -32 that margined digit pictures would need.
inline float lockDigitOffset() { return number(-2, -2); }
inline float percentDigitOffset() { return number(-9, -9); }
inline engine::Point machineArrowOffset() { return point({0, 320}, {0, 300}); }
inline engine::Point circleArrowOffset() { return point({0, 27}, {0, 25}); }
inline float arrowTextLift() { return number(4, 3); }
inline float arrowDropHeight() { return number(1500, 1300); }
inline float arrowHopHeight() { return number(40, 35); }

// The nine circles of a group, relative to its position.
inline std::array<engine::Point, 9> circlePositions() {
    static const std::array<engine::Point, 9> tablet = {{{-250, 50}, {-230, -35}, {-157, -74}, {-65, -60}, {0, 0},
                                                         {65, 60}, {157, 74}, {230, 35}, {250, -50}}};
    static const std::array<engine::Point, 9> base = {{{-240, 50}, {-222, -35}, {-140, -74}, {-55, -60}, {0, 0},
                                                       {55, 60}, {140, 74}, {222, 35}, {240, -50}}};
    std::array<engine::Point, 9> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = point(tablet[i], base[i]);
    return out;
}

}  // namespace lobby_layout
