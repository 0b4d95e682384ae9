#pragma once
// Random fireworks over the window: a given number within a given spread of seconds, or an
// endless show of 20 every 3 s. Stopped, no further fireworks start and the node goes after 2 s.

#include "engine/scene/Node.h"

class FireWorkNode : public engine::Node {
public:
    static constexpr float kRemoveDelay = 2.0f;  // seconds after stopParticle()

    // `count` fireworks, each after its own random delay below `spread` seconds; a negative
    // count or spread runs the endless show.
    static FireWorkNode* createFireWork(int count, float spread);

    void stopParticle();
    // Starts one firework now (nothing when the particle file cannot be read).
    void addFireWork();
    [[nodiscard]] int getFireworksStarted() const { return started_; }

private:
    FireWorkNode() = default;
    void scheduleFireworks(int count, float spread);
    void endlessRound();

    int started_ = 0;
    bool stopped_ = false;
};
