/*
 * Interpolates one coordinate of a node linearly towards a fixed target and never writes the other
 * coordinate.
 */
#include "ui/scroll/AxisMoveTo.h"

#include "engine/scene/Node.h"

namespace vantorel {

AxisMoveTo* AxisMoveTo::create(float seconds, Axis axis, float target) {
    auto* a = new AxisMoveTo();
    a->initWithDuration(seconds);
    a->axis_ = axis;
    a->end_ = target;
    return engine::autoreleased(a);
}

void AxisMoveTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Read when the action starts rather than at creation, so the move begins wherever the node
    // then stands.
    start_ = axis_ == Axis::X ? target->getPositionX() : target->getPositionY();
}

void AxisMoveTo::update(float t) {
    if (!target_) return;
    const float v = start_ + (end_ - start_) * t;
    if (axis_ == Axis::X) target_->setPositionX(v);
    else target_->setPositionY(v);
}

}  // namespace vantorel
