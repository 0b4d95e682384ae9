#pragma once
// The double-up's layout: every per-resolution number of the gamble and loss screens in one
// place. Values are given for the large tablet (type 11), the base design (0) and, where they
// differ, its variants 2 and 1; the other resolutions derive theirs. W is the alert's width.

#include "scenes/common/ResValues.h"

namespace doubleup_layout {

using namespace scenes;  // the layout keys and readers every machine screen shares

// The gamble screen.
inline engine::Point winPanel() { return resPoint({{kResTablet, {1030, 1390}}, {kResBase, {1112, 1130}}, {kResVariant1, {1110, 1130}}}); }
inline engine::Point winPanelCoins() { return resPoint({{kResTablet, {248, 0}}, {kResBase, {190, -7}}, {kResVariant1, {180, -7}}}); }
inline engine::Point winPanelLabel() { return resPoint({{kResTablet, {645, 0}}, {kResBase, {570, -8}}, {kResVariant1, {554, -8}}}); }
inline float winLabelWidth() { return resNumber({{kResTablet, 630}, {kResBase, 610}, {kResVariant1, 600}}); }
inline engine::Point gemButton() {
    return resPoint({{kResTablet, {242, 1390}}, {kResBase, {250, 1136}}, {kResVariant2, {300, 1136}}, {kResVariant1, {390, 1136}}});
}
// Where the plus sits on the gem button's plate, from its left edge.
inline float gemPlusX() { return resNumber({{kResTablet, 432}, {kResBase, 410}, {kResVariant1, 420}}); }
inline engine::Point claimButton() {
    return resPoint({{kResTablet, {1826, 1390}}, {kResBase, {1950, 1136}}, {kResVariant2, {1900, 1136}}, {kResVariant1, {1820, 1136}}});
}
// The red button; black sits mirrored at W - x.
inline engine::Point redButton() { return resPoint({{kResTablet, {378, 387}}, {kResBase, {457, 305}}, {kResVariant1, {507, 305}}}); }
inline float suitButtonsY() { return resNumber({{kResTablet, 142}, {kResBase, 105}, {kResVariant1, 105}}); }
// x of the spade and heart buttons; club and diamond sit mirrored at W - x.
inline float spadeX() { return resNumber({{kResTablet, 235}, {kResBase, 295}, {kResVariant1, 350}}); }
inline float heartX() { return resNumber({{kResTablet, 533}, {kResBase, 617}, {kResVariant1, 670}}); }
inline engine::Point deck() { return resPoint({{kResTablet, {384, 859}}, {kResBase, {460, 686}}}); }
inline engine::Point middleCard() { return resPoint({{kResTablet, {907, 859}}, {kResBase, {1008, 685}}}); }
inline engine::Point oldestHistoryCard() { return resPoint({{kResTablet, {1760, 859}}, {kResBase, {1850, 686}}}); }
inline float historyStep() { return resNumber({{kResTablet, 90}, {kResBase, 86}}); }
inline float doubleTitleY() { return resNumber({{kResTablet, 450}, {kResBase, 345}}); }
inline float doubleLabelY() { return resNumber({{kResTablet, 340}, {kResBase, 259}}); }
inline float quadrupleTitleY() { return resNumber({{kResTablet, 200}, {kResBase, 150}}); }
inline float quadrupleLabelY() { return resNumber({{kResTablet, 90}, {kResBase, 60}}); }
inline float payoutLabelWidth() { return resNumber({{kResTablet, 690}, {kResBase, 690}}); }
inline engine::Point payoutCharacterOffset() { return {resNumber({{kResTablet, -20}, {kResBase, -10}}), 0}; }
inline float tipY() { return resNumber({{kResTablet, 1220}, {kResBase, 992}}); }

// The loss screen.
inline engine::Point failClose() { return resPoint({{kResTablet, {1339, 840}}, {kResBase, {1149, 727}}}); }
inline float failTryAgainY() { return resNumber({{kResTablet, 155}, {kResBase, 135}}); }
inline float failTitleY() { return resNumber({{kResTablet, 750}, {kResBase, 657}}); }
inline float failMessageY() { return resNumber({{kResTablet, 500}, {kResBase, 465}}); }
inline float failMessageWidth() { return resNumber({{kResTablet, 870}, {kResBase, 860}}); }

}  // namespace doubleup_layout
