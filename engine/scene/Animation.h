#pragma once
// Frame-by-frame animations for the Animate action: sprite frames with their lengths in delay
// units, seconds per unit, and how many loops.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_; }
    [[nodiscard]] float getDelayUnits() const { return delayUnits_; }

private:
    AnimationFrame() = default;
    SpriteFrame* frame_ = nullptr;  // retained
    float delayUnits_ = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // Looks the frame up in the sprite frame cache; false when it is missing.
    bool addSpriteFrameWithName(const std::string& name);
    [[nodiscard]] const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    [[nodiscard]] float getDelayPerUnit() const { return delayPerUnit_; }
    [[nodiscard]] float getTotalDelayUnits() const { return totalDelayUnits_; }
    // Seconds of one loop.
    [[nodiscard]] float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation() = default;
    std::vector<AnimationFrame*> frames_;  // retained
    float delayPerUnit_ = 0;  // seconds
    float totalDelayUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    [[nodiscard]] Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache();
    ~AnimationCache();
    std::unordered_map<std::string, Animation*> animations_;  // retained
};

}  // namespace engine
