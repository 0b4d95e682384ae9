/*
 * Works out the control points of a star's curve and wraps the move in its easing.
 */
#include "ui/effect/VnParabolaTo.h"

#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"

namespace vantorel {

engine::ActionInterval* VnParabolaTo::create(float duration, const engine::Point& from, const engine::Point& to,
                                             float height, float angle, float rate) {
    // At 80 degrees the factor is about 0.17, so a control point at x = 100 rises by about 17
    // points; at 85 degrees by about 9.
    const float lift = std::cos(angle * 3.14159265358979f / 180.0f);
    const float x1 = from.x + 0.25f * (to.x - from.x);
    const float x2 = from.x + 0.5f * (to.x - from.x);
    engine::BezierConfig path;
    path.endPosition = to;
    path.controlPoint_1 = {x1, from.y + height + lift * x1};
    path.controlPoint_2 = {x2, from.y + height + lift * x2};
    return engine::EaseInOut::create(engine::BezierTo::create(duration, path), rate);
}

}  // namespace vantorel
