/*
 * Builds the row in one left-to-right pass at creation time. The factories turn their arguments
 * into a vector and meet in make(), which returns an autoreleased node, or null when
 * initialisation fails. Nothing here repeats the pass, so a child resized later neither moves its
 * neighbours nor changes the content size.
 */
#include "ui/menu/CCGridNode.h"

CCGridNode* CCGridNode::make(float spacing, const std::vector<engine::Node*>& nodes) {
    auto* grid = new CCGridNode();
    if (!grid->initWithArray(spacing, nodes)) {
        delete grid;
        return nullptr;
    }
    return engine::autoreleased(grid);
}

CCGridNode* CCGridNode::create(float spacing, std::initializer_list<engine::Node*> nodes) {
    return make(spacing, std::vector<engine::Node*>(nodes));
}

CCGridNode* CCGridNode::createWithNodes(float spacing, engine::Node* first, const std::vector<engine::Node*>& rest) {
    std::vector<engine::Node*> nodes{first};
    nodes.insert(nodes.end(), rest.begin(), rest.end());
    return make(spacing, nodes);
}

CCGridNode* CCGridNode::createWithArray(float spacing, const engine::Array* nodes) {
    return make(spacing, engine::typedItems<engine::Node>(nodes));
}

bool CCGridNode::initWithArray(float spacing, const std::vector<engine::Node*>& nodes) {
    if (!init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    float x = 0, h = 0;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        // x is still 0 before the first node with a width, so no gap leads the row. With spacing
        // 10 and widths 30 and 20, the nodes stand at 0 and 40 and the row is 60 wide.
        if (x > 0) x += spacing;
        // The first node with a height sets the row's height.
        if (h <= 0) h = node->getContentSize().height * node->getScaleY();
        node->setAnchorPoint({0, 0.5f});
        node->setPosition(x, h / 2);
        addChild(node);
        x += node->getContentSize().width * node->getScaleX();
    }
    setContentSize({x, h});
    return true;
}
