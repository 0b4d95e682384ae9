#pragma once
// The daily wheel's layout, one place for every per-resolution number its pieces read. Values
// are given for the large tablet (type 11) and the base design (type 0, a few with variant 1);
// the other resolutions derive theirs.

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"

namespace wheel_layout {

using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;
using vantorel::kVnResolutionBaseVariant1;

// A number given for types 11 and 0 (and 1 when it has its own).
inline float number(float tablet, float base) {
    return vantorel::VnResNumber::create({{kVnResolution1536x2048, tablet}, {kVnResolutionBaseDesign, base}})
        ->floatValue();
}
inline float number(float tablet, float base, float variant1) {
    return vantorel::VnResNumber::create(
               {{kVnResolution1536x2048, tablet}, {kVnResolutionBaseDesign, base}, {kVnResolutionBaseVariant1, variant1}})
        ->floatValue();
}
inline engine::Point point(const engine::Point& tablet, const engine::Point& base) {
    return vantorel::VnResPoint::create({{kVnResolution1536x2048, tablet}, {kVnResolutionBaseDesign, base}})->getPoint();
}

// Height of the wheel's and frame's centre. The paid face was only laid out for the tablet, where
// it sits where the free face does; elsewhere it takes the free face's height rather than 0.
inline float wheelCentreY(bool /*freeFace*/) { return number(755, 550, 550); }
inline float titleY() { return number(170, 60, 60); }
inline float titleTextY() { return number(210, 205); }
inline engine::Point arrowOffset() { return point({162, 95}, {162, 95}); }
inline engine::Point sectorLabelPosition() { return point({-540, 0}, {-490, 0}); }
inline float lightCircleDiameter() { return number(1373, 1211); }
inline float sectorOutlineRadius() { return number(627, 545); }
inline float sectorParticleScale() { return number(1, 0.9f); }
// The paid face's pieces were only laid out for the tablet; the base design takes the same
// numbers (scaled from there like every other value) instead of collapsing to the origin.
// The coin pile hangs from this height at the right edge.
inline float payCoinsTop() { return number(900, 900); }
// The bottom bar's tip and its free-spin button (further left in Chinese layouts).
inline float payTipY() { return number(160, 160); }
inline engine::Point freeSpinButton(bool chineseLayout) {
    const float x = chineseLayout ? 1300.0f : 1585.0f;
    return point({x, 64}, {x, 64});
}

// The summary alert.
inline float summaryRowStep() { return number(164, 167); }
inline float summaryTitleY() { return number(890, 810); }
inline engine::Point summaryRowIcon() { return point({120, 700}, {120, 653}); }
inline engine::Point summaryRowText() { return point({200, 715}, {200, 667}); }
inline float summaryTimesX() { return number(780, 780); }
inline float summaryMultiplierX() { return number(820, 820); }
inline float summaryEqualX() { return number(1020, 1020); }
inline float summaryCoinX() { return number(1120, 1120); }
inline float summaryAmountX() { return number(1160, 1160); }
inline float summaryTotalX() { return number(80, 80); }
inline float summaryClaimY() { return number(160, 120); }

}  // namespace wheel_layout
