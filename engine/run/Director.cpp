/*
 * Drives the scenes frame by frame. Scene requests only edit the stack and record nextScene_ with
 * a clean-up flag; setNextScene() makes the exit and enter calls later in step(), after the
 * frame's callbacks and before drawing, so no scene is swapped out in the middle of its own
 * callback. The stack and runningScene_ each hold their own reference, which keeps a popped or
 * replaced running scene alive until the swap. end() likewise only sets a flag, and purge() does
 * the tear-down, after which runWithScene() can start again.
 */
#include "engine/run/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "engine/render/Renderer.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/Scheduler.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/run/Transition.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Stands in while no renderer is installed, so getRenderer() never returns null and drawScene()
// needs no check.
NullRenderer gNullRenderer;
}

Director* Director::getInstance() {
    // Never destroyed: scenes released at process exit could reach singletons already gone.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {
    // Scenes go first in a world reset: their nodes hold what every later stage lets go of.
    joinWorldReset(ResetStage::Scenes, this, [](void* director) { static_cast<Director*>(director)->purge(); });
}

Director::~Director() {
    // purge() calls into all four subsystems, so it has to run before they are deleted.
    purge();
    delete keypadDispatcher_;
    delete touchDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

// --- scenes --------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || !sceneStack_.empty()) {
        logLine(LogLevel::Warn, "runWithScene while a scene runs: replacing it");
        replaceScene(scene);
    } else {
        pushScene(scene);
    }
    // purge() leaves ended_ set and the animation stopped; both are undone here for a second run.
    ended_ = false;
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene by itself cannot destroy it.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    sendCleanupToScene_ = true;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    sceneStack_.push_back(scene);
    // The covered scene will be entered again after a pop, so the swap must exit it without
    // cleaning it up.
    sendCleanupToScene_ = false;
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    // This gives up the stack's reference only; a scene that is running stays alive through
    // runningScene_ until the swap or the purge.
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::popSceneWithFade(float duration, const Color3B& color) {
    if (sceneStack_.size() < 2) {
        popScene();
        return;
    }
    Scene* below = sceneStack_[sceneStack_.size() - 2];
    // Built before the stack changes, while the stack still holds the scene below. With a stack of
    // A, B the pop leaves A, and replaceScene() then puts the fade in A's slot, so the scene count
    // drops from 2 to 1.
    TransitionFade* fade = TransitionFade::create(duration, below, color);
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    if (!fade) {
        sendCleanupToScene_ = true;
        nextScene_ = below;
        return;
    }
    // The fade stands in for the scene below until it finishes and replaces itself by it.
    replaceScene(fade);
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before any scene callback runs, so a change requested from onExit() or onEnter() is
    // kept for the next frame instead of being overwritten.
    nextScene_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    // True at the normal end of a transition: its incoming scene has already been entered, so only
    // the transition exits and the enter calls below are skipped.
    bool nextIsTransitionsTarget = runningTransition && runningTransition->getInScene() == next;

    if (runningTransition && !nextIsTransitionsTarget && !runningTransition->isFinished()) {
        // Replaced before it finished: neither of its scenes stays on stage.
        runningTransition->abandon();
    }
    // A transition coming in exits the running scene itself, once it is over.
    if (!nextTransition && runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    // Retain before release, because the next scene can be the running one, for example after a
    // push and a pop within one frame.
    next->retain();
    if (runningScene_) runningScene_->release();
    runningScene_ = next;
    // The scene a transition brought in is on stage already.
    if (!nextIsTransitionsTarget) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// --- frames --------------------------------------------------------------------------------------

void Director::step() { step(float(animationInterval_)); }

void Director::step(float dt) {
    // Tested before animating_, so a requested end takes effect even while the animation is
    // stopped.
    if (purgePending_) {
        purge();
        return;
    }
    if (!animating_) return;
    deltaTime_ = dt;
    ++totalFrames_;
    MainThreadQueue::getInstance()->drain();
    if (!paused_) {
        // The scheduler applies its time scale itself, but the action manager is handed a scaled
        // dt: at scale 0.5 a dt of 0.02 s advances both by 0.01 s.
        actionManager_->update(dt * scheduler_->getTimeScale());
        scheduler_->update(dt);
    }
    // Comes after the updates, so a change requested by a callback of this frame is already
    // visible in this frame's drawing. It runs while paused too.
    if (nextScene_) setNextScene();
    drawScene();
    AutoreleasePool::drainMain();
}

void Director::drawScene() {
    Renderer& r = *getRenderer();
    r.beginFrame();
    if (runningScene_) {
        // Holds the scene for the whole visit, whatever the drawing code releases.
        RefPtr<Scene> keep(runningScene_);
        runningScene_->visit(r, AffineTransform::identity());
    }
    r.endFrame();
}

// Scenes leave first, while the subsystems they may call still work; the leftovers in those
// subsystems are dropped afterwards. Scene requests made by the exit callbacks do not survive:
// nextScene_ is cleared and scenes pushed meanwhile are released with the stack.
void Director::purge() {
    purgePending_ = false;
    if (runningScene_) {
        RefPtr<Scene> scene(runningScene_);
        if (auto* t = dynamic_cast<TransitionScene*>(runningScene_); t && !t->isFinished()) t->abandon();
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    nextScene_ = nullptr;
    // Emptied before the loop, so a clean-up that touches the scene stack does not change the
    // vector being walked.
    auto stack = std::move(sceneStack_);
    sceneStack_.clear();
    for (Scene* s : stack) {
        s->cleanup();
        s->release();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    animating_ = false;
    paused_ = false;
    ended_ = true;
    AutoreleasePool::drainMain();
}

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values are ignored and the previous interval stays.
    if (seconds > 0) animationInterval_ = seconds;
}

// --- view ----------------------------------------------------------------------------------------

Size Director::getWinSize() const { return ViewInfo::getInstance()->getDesignResolutionSize(); }
Size Director::getWinSizeInPixels() const { return ViewInfo::getInstance()->getFrameSize(); }
Size Director::getVisibleSize() const { return ViewInfo::getInstance()->getVisibleSize(); }
Point Director::getVisibleOrigin() const { return ViewInfo::getInstance()->getVisibleOrigin(); }
void Director::setDesignResolutionSize(const Size& design) { ViewInfo::getInstance()->setDesignResolutionSize(design); }
void Director::setFrameSize(const Size& pixels) { ViewInfo::getInstance()->setFrameSize(pixels); }
Point Director::convertToGL(const Point& framePixel) const { return ViewInfo::getInstance()->frameToDesign(framePixel); }

void Director::setRenderer(Renderer* renderer) { renderer_ = renderer; }
Renderer* Director::getRenderer() const { return renderer_ ? renderer_ : &gNullRenderer; }

}  // namespace engine
