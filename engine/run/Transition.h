#pragma once
// Scene transitions. A transition is a scene that shows the outgoing and the incoming scene for
// its duration and then makes the incoming one the running scene. Lifecycle through a replace
// with a transition: out.onExitTransitionDidStart, in.onEnter, (the transition runs),
// out.onExit, in.onEnterTransitionDidFinish, out.cleanup (when replacing). Touches are not
// dispatched meanwhile.

#include "engine/render/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    // Null when `scene` is null or already running.
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    [[nodiscard]] Scene* getInScene() const { return inScene_; }
    [[nodiscard]] Scene* getOutScene() const { return outScene_; }
    [[nodiscard]] float getDuration() const { return duration_; }
    // Ends the transition: the incoming scene takes over at the next scheduler pass.
    void finish();
    void hideOutShowIn();
    // The director replaced the transition by a third scene before it finished: both scenes it
    // holds leave the stage and are cleaned up.
    void abandon();
    [[nodiscard]] bool isFinished() const { return finished_; }

protected:
    TransitionScene() = default;
    virtual bool initWithDuration(float duration, Scene* scene);
    void setNewScene();

    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0;         // seconds
    bool inSceneOnTop_ = true;
    bool sendCleanupToScene_ = false;
    bool finished_ = false;
    bool abandoned_ = false;
};

// Fades the outgoing scene to a colour during the first half and the incoming scene from it
// during the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;
    Color3B color_;
    LayerColor* layer_ = nullptr;  // a child while running
};

}  // namespace engine
