/*
 * A node for one table row that carries a reuse identifier and a selected flag, and shows the flag
 * through the opacity of an optional background node. The background is retained besides being a
 * child, so its pointer stays valid until it is replaced or the cell is destroyed.
 */
#include "ui/scroll/VnTableLayerCell.h"

#include "engine/action/ActionInterval.h"

namespace vantorel {

namespace {
constexpr float kSelectionFadeSeconds = 0.5f;
constexpr int kSelectedBackgroundZ = -100;
}  // namespace

VnTableLayerCell* VnTableLayerCell::create(const std::string& identifier) {
    auto* cell = new VnTableLayerCell();
    if (!cell->init(identifier)) {
        delete cell;
        return nullptr;
    }
    return engine::autoreleased(cell);
}

VnTableLayerCell::~VnTableLayerCell() {
    if (selectedBackground_) selectedBackground_->release();
}

bool VnTableLayerCell::init(const std::string& identifier) {
    if (!engine::Node::init()) return false;
    reuseIdentifier_ = identifier;
    return true;
}

void VnTableLayerCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    // Without a background the flag is still kept; setSelectedBGNode applies it to a node set
    // later.
    if (!selectedBackground_) return;
    // A fade still running would go on changing the opacity against the new one.
    selectedBackground_->stopAllActions();
    const std::uint8_t opacity = selected ? 255 : 0;
    if (animated) selectedBackground_->runAction(engine::FadeTo::create(kSelectionFadeSeconds, opacity));
    else selectedBackground_->setOpacity(opacity);
}

void VnTableLayerCell::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (selectedBackground_) selectedBackground_->setContentSize(size);
}

void VnTableLayerCell::setSelectedBGNode(engine::NodeRGBA* node) {
    if (node == selectedBackground_) return;
    // Retained before the old node is released, in case the old one holds the last reference to
    // it.
    if (node) node->retain();
    if (selectedBackground_) {
        selectedBackground_->removeFromParentAndCleanup(true);
        selectedBackground_->release();
    }
    selectedBackground_ = node;
    if (!node) return;
    // Anchored at the cell's lower left corner, it covers the cell once sized by setContentSize,
    // which the table calls when it places a cell.
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    node->setOpacity(selected_ ? 255 : 0);
    addChild(node, kSelectedBackgroundZ);
}

}  // namespace vantorel
