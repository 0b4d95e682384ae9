/*
 * Runs a scene change as a scene of its own that holds the outgoing and incoming scenes and draws
 * both. onEnter turns touches off and starts the incoming scene, finish schedules setNewScene, and
 * that hands the incoming scene to the director. onExit and cleanup then pass the remaining
 * lifecycle calls to the two scenes, unless abandon has already done so. TransitionFade drives the
 * same path with a coloured layer whose action sequence ends in finish.
 */
#include "engine/run/Transition.h"

#include <limits>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    if (!t->initWithDuration(duration, scene)) {
        // Deleting here is fine for the destructor's counts: init fails before it retains either
        // scene, so both pointers are still null.
        delete t;
        return nullptr;
    }
    return autoreleased(t);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    Scene* out = Director::getInstance()->getRunningScene();
    if (scene == out) {
        logLine(LogLevel::Error, "a transition cannot go to the scene that is running");
        return false;
    }
    // With no running scene an empty one stands in, so the later steps can use outScene_ without
    // null checks.
    if (!out) out = Scene::create();
    duration_ = duration;
    scene->retain();
    inScene_ = scene;
    out->retain();
    outScene_ = out;
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The director's choice is copied now, because cleanup and abandon need the value that
    // belonged to this change.
    sendCleanupToScene_ = Director::getInstance()->isSendCleanupToScene();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (abandoned_) return;
    outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToScene_ && !abandoned_) outScene_->cleanup();
}

void TransitionScene::abandon() {
    if (abandoned_) return;
    // Set before the scenes are told to leave, so a later onExit or cleanup of this transition
    // does not send them the same calls again.
    abandoned_ = true;
    if (inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
    inScene_->cleanup();
    if (outScene_->isRunning()) outScene_->onExit();
    // A pushed transition's outgoing scene stays on the stack below and keeps its actions.
    if (sendCleanupToScene_) outScene_->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& world) {
    Scene* first = inSceneOnTop_ ? outScene_ : inScene_;
    Scene* second = inSceneOnTop_ ? inScene_ : outScene_;
    first->visit(renderer, world);
    second->visit(renderer, world);
}

void TransitionScene::finish() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    finished_ = true;
    // The replacement waits for the scheduler, so it does not run inside the action callback that
    // called finish.
    scheduleOnce([this](float) { setNewScene(); }, "setNewScene", 0);
}

void TransitionScene::setNewScene() {
    unschedule("setNewScene");
    Director::getInstance()->replaceScene(inScene_);
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    // Undoes the hiding done by finish, so an outgoing scene that stays on the stack is visible
    // when it is shown again.
    outScene_->setVisible(true);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->color_ = color;
    return autoreleased(t);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    layer_ = LayerColor::create({color_.r, color_.g, color_.b, 0});
    // Both scenes are drawn, the incoming one on top, so it must stay hidden until the layer
    // covers the screen.
    inScene_->setVisible(false);
    addChild(layer_, std::numeric_limits<int>::max());
    // A duration of 1 gives 0.5 s to cover the old scene, the swap, then 0.5 s to uncover the new
    // one.
    const float half = duration_ / 2;
    layer_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                       FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_ = nullptr;
    }
}

}  // namespace engine
