#pragma once
// The curved flight of the stars: a cubic Bézier move to `to` whose control points sit a
// quarter and half of the way along, lifted by `height` plus cos(angle) times their (absolute)
// x, wrapped in an ease-in-out of `rate`.

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace vantorel {

class VnParabolaTo {
public:
    // Seconds, points in the parent's space, points, degrees, ease exponent.
    static engine::ActionInterval* create(float duration, const engine::Point& from, const engine::Point& to,
                                          float height, float angle, float rate);
};

}  // namespace vantorel
