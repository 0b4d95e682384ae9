#pragma once
// Actions that happen at once: visibility, placement, removal, and calls back into the game.

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"
#include "engine/run/Scheduler.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;

private:
    Point position_;
};

// Removes the target from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

// Calls a function, or a member of a target (the target is retained until the action dies).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    ~CallFunc() override;
    void update(float t) override;

protected:
    std::function<void()> function_;
    Ref* selectorTarget_ = nullptr;  // retained
    SEL_CallFunc selector_ = nullptr;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    ~CallFuncN() override;
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
    Ref* selectorTarget_ = nullptr;  // retained
    SEL_CallFuncN selector_ = nullptr;
};

// Calls back with an object handed over at creation (retained until the action dies).
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    void update(float t) override;

private:
    Ref* selectorTarget_ = nullptr;  // retained
    SEL_CallFuncO selector_ = nullptr;
    Ref* object_ = nullptr;  // retained
};

}  // namespace engine
