#pragma once
// The jar game's layout: every per-resolution number of its screen in one place, given for the
// large tablet (type 11), the base design (0) and its variants 2 and 1 where they differ; the
// other resolutions derive theirs. Positions are in the alert's coordinates.

#include "scenes/common/ResValues.h"

namespace bonus_layout {

using namespace scenes;  // the layout keys and readers every machine screen shares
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
inline engine::Point title() { return resPoint({{kResTablet, {656, 1341}}, {kResBase, {620, 1111}}}); }
inline engine::Point breakOffset() { return point4({-8, -1}, {0, 0}, {0, 0}, {0, 0}); }
inline float diamondJumpHeight() { return number4(400, 300, 300, 300); }
// Points per second.
inline float diamondFlightSpeed() { return resNumber({{kResTablet, 3500}, {kResBase, 3500}}); }

}  // namespace bonus_layout

// The chest game's layout. X69 is an x offset given for variant 2 only (its wider screen).
namespace chest_layout {

using namespace scenes;  // the layout keys and readers every machine screen shares

inline float x69() { return vantorel::VnResNumber::create({{kResVariant2, 69.0f}})->floatValue(); }
inline engine::Point firstChest() { return point4({473, 622}, {553, 522}, {542, 522}, {377, 522}); }
inline float chestStep() { return resNumber({{kResTablet, 275}, {kResBase, 278}}); }
inline float oddChestRaise() { return resNumber({{kResTablet, 100}, {kResBase, 95}}); }
inline float totalY() { return resNumber({{kResTablet, 1145}, {kResBase, 956}}); }
inline float rewardTitleY() { return resNumber({{kResTablet, 1293}, {kResBase, 1114}}); }
inline float valuePopHeight() { return resNumber({{kResTablet, 100}, {kResBase, 100}, {kResVariant2, 103}}); }
inline float valueRise() { return resNumber({{kResTablet, 100}, {kResBase, 100}}); }
inline float valueLabelWidth() { return resNumber({{kResTablet, 200}, {kResBase, 200}}); }
inline engine::Point valueTarget() { return point4({1024, 1145}, {1104, 956}, {1104, 956}, {932, 956}); }
inline float skullLift() { return resNumber({{kResTablet, 80}, {kResBase, 70}}); }
inline float dropHeight() { return resNumber({{kResTablet, 1150}, {kResBase, 1000}}); }
inline float pillarY() { return resNumber({{kResBase, 480}, {kResVariant2, 480}}); }

// The turn display and the skull slots, by layout language.
inline float turnRowY(bool chinese) {
    return chinese ? resNumber({{kResTablet, 279}, {kResBase, 244}}) : resNumber({{kResTablet, 279}, {kResBase, 252}});
}
// Between the caption and the turn number.
inline float turnGap() { return resNumber({{kResTablet, 15}, {kResBase, 18}}); }
// Between pieces laid side by side: those of "2/9" (the current turn, the slash and the number
// of turns), and the skull and its rule caption.
inline float pieceGap() { return resNumber({{kResTablet, 3}, {kResBase, 3}}); }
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
