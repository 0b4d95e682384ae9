#pragma once
// A small coin that turns about its axis (four frames, 0.05 s each): the lobby's bonus button
// throws a handful of them.

#include "engine/scene/Sprite.h"

class RollingCoins : public engine::Sprite {
public:
    static constexpr float kFrameSeconds = 0.05f;
    static constexpr int kFrameCount = 4;
    // Tag of the turning action.
    static constexpr int kRollActionTag = 4810;

    // On the first frame; null when the coin frames are not loaded.
    static RollingCoins* create();
    // Turns once, or for as long as the coin lives.
    void roll(bool forever);

private:
    RollingCoins() = default;
};
