/*
 * Limits the drawing of a subtree to a rectangle by pushing a clip before the normal visit and
 * popping it afterwards.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Rect& region) {
    auto* n = new ClippingRectNode();
    n->region_ = region;
    n->setContentSize(region.size);
    return autoreleased(n);
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform world = parentToWorld.after(nodeToParentTransform());
    if (renderer.pushClip(world.applyToRect(region_))) Node::visit(renderer, parentToWorld);
    // Runs even when pushClip returned false and the subtree was skipped, so pushes and pops stay
    // paired.
    renderer.popClip();
}

}  // namespace engine
