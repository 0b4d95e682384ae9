#pragma once
// The you-are-here arrow dropped on the player's entry of the level map: it falls in, hops,
// falls away and removes itself.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class YouAreHereArrowNode : public engine::Node {
public:
    static constexpr float kDropSeconds = 1.0f;
    static constexpr float kHopsSeconds = 1.5f;
    static constexpr float kBigHopSeconds = 1.0f;
    static constexpr float kFallSeconds = 1.0f;

    // Null when the arrow's picture is not loaded.
    static YouAreHereArrowNode* create();
    bool init() override;
    void playAnimation();

    [[nodiscard]] engine::Sprite* getArrow() const { return arrow_; }

private:
    YouAreHereArrowNode() = default;
    engine::Sprite* arrow_ = nullptr;  // child
};
