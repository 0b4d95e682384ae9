#pragma once
// Coins raining over the whole screen from above its top edge, with an optional darkening
// shadow under them. Stopped, the rain lets its last coins fall and the node goes after 4 s.

#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"

class CoinsRainNode : public engine::Node {
public:
    static constexpr const char* kParticleFile = "CoinsRain.plist";
    static constexpr const char* kCoinTexture = "particle_coins_1.png";
    static constexpr float kRemoveDelay = 4.0f;  // seconds after stopParticle()

    static CoinsRainNode* create();
    bool init() override;

    // A black layer the size of the window under the coins, fading to 153 over 1 s.
    void addShadow();
    // Fades the shadow away over 0.2 s.
    void removeShadow();
    void stopParticle();

    // Null when the particle file could not be read (the node then shows only its shadow).
    [[nodiscard]] engine::ParticleSystem* getParticleSystem() const { return particles_; }
    [[nodiscard]] engine::LayerColor* getShadow() const { return shadow_; }

private:
    CoinsRainNode() = default;
    engine::ParticleSystem* particles_ = nullptr;  // child, may be null
    engine::LayerColor* shadow_ = nullptr;         // child, may be null
};
