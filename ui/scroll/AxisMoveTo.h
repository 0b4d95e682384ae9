#pragma once
// Moves one coordinate of a node to a target and leaves the other alone, so a relocation of one
// axis does not fight a move of the other.

#include "engine/action/Action.h"

namespace vantorel {

enum class Axis { X, Y };

class AxisMoveTo : public engine::ActionInterval {
public:
    static AxisMoveTo* create(float seconds, Axis axis, float target);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    AxisMoveTo() = default;
    Axis axis_ = Axis::X;
    float start_ = 0, end_ = 0;
};

}  // namespace vantorel
