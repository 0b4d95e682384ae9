/*
 * Builds frame animations and keeps them by name. An Animation owns AnimationFrame objects, each
 * of which retains its sprite frame, and adds up their delay units as they are added.
 * AnimationCache retains named animations until they are removed, replaced or dropped by a world
 * reset.
 */
#include "engine/scene/Animation.h"

#include "engine/core/WorldReset.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    auto* f = new AnimationFrame();
    frame->retain();
    f->frame_ = frame;
    f->delayUnits_ = delayUnits;
    return autoreleased(f);
}

AnimationFrame::~AnimationFrame() {
    if (frame_) frame_->release();
}

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    // Null entries are skipped and add no time. Three valid frames at 0.1 s per unit give 3 units
    // and a duration of 0.3 s.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

Animation::~Animation() {
    for (AnimationFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    AnimationFrame* f = AnimationFrame::create(frame, delayUnits);
    if (!f) return;
    f->retain();
    frames_.push_back(f);
    // Kept in step with frames_ because getDuration multiplies this sum instead of walking the
    // frames.
    totalDelayUnits_ += delayUnits;
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return false;
    addSpriteFrame(frame);
    return true;
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

AnimationCache::AnimationCache() {
    joinWorldReset(ResetStage::Caches, this, [](void* cache) { static_cast<AnimationCache*>(cache)->removeAllAnimations(); });
}

// The reset was given a raw pointer to this cache, so it has to be withdrawn before the object
// goes away.
AnimationCache::~AnimationCache() { leaveWorldReset(this); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released: adding the same animation again under its own
    // name could otherwise destroy it.
    animation->retain();
    removeAnimationByName(name);
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    // The caller gets the cache's pointer without a retain of its own, so it must retain the
    // animation to keep it past a removal.
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAllAnimations() {
    for (auto& [name, a] : animations_) a->release();
    animations_.clear();
}

}  // namespace engine
