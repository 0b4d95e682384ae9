#pragma once
// A node (or scene) that writes each stage call it receives into a shared log as
// "<name>.onEnter", ".didFinish", ".didStart", ".onExit", ".cleanup", with optional hooks that
// run inside onEnter (after the base) and onExit (before the base).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace slots::test {

template <class Base>
class LifecycleLog : public Base {
public:
    static LifecycleLog* create(std::vector<std::string>* log, std::string name) {
        auto* node = new LifecycleLog();
        node->init();
        node->log_ = log;
        node->name_ = std::move(name);
        return engine::autoreleased(node);
    }
    std::function<void(LifecycleLog*)> onEnterHook;
    std::function<void(LifecycleLog*)> onExitHook;

    void onEnter() override {
        log_->push_back(name_ + ".onEnter");
        Base::onEnter();
        if (onEnterHook) onEnterHook(this);
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".didFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(name_ + ".didStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(name_ + ".onExit");
        if (onExitHook) onExitHook(this);
        Base::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Base::cleanup();
    }

private:
    LifecycleLog() = default;
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

}  // namespace slots::test
