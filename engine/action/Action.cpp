/*
 * Turns frame time into progress for interval actions, and wraps one action in another to repeat
 * it or change its speed. ActionInterval adds each dt to elapsed_ and hands the resulting fraction
 * to update. RepeatForever and Speed retain their inner action, pass start, step and stop on to
 * it, and stop it before clearing their own target.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/run/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1;
    // Zero duration and the last stretch within kTimeEpsilon skip the division and keep t at
    // exactly 1; 0.1 s into 0.5 s gives 0.2.
    if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) t = float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Read before the restart, which zeroes the elapsed time: 0.52 s into a 0.5 s round leaves
    // 0.02 s for the next.
    double leftover = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    if (!target_) return;  // stopping may have run callbacks that removed us
    inner_->startWithTarget(target_);
    // One carried-over step per frame, so an action of zero duration runs once per frame.
    if (inner_->getDuration() > 0 && leftover > kTimeEpsilon) inner_->step(float(leftover));
}

Speed* Speed::create(Action* action, float speed) {
    if (!action) return nullptr;
    auto* s = new Speed();
    action->retain();
    s->inner_ = action;
    s->speed_ = speed;
    return autoreleased(s);
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// Speed 2 turns 0.1 s into 0.2 s, so a 1 s inner action ends after 0.5 s.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
