/*
 * Plays an animation's frames on a sprite and moves a progress timer's percentage, both driven by
 * the normalised time passed to update. Creation fixes durations and frame start times,
 * startWithTarget reads what depends on the target, and update casts the target, so one of another
 * type is left unchanged.
 */
#include "engine/action/ActionSprite.h"

#include "engine/run/Scheduler.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    animation->retain();
    a->animation_ = animation;
    a->initWithDuration(animation->getDuration() * float(animation->getLoops()));
    float units = 0;
    const float total = animation->getTotalDelayUnits();
    // A frame starts after the share of the loop taken by those before it: delays of 1, 1 and 2
    // units out of 4 give 0, 0.25 and 0.5.
    for (AnimationFrame* f : animation->getFrames()) {
        a->splitTimes_.push_back(total > 0 ? units / total : 0);
        units += f->getDelayUnits();
    }
    return autoreleased(a);
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (originalFrame_) originalFrame_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->displayFrame();
        originalFrame_->retain();
    }
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_) sprite->setDisplayFrame(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Maps the whole run to one loop: with 2 loops, t = 0.6 becomes 1.2, so loop 1 begins at the
    // first frame with t = 0.2. The end, t = 1, is not wrapped, as that would go back to the first
    // frame instead of reaching the last.
    if (t < 1) {
        float inLoops = t * float(loops);
        unsigned loop = unsigned(inLoops);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = inLoops - float(loop);
    }
    const auto& frames = animation_->getFrames();
    // A long step passes through the skipped frames and leaves the latest due one showing.
    for (std::size_t i = nextFrame_; i < frames.size(); ++i) {
        if (splitTimes_[i] > t + 1e-6f) break;
        sprite->setDisplayFrame(frames[i]->getSpriteFrame());
        nextFrame_ = i + 1;
    }
}

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(seconds);
    a->from_ = fromPercentage;
    a->to_ = toPercentage;
    return autoreleased(a);
}

void ProgressFromTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void ProgressFromTo::update(float t) {
    // Going from 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float seconds, float percentage) {
    auto* a = new ProgressTo();
    a->initWithDuration(seconds);
    a->to_ = percentage;
    return autoreleased(a);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

}  // namespace engine
