#pragma once
// The jar game's layout: every per-resolution number of its screen in one place, given for the
// large tablet (type 11), the base design (0) and its variants 2 and 1 where they differ; the
// other resolutions derive theirs. Positions are in the alert's coordinates.

#include <initializer_list>
#include <utility>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"

namespace bonus_layout {

using vantorel::VnResolutionType;
constexpr VnResolutionType kTablet = vantorel::kVnResolution1536x2048;
constexpr VnResolutionType kBase = vantorel::kVnResolutionBaseDesign;
constexpr VnResolutionType kVariant1 = vantorel::kVnResolutionBaseVariant1;
constexpr VnResolutionType kVariant2 = vantorel::kVnResolutionBaseVariant2;

inline float number(std::initializer_list<std::pair<const VnResolutionType, float>> values) {
    return vantorel::VnResNumber::create(values)->floatValue();
}
inline engine::Point point(std::initializer_list<std::pair<const VnResolutionType, engine::Point>> values) {
    return vantorel::VnResPoint::create(values)->getPoint();
}
// One value per type: tablet, base, variant 2, variant 1.
inline engine::Point point4(engine::Point tablet, engine::Point base, engine::Point v2, engine::Point v1) {
    return point({{kTablet, tablet}, {kBase, base}, {kVariant2, v2}, {kVariant1, v1}});
}
inline float number4(float tablet, float base, float v2, float v1) {
    return number({{kTablet, tablet}, {kBase, base}, {kVariant2, v2}, {kVariant1, v1}});
}

inline engine::Point jarOrigin() { return point4({220, 210}, {260, 160}, {260, 160}, {205, 160}); }
inline float jarColumnStep() { return number4(267, 280, 280, 239); }
inline float jarRowStep() { return number4(315, 250, 250, 250); }
// Where each colour's row of slots starts, by DiamondType (1 blue, 2 red, 3 purple, 4 green).
inline engine::Point slotRowStart(int type) {
    switch (type) {
        case 1: return point4({263, 840}, {295, 632}, {300, 632}, {228, 632});
        case 2: return point4({257, 969}, {295, 767}, {300, 767}, {228, 767});
        case 3: return point4({263, 1084}, {295, 880}, {300, 880}, {228, 880});
        default: return point4({263, 1205}, {295, 1004}, {300, 1004}, {228, 1004});
    }
}
inline float slotStep() { return number4(119, 118, 118, 108); }
inline engine::Point payoutLabel(int type) {
    switch (type) {
        case 1: return point4({643, 825}, {685, 628}, {662, 628}, {546, 628});
        case 2: return point4({730, 947}, {776, 748}, {753, 748}, {637, 748});
        case 3: return point4({833, 1069}, {884, 869}, {861, 869}, {745, 869});
        default: return point4({930, 1193}, {982, 990}, {959, 990}, {843, 990});
    }
}
inline float payoutLabelWidth() { return number4(217, 220, 220, 210); }
inline engine::Point title() { return point({{kTablet, {656, 1341}}, {kBase, {620, 1111}}}); }
inline engine::Point breakOffset() { return point4({-8, -1}, {0, 0}, {0, 0}, {0, 0}); }
inline float diamondJumpHeight() { return number4(400, 300, 300, 300); }
// Points per second.
inline float diamondFlightSpeed() { return number({{kTablet, 3500}, {kBase, 3500}}); }

}  // namespace bonus_layout
