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

// The chest game's layout. X69 is an x offset given for variant 2 only (its wider screen).
namespace chest_layout {

using bonus_layout::kBase;
using bonus_layout::kTablet;
using bonus_layout::kVariant1;
using bonus_layout::kVariant2;
using bonus_layout::number;
using bonus_layout::number4;
using bonus_layout::point;
using bonus_layout::point4;

inline float x69() { return vantorel::VnResNumber::create({{kVariant2, 69.0f}})->floatValue(); }
inline engine::Point firstChest() { return point4({473, 622}, {553, 522}, {542, 522}, {377, 522}); }
inline float chestStep() { return number({{kTablet, 275}, {kBase, 278}}); }
inline float oddChestRaise() { return number({{kTablet, 100}, {kBase, 95}}); }
inline float totalY() { return number({{kTablet, 1145}, {kBase, 956}}); }
inline float rewardTitleY() { return number({{kTablet, 1293}, {kBase, 1114}}); }
inline float valuePopHeight() { return number({{kTablet, 100}, {kBase, 100}, {kVariant2, 103}}); }
inline float valueRise() { return number({{kTablet, 100}, {kBase, 100}}); }
inline float valueLabelWidth() { return number({{kTablet, 200}, {kBase, 200}}); }
inline engine::Point valueTarget() { return point4({1024, 1145}, {1104, 956}, {1104, 956}, {932, 956}); }
inline float skullLift() { return number({{kTablet, 80}, {kBase, 70}}); }
inline float dropHeight() { return number({{kTablet, 1150}, {kBase, 1000}}); }
inline float pillarY() { return number({{kBase, 480}, {kVariant2, 480}}); }

// The turn display and the skull slots, by layout language.
inline float turnRowY(bool chinese) {
    return chinese ? number({{kTablet, 279}, {kBase, 244}}) : number({{kTablet, 279}, {kBase, 252}});
}
inline float turnGap() { return number({{kTablet, 15}, {kBase, 18}}); }
inline engine::Point currentTurnLabel() { return point4({1110, 275}, {1163, 244}, {1152, 244}, {990, 244}); }
inline engine::Point infoText(bool chinese) {
    return chinese ? point4({952, 158}, {995, 134}, {984, 134}, {835, 134})
                   : point4({966, 158}, {1002, 132}, {991, 132}, {842, 132});
}
inline engine::Point skullIcon(bool chinese) {
    return chinese ? point4({853, 158}, {892, 134}, {881, 134}, {732, 134})
                   : point4({830, 158}, {841, 132}, {830, 132}, {681, 132});
}
inline engine::Point skullSlots(bool chinese) {
    return chinese ? point4({1312, 158}, {1407, 134}, {1396, 134}, {1247, 134})
                   : point4({1350, 158}, {1445, 132}, {1434, 132}, {1285, 132});
}

}  // namespace chest_layout
