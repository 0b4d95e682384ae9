/*
 * Keeps a script as a list of steps and an index to the one due. add() and shot() append to the
 * list, and play(), called with each frame's number, looks at the due step alone, so one call runs
 * at most one act. Once the status leaves Playing, play() just returns it.
 */
#include "app/harness/ScriptSteps.h"

#include <cstdio>

#include "engine/render/ScreenshotRequests.h"
#include "engine/run/KeypadDispatcher.h"

namespace slots::harness {

void pressBackKey() { engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }

void StepScript::add(std::string name, unsigned delay, std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(name), delay, std::move(ready), std::move(act)});
}

void StepScript::shot(const std::string& moment, unsigned delay, std::function<bool()> ready) {
    add(moment, delay, std::move(ready), [moment] { engine::requestScreenshot(moment); });
}

const std::string& StepScript::currentStep() const {
    static const std::string none = "the end";
    return next_ < steps_.size() ? steps_[next_].name : none;
}

void StepScript::fail(const std::string& why) {
    if (status_ == Status::Failed) return;
    std::fprintf(stderr, "vantorel-slots: %s: step '%s' failed: %s\n", name_.c_str(), currentStep().c_str(), why.c_str());
    status_ = Status::Failed;
}

StepScript::Status StepScript::play(unsigned frame) {
    frame_ = frame;
    if (status_ != Status::Playing) return status_;
    // Passed comes one call after the last act, not together with it.
    if (next_ >= steps_.size()) return status_ = Status::Passed;
    Step& step = steps_[next_];
    // The delay counts from the frame the previous step acted on. If that was 100 and the delay is
    // 20, ready() is first asked at 120; with a time-out of 5400 the step fails at 5521.
    if (frame < stepStart_ + step.delay) return status_;
    if (!step.ready || step.ready()) {
        if (step.act) step.act();
        if (status_ != Status::Playing) return status_;  // the act failed or ended the script
        // Moves on after the act, so a fail() inside it still names this step.
        ++next_;
        stepStart_ = frame;
        return status_;
    }
    if (frame > stepStart_ + step.delay + timeout_) {
        std::fprintf(stderr, "vantorel-slots: %s: step '%s' never came (waited %u frames)\n", name_.c_str(),
                     step.name.c_str(), timeout_);
        status_ = Status::Failed;
    }
    return status_;
}

}  // namespace slots::harness
