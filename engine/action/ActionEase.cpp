/*
 * Drives a retained inner action along a curve: the ease keeps the time and feeds warped progress
 * to the inner update.
 */
#include "engine/action/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end bypasses the curve and lands on exactly 1.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

}  // namespace engine
