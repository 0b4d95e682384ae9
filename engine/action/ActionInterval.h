#pragma once
// Actions that take time: moves, scales, rotations, fades, tints, jumps, Bézier paths, skews,
// shakes, the camera turn, delays, and the composites (sequence, spawn, repeat).

#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"
#include "engine/render/Color.h"

namespace engine {

class Array;

// Runs actions one after another. Children are retained.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr (the classic terminator) is harmless.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    // Every FiniteTimeAction of the array, in order.
    static Sequence* createWithArray(const Array* actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    struct Part {
        FiniteTimeAction* action;
        double start;  // seconds from the sequence's start
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    static Spawn* createWithArray(const Array* actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    struct Part {
        FiniteTimeAction* action;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    Point start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Point& position);
    void startWithTarget(Node* target) override;

protected:
    Point end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    float factorX_ = 1, factorY_ = 1;
};

// Turns the short way to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0, start_ = 0;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float seconds, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 0, endY_ = 0, startX_ = 0, startY_ = 0, deltaX_ = 0, deltaY_ = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float seconds, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;

protected:
    float byX_ = 0, byY_ = 0;
};

// Fades to an opacity (0-255). Targets without colour protocol are left alone.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t to_ = 255;
    std::uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B to_, from_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, short dr, short dg, short db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    short dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

// Jumps along `delta`: `jumps` arcs of `height` points.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float seconds, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    float height_ = 0;
    int jumps_ = 1;
    Point start_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    Point end_;
};

// A cubic Bézier path: from the start through the two control points to the end.
struct BezierConfig {
    Point endPosition;
    Point controlPoint_1;
    Point controlPoint_2;
};

// Points relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float seconds, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float seconds, const BezierConfig& config);
    BezierConfig config_;  // relative to start_
    Point start_;
};

// Points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float seconds, const BezierConfig& config);
    void startWithTarget(Node* target) override;

protected:
    BezierConfig absolute_;
};

// Shakes the node around its position by up to `strength` points on each axis, then puts it
// back. Offsets come from the process-wide random generator.
class Shake : public ActionInterval {
public:
    static Shake* create(float seconds, float strength) { return create(seconds, strength, strength); }
    static Shake* create(float seconds, float strengthX, float strengthY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    float strengthX_ = 0, strengthY_ = 0;
    Point origin_;
};

// Turns the node's view about its vertical axis (angle Z) and horizontal axis (angle X), as the
// card and level-up flips do; the radius is kept for callers but has no effect under the 2-D
// projection. The turn stays when the action ends; Node::restoreCamera puts the view back.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float seconds, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    void update(float t) override;

protected:
    float radius_ = 1, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0, angleX_ = 0, deltaAngleX_ = 0;
};

}  // namespace engine
