#pragma once
// Actions change a node over time. The action manager starts an action on its target, steps it
// once per frame with the frame time, and stops and drops it when it is done. Interval actions
// keep their elapsed time in double precision and count an action as complete within
// kTimeEpsilon of its duration, so 30 frames of 1/60 s finish a 0.5 s action exactly on the
// 30th frame. An action of zero duration finishes in its first step.
//
// Subclass FiniteTimeAction/ActionInterval and override startWithTarget and update(t) to make
// new actions; update receives the progress t (0 to 1, eases may overshoot).

#include "engine/core/Ref.h"

namespace engine {

class Node;

inline constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end).
    virtual void update(float t) {}
    [[nodiscard]] virtual bool isDone() const { return true; }

    [[nodiscard]] Node* getTarget() const { return target_; }
    // The node the action was run on (stays set after stop).
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;          // not retained (the action manager retains it)
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;  // seconds
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // Seconds since the action started.
    [[nodiscard]] double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float seconds);

    double elapsed_ = 0;
};

// Happens at once: the first step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override { update(1); }
    [[nodiscard]] bool isDone() const override { return true; }
};

// Repeats an interval action until stopped; time left over at the end of one round starts the
// next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Runs the inner action faster (speed > 1) or slower.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    ~Speed() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    void setSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] float getSpeed() const { return speed_; }

private:
    Action* inner_ = nullptr;  // retained
    float speed_ = 1;
};

}  // namespace engine
