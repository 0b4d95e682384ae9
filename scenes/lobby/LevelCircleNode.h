#pragma once
// One level circle of the map: a grey dot that lights up (the lit point scales in from 2.5 and
// fades in) when the lobby reveals the player's levels, and takes the you-are-here arrow when it
// is the player's level.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "scenes/lobby/ShowArrowInterface.h"

class LevelCircleNode : public engine::Node, public ShowArrowInterface {
public:
    static constexpr float kLightSeconds = 0.2f;
    static constexpr float kStartScale = 2.5f;
    static constexpr std::uint8_t kStartOpacity = 120;
    static constexpr int kArrowZRaise = 10;

    static LevelCircleNode* create();
    bool init() override;
    void showArrow(float delay) override;
    void activeNode(float delay) override;
    void showNode(float delay) override;

    [[nodiscard]] engine::Sprite* getPoint() const { return point_; }

private:
    LevelCircleNode() = default;
    engine::Sprite* point_ = nullptr;  // child: the lit point
};
