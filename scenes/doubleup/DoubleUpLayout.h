#pragma once
// The double-up's layout: every per-resolution number of the gamble and loss screens in one
// place. Values are given for the large tablet (type 11), the base design (0) and, where they
// differ, its variants 2 and 1; the other resolutions derive theirs. W is the alert's width.

#include <initializer_list>
#include <utility>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolution.h"

namespace doubleup_layout {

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

// The gamble screen.
inline engine::Point winPanel() { return point({{kTablet, {1030, 1390}}, {kBase, {1112, 1130}}, {kVariant1, {1110, 1130}}}); }
inline engine::Point winPanelCoins() { return point({{kTablet, {248, 0}}, {kBase, {190, -7}}, {kVariant1, {180, -7}}}); }
inline engine::Point winPanelLabel() { return point({{kTablet, {645, 0}}, {kBase, {570, -8}}, {kVariant1, {554, -8}}}); }
inline float winLabelWidth() { return number({{kTablet, 630}, {kBase, 610}, {kVariant1, 600}}); }
inline engine::Point gemButton() {
    return point({{kTablet, {242, 1390}}, {kBase, {250, 1136}}, {kVariant2, {300, 1136}}, {kVariant1, {390, 1136}}});
}
// Where the plus sits on the gem button's plate, from its left edge.
inline float gemPlusX() { return number({{kTablet, 432}, {kBase, 410}, {kVariant1, 420}}); }
inline engine::Point claimButton() {
    return point({{kTablet, {1826, 1390}}, {kBase, {1950, 1136}}, {kVariant2, {1900, 1136}}, {kVariant1, {1820, 1136}}});
}
// The red button; black sits mirrored at W - x.
inline engine::Point redButton() { return point({{kTablet, {378, 387}}, {kBase, {457, 305}}, {kVariant1, {507, 305}}}); }
inline float suitButtonsY() { return number({{kTablet, 142}, {kBase, 105}, {kVariant1, 105}}); }
// x of the spade and heart buttons; club and diamond sit mirrored at W - x.
inline float spadeX() { return number({{kTablet, 235}, {kBase, 295}, {kVariant1, 350}}); }
inline float heartX() { return number({{kTablet, 533}, {kBase, 617}, {kVariant1, 670}}); }
inline engine::Point deck() { return point({{kTablet, {384, 859}}, {kBase, {460, 686}}}); }
inline engine::Point middleCard() { return point({{kTablet, {907, 859}}, {kBase, {1008, 685}}}); }
inline engine::Point oldestHistoryCard() { return point({{kTablet, {1760, 859}}, {kBase, {1850, 686}}}); }
inline float historyStep() { return number({{kTablet, 90}, {kBase, 86}}); }
inline float doubleTitleY() { return number({{kTablet, 450}, {kBase, 345}}); }
inline float doubleLabelY() { return number({{kTablet, 340}, {kBase, 259}}); }
inline float quadrupleTitleY() { return number({{kTablet, 200}, {kBase, 150}}); }
inline float quadrupleLabelY() { return number({{kTablet, 90}, {kBase, 60}}); }
inline float payoutLabelWidth() { return number({{kTablet, 690}, {kBase, 690}}); }
inline engine::Point payoutCharacterOffset() { return {number({{kTablet, -20}, {kBase, -10}}), 0}; }
inline float tipY() { return number({{kTablet, 1220}, {kBase, 992}}); }

// The loss screen.
inline engine::Point failClose() { return point({{kTablet, {1339, 840}}, {kBase, {1149, 727}}}); }
inline float failTryAgainY() { return number({{kTablet, 155}, {kBase, 135}}); }
inline float failTitleY() { return number({{kTablet, 750}, {kBase, 657}}); }
inline float failMessageY() { return number({{kTablet, 500}, {kBase, 465}}); }
inline float failMessageWidth() { return number({{kTablet, 870}, {kBase, 860}}); }

}  // namespace doubleup_layout
