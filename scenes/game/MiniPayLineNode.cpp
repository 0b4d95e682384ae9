/*
 * Draws one pay line of the current machine as a numbered plate with a small grid of cells.
 * createWithIndex() makes the node and initWithIndex() fills it: the background first, then the
 * number, then the cells, once the machine and its line are found. Number and cells are children
 * of the background and share its coordinates. A missing background or line fails the build, while
 * a missing label or cell picture is passed over.
 */
#include "scenes/game/MiniPayLineNode.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "model/data/GameUser.h"
#include "model/rules/Lines.h"
#include "model/rules/Slots.h"
#include "scenes/game/GameLayout.h"
#include "ui/label/CCAnimateLabel.h"

using game_layout::number;
using game_layout::point;
using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;

namespace {
// Base-design points, scaled on other resolutions.
float gridHeight() { return number({{kVnResolution1536x2048, 120}, {kVnResolutionBaseDesign, 120}}); }  // the tallest column
float gap() { return number({{kVnResolution1536x2048, 4}, {kVnResolutionBaseDesign, 4}}); }  // between two cells
float drop() { return number({{kVnResolution1536x2048, 8}, {kVnResolutionBaseDesign, 8}}); }  // below the middle
}  // namespace

MiniPayLineNode* MiniPayLineNode::createWithIndex(int lineIndex) {
    auto* node = new MiniPayLineNode();
    if (!node->initWithIndex(lineIndex)) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool MiniPayLineNode::initWithIndex(int lineIndex) {
    if (!engine::Node::init()) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("PayTableAlert/bg_line.png");
    if (!background) return false;
    // Anchored at its top left corner, so the node's own position is where that corner of the
    // plate stands.
    background->setAnchorPoint({0, 1});
    addChild(background);
    const float h = background->getContentSize().height;
    if (CCAnimateLabel* label = CCAnimateLabel::create(std::to_string(lineIndex + 1), "PayTableAlert/Num/",
                                                       "GameLayer/Paytable.pvr.ccz")) {
        label->setLabelFormat(LabelFormatInteger);
        label->setCharacterOffset({-5, 0});
        label->setPosition(number({{kVnResolution1536x2048, 44}, {kVnResolutionBaseDesign, 45}}), h / 2);
        background->addChild(label);
    }
    Slots* machine = GameUser::currentUserSlots();
    Lines* line = machine ? machine->getLineWithIndex(lineIndex) : nullptr;
    if (!line) return false;

    const engine::Point origin = point({{kVnResolution1536x2048, {120, 37}}, {kVnResolutionBaseDesign, {102, 38}}});
    const float c = number({{kVnResolution1536x2048, 36}, {kVnResolutionBaseDesign, 34}});
    int tallest = 1;
    for (int reel = 0; reel < kReelCount; ++reel) tallest = std::max(tallest, machine->getReelSymbolsCount(reel));
    const float g = gap();
    // m stretches a cell from c to the height the tallest reel leaves it: with 5 rows and c = 34
    // that is (120 - 16) / 5 = 20.8 points, so m is about 0.61. tallest starts at 1, which keeps
    // the divisor above zero.
    const float m = (gridHeight() - float(tallest - 1) * g) / float(tallest) / c;
    for (int reel = 0; reel < kReelCount; ++reel) {
        const int rows = machine->getReelSymbolsCount(reel);
        const int onLine = line->getPositionInReel(reel, rows);
        // The centre of the lowest cell. Shorter reels share the same middle: beside a 5-row reel,
        // a 3-row one is 3 * 20.8 + 8 = 70.4 high, so its lowest centre lies 35.2 - 10.4 = 24.8
        // below the middle, and drop() lowers it further.
        const float bottom = h / 2 - ((float(rows) * c * m + float(rows - 1) * g) / 2 - c * m / 2) - drop();
        for (int row = 0; row < rows; ++row) {
            engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(row == onLine ? "PayTableAlert/icon_green.png"
                                                                                           : "PayTableAlert/icon_grey.png");
            if (!cell) continue;
            cell->setPosition(origin.x + float(reel) * (c + g), bottom + float(row) * (c * m + g));
            cell->setScaleY(m);
            background->addChild(cell, 5 - reel);
        }
    }
    return true;
}
