#pragma once
// What the harness scripts share: a list of named steps played one per frame (each waits for
// its moment, then acts), taps and key presses through the real dispatchers, and finding the
// screens a step acts on under the running scene.
//
//   StepScript script("game script");
//   script.shot("game-idle", 90, [] { return gameIdle(); });   // a picture once the reels rest
//   script.add("spin", 0, nullptr, [] { tapNode(spinButton()); });
//   ...
//   // each frame:  if (script.play(frame) != StepScript::Status::Playing) end the run
//
// A step whose moment never comes within its time-out fails the script with a message naming
// the step; so does an act that reports a failure (fail()).

#include <functional>
#include <string>
#include <vector>

#include "engine/run/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace slots::harness {

// The first node of type T under `root`, depth first.
template <class T>
T* findUnder(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* hit = dynamic_cast<T*>(child)) return hit;
        if (T* deeper = findUnder<T>(child)) return deeper;
    }
    return nullptr;
}

// An alert of type T under `root` that has finished opening and takes taps.
template <class T>
T* shownAlert(engine::Node* root) {
    T* alert = findUnder<T>(root);
    return alert && alert->isDidShow() && alert->isEnabled() ? alert : nullptr;
}

// The layer of type T that the running scene holds (not while a transition runs), or null.
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The back key, as the window's Escape sends it.
void pressBackKey();

class StepScript {
public:
    enum class Status { Playing, Passed, Failed };

    // `name` heads its failure messages ("tour").
    explicit StepScript(std::string name, unsigned timeoutFrames = 60 * 90)
        : name_(std::move(name)), timeout_(timeoutFrames) {}

    // A step: `delay` frames after the previous step it may act, once `ready` (null: at once)
    // says so; then `act` (may be null) runs.
    void add(std::string name, unsigned delay, std::function<bool()> ready, std::function<void()> act);
    // A step that marks a screenshot moment.
    void shot(const std::string& moment, unsigned delay = 20, std::function<bool()> ready = nullptr);
    // A step that only waits.
    void wait(std::string name, unsigned delay, std::function<bool()> ready) { add(std::move(name), delay, std::move(ready), nullptr); }

    // Plays the step due at `frame` (the frames run so far).
    Status play(unsigned frame);
    // Fails the script from inside an act or a check, naming the step under way.
    void fail(const std::string& why);
    // Stops at once with this outcome (a script that leaves by itself).
    void finish(bool passed) { status_ = passed ? Status::Passed : Status::Failed; }

    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] const std::string& currentStep() const;
    [[nodiscard]] unsigned frame() const { return frame_; }
    [[nodiscard]] std::size_t stepCount() const { return steps_.size(); }
    // Every step has acted (the last one may have ended the program before the script saw it).
    [[nodiscard]] bool allStepsDone() const { return next_ >= steps_.size(); }

private:
    struct Step {
        std::string name;
        unsigned delay = 0;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::string name_;
    unsigned timeout_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    unsigned stepStart_ = 0;
    unsigned frame_ = 0;
    Status status_ = Status::Playing;
};

}  // namespace slots::harness
