/*
 * Builds a winning cell's frame from line segments sized to the current machine's cells, centred
 * on the node's origin so that the owner just places it on the cell's position. The dark outline,
 * if drawn, is added before the coloured rectangle and lies beneath it.
 */
#include "scenes/reels/SymbolBorderNode.h"

#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "scenes/common/ResValues.h"
#include "scenes/reels/LineColors.h"

SymbolBorderNode* SymbolBorderNode::createWithBorlderColor(int colour) {
    auto* node = new SymbolBorderNode();
    if (!node->initWithBorlderColor(colour)) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool SymbolBorderNode::initWithBorlderColor(int colour) {
    if (!init()) return false;
    setCascadeColorEnabled(true);
    Slots* machine = GameUser::currentUser()->getCurrentSlots();
    const float width = (machine ? machine->getSlotsReelWidth() : 0) - scenes::resNumber(18);
    const float height = (machine ? machine->getSlotsSymbolBaseHeight() : 0) - scenes::resNumber(10);
    // Same rectangle with a radius of 6 against 4, so a black rim of 2 resource units shows on
    // both sides of the colour.
    if (reels::drawsOutlines()) addRectangle(width, height, scenes::resNumber(6), {0, 0, 0, 1});
    // Red sits in the low byte: 0x0080FF gives red 1.0, green about 0.5 and blue 0.
    const engine::Color4F tint{float(colour & 0xff) / 255.0f, float((colour >> 8) & 0xff) / 255.0f,
                               float((colour >> 16) & 0xff) / 255.0f, 1};
    border_ = addRectangle(width, height, scenes::resNumber(4), tint);
    return true;
}

engine::DrawNode* SymbolBorderNode::addRectangle(float width, float height, float radius, const engine::Color4F& colour) {
    engine::DrawNode* node = engine::DrawNode::create();
    // The fifth corner repeats the first, so four segments close the shape.
    const engine::Point corners[] = {{-width / 2, -height / 2}, {-width / 2, height / 2}, {width / 2, height / 2},
                                     {width / 2, -height / 2}, {-width / 2, -height / 2}};
    for (int i = 0; i < 4; ++i) node->drawSegment(corners[i], corners[i + 1], radius, colour);
    node->setPosition(0, 0);
    addChild(node);
    return node;
}

void SymbolBorderNode::scaleOut() { removeFromParentAndCleanup(true); }
