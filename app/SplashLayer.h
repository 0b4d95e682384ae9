#pragma once
// The first scene of the game: the splash picture, shown while the sounds and the store's
// prices load, then the lobby through a 0.5 s fade.

#include "engine/core/Value.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace slots::app {

class SplashLayer : public engine::Layer {
public:
    static constexpr float kEnterDelay = 0.1f;   // seconds after the entering transition
    static constexpr float kFadeSeconds = 0.5f;  // into the lobby

    static engine::Scene* scene();
    static SplashLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // "Splash.jpg".
    static engine::String* getSplashTextureFile();
    // Loads sounds, starts the host's purchases and ads, asks for prices and opens the lobby.
    void loadAndEnterGame(float dt);

    [[nodiscard]] bool hasLeft() const { return left_; }

private:
    SplashLayer() = default;
    bool left_ = false;
};

}  // namespace slots::app
