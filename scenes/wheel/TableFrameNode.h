#pragma once
// The lit ring round the wheel: 12 glow rays behind it and 12 lights that chase round it. Two
// idle chases run from the start; a spin pulses the rays and runs one chase that speeds up;
// the stop blinks every light.

#include <vector>

#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"

class TableFrameNode : public engine::NodeRGBA {
public:
    static constexpr int kLightCount = 12;
    static constexpr int kRayCount = 12;
    static constexpr float kChaseInterval = 0.3f;     // seconds between chase steps at rest
    static constexpr float kFastestInterval = 0.04f;  // the spin's chase speeds up to about this

    static TableFrameNode* create();

    bool init() override;
    void playSpinAnimation();
    // Stops the chases and blinks every light `times` times (0.05 s on, 0.05 s off).
    void flash(int times);

    [[nodiscard]] float getChaseInterval() const { return chaseInterval_; }
    [[nodiscard]] bool isSpinning() const { return spinning_; }
    [[nodiscard]] engine::Sprite* getLight(int index) const { return lights_.at(std::size_t(index)); }
    [[nodiscard]] engine::Sprite* getRay(int index) const { return rays_.at(std::size_t(index)); }

private:
    TableFrameNode() = default;
    // Lights light p and, one interval later, moves on to the next.
    void chaseStep(int p);
    void stopLights();

    std::vector<engine::Sprite*> rays_;    // children
    std::vector<engine::Sprite*> lights_;  // children
    float chaseInterval_ = kChaseInterval;  // seconds
    bool spinning_ = false;
};
