#pragma once
// The arc of nine level circles between two neighbouring machines of the map.

#include "engine/core/Array.h"
#include "engine/scene/Node.h"

class LevelCircleGroup : public engine::Node {
public:
    static constexpr int kCircleCount = 9;

    static LevelCircleGroup* create();
    ~LevelCircleGroup() override;
    bool init() override;

    // The nine LevelCircleNode children, left to right.
    [[nodiscard]] engine::Array* getLevelNodeArray() const { return circles_; }

private:
    LevelCircleGroup() = default;
    engine::Array* circles_ = nullptr;  // retained
};
