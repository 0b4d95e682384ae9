#pragma once
// The director runs the game's frames: a stack of scenes (run, replace, push, pop, optionally
// through a fade), the scheduler and action manager, touch and back-key dispatch, and drawing
// to the installed renderer. The host calls step() once per frame (at the animation interval,
// usually 1/60 s); tests call step(dt) with a fixed dt.
//
// One frame: the main-thread queue is drained (HTTP completions, texture loads), actions and
// schedulers advance (unless paused), a scene change asked for since the last frame takes
// effect, the running scene is drawn, and the frame's autorelease pool is drained.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Color.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class Projection { TwoD, ThreeD };

class Director {
public:
    static Director* getInstance();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ----------------------------------------------------------------------------
    // The first scene; starts the animation.
    void runWithScene(Scene* scene);
    // Replaces the running scene (which is cleaned up) from the next frame on.
    void replaceScene(Scene* scene);
    // Puts a scene above the running one, which leaves the stage without clean-up.
    void pushScene(Scene* scene);
    // Back to the scene below (the popped one is cleaned up); popping the last ends the director.
    void popScene();
    // The same through a fade of `duration` seconds via `color`.
    void popSceneWithFade(float duration, const Color3B& color = Color3B::black());
    [[nodiscard]] Scene* getRunningScene() const { return runningScene_; }
    [[nodiscard]] Scene* getNextScene() const { return nextScene_; }
    [[nodiscard]] std::size_t getSceneCount() const { return sceneStack_.size(); }
    [[nodiscard]] bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- frames ----------------------------------------------------------------------------
    // One frame of dt seconds; nothing happens while the animation is stopped.
    void step(float dt);
    // One frame of the animation interval.
    void step();
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Paused: frames are drawn but actions and schedulers stand still.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Ends at the next frame: the running scene exits and is cleaned up, every scene released.
    void end() { purgePending_ = true; }
    [[nodiscard]] bool hasEnded() const { return ended_; }
    // Ends at once (host tear-down, test fixtures); the director can run a scene again later.
    void purge();

    // Seconds between frames the host aims for (1/60 by default).
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
    [[nodiscard]] unsigned getTotalFrames() const { return totalFrames_; }
    [[nodiscard]] float getDeltaTime() const { return deltaTime_; }

    // --- view ------------------------------------------------------------------------------
    // Design size in points (show-all: the whole design area is visible).
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getWinSizeInPixels() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Point getVisibleOrigin() const;
    void setDesignResolutionSize(const Size& design);
    void setFrameSize(const Size& pixels);
    // A window pixel (origin top-left) to a design point (origin bottom-left).
    [[nodiscard]] Point convertToGL(const Point& framePixel) const;
    void setProjection(Projection projection) { projection_ = projection; }
    [[nodiscard]] Projection getProjection() const { return projection_; }

    // --- subsystems ------------------------------------------------------------------------
    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_; }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_; }
    [[nodiscard]] TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    [[nodiscard]] KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }
    // Not owned; null draws nothing.
    void setRenderer(Renderer* renderer);
    [[nodiscard]] Renderer* getRenderer() const;

private:
    Director();
    void setNextScene();
    void drawScene();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    TouchDispatcher* touchDispatcher_;
    KeypadDispatcher* keypadDispatcher_;
    Renderer* renderer_ = nullptr;

    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // not retained (the stack holds it)
    std::vector<Scene*> sceneStack_;  // retained
    bool sendCleanupToScene_ = false;

    double animationInterval_ = 1.0 / 60;  // seconds
    float deltaTime_ = 0;                   // seconds, last frame
    unsigned totalFrames_ = 0;
    bool animating_ = false;
    bool paused_ = false;
    bool purgePending_ = false;
    bool ended_ = false;
    Projection projection_ = Projection::ThreeD;
};

}  // namespace engine
