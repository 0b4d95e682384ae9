#pragma once
// The hint arrow that flies in beside the hub ("SPIN IT!", or "BUY A SPIN!" when today's free
// spin is gone), nudges towards the spin button until the player spins, and flies off then.

#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"

class ArrowNode : public engine::NodeRGBA {
public:
    static constexpr float kInDelay = 1.3f;     // seconds before it starts to come in
    static constexpr float kInDuration = 0.3f;  // seconds of the fly-in

    static ArrowNode* create();

    bool init() override;
    // True once the fly-in has finished.
    [[nodiscard]] virtual bool getArrowIsIn() const { return arrowIsIn_; }
    void playInAnimation();
    void playOutAnimation();

    [[nodiscard]] engine::Sprite* getArrow() const { return arrow_; }

private:
    ArrowNode() = default;

    bool arrowIsIn_ = false;
    engine::Sprite* arrow_ = nullptr;  // child
};
