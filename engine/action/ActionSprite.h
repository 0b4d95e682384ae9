#pragma once
// Actions on sprites and progress timers: frame animations and percentage changes.

#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite, each for its share of the duration.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;       // retained
    std::vector<float> splitTimes_;        // start of each frame, normalised to one loop
    std::size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
};

// Changes a progress timer's percentage.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 100;
};

// From the percentage the timer has when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float seconds, float percentage);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
