/*
 * Composes actions into timelines and provides the movement, scale, rotation, skew, colour, jump,
 * curve, shake and camera actions that run on them. Sequence, Spawn and Repeat turn their own
 * progress back into seconds or rounds and drive their children through startWithTarget, update
 * and stop, not through step. Simple actions that need a starting state read it in startWithTarget
 * and work from that snapshot in update, so one object can be started again from a new state. A
 * callback may stop the whole composite, which clears target_, so the composites look at it after
 * calling into a child.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Array.h"
#include "engine/core/Random.h"
#include "engine/run/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

namespace {
// Keeps the array's order and drops entries that are not finite actions; the pointers are
// borrowed, so callers retain them.
std::vector<FiniteTimeAction*> actionsOf(const Array* array) {
    std::vector<FiniteTimeAction*> out;
    if (array)
        for (Ref* r : *array)
            if (auto* a = dynamic_cast<FiniteTimeAction*>(r)) out.push_back(a);
    return out;
}

// Allocates a simple action with its duration clamped to zero or more, as initWithDuration does.
// The object still holds its first reference, which each create hands to autoreleased.
template <class T>
T* make(float seconds) {
    auto* a = new T();
    a->setDuration(std::max(0.0f, seconds));
    return a;
}

float clamp01(double v) { return float(std::clamp(v, 0.0, 1.0)); }
}  // namespace

// --- Sequence ------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Sequence();
    s->initWithActions(std::vector<FiniteTimeAction*>(actions));
    return autoreleased(s);
}

Sequence* Sequence::createWithArray(const Array* actions) {
    auto* s = new Sequence();
    s->initWithActions(actionsOf(actions));
    return autoreleased(s);
}

// Null entries are skipped. Each child gets a fixed start time: durations 0.5, 0 and 0.3 give
// starts 0, 0.5 and 0.5 and a total of 0.8. The starts are not recomputed, so a child's duration
// should stay as it is from here on.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double start = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        parts_.push_back({a, start});
        start += a->getDuration();
    }
    return initWithDuration(float(start));
}

Sequence::~Sequence() {
    for (auto& p : parts_) p.action->release();
}

// Children are not started here but when their time comes, so a MoveBy reads the position its
// predecessor left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) p.started = p.finished = false;
}

void Sequence::stop() {
    for (auto& p : parts_)
        if (p.started && !p.finished) {
            // Marked first, so a stop that comes back in while the child is stopping does not stop
            // it twice.
            p.finished = true;
            p.action->stop();
        }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // With children of 0.5 and 0.3 s, t 0.75 gives 0.6 s: the first is finished and the second is
    // a third of its way, 0.1 of 0.3 s.
    const double time = double(t) * duration_;
    // Children run in order; each one that the time has passed is finished at 1 before the next
    // starts, so call-function steps fire exactly once and in order. A child may stop the whole
    // sequence (its callback stops the target's actions): then target_ is cleared and we leave.
    for (auto& p : parts_) {
        if (p.finished) continue;
        // Children lie in start order, so the first one still in the future ends the pass.
        if (time + kTimeEpsilon < p.start) break;
        if (!p.started) {
            p.started = true;
            p.action->startWithTarget(target_);
        }
        const double d = p.action->getDuration();
        // At t 1 the child is finished even if rounding leaves the time short of its end.
        if (time + kTimeEpsilon >= p.start + d || t >= 1) {
            p.action->update(1);
            if (!target_) return;
            p.finished = true;
            p.action->stop();
            if (!target_) return;
            continue;
        }
        p.action->update(clamp01((time - p.start) / d));
        break;
    }
}

// --- Spawn ---------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->parts_.push_back({a});
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn* Spawn::createWithArray(const Array* actions) {
    auto list = actionsOf(actions);
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : list) {
        a->retain();
        s->parts_.push_back({a});
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn() {
    for (auto& p : parts_) p.action->release();
}

// Unlike in a sequence, every child starts at once and captures the node's state before the first
// update.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) {
        p.finished = false;
        p.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (auto& p : parts_)
        if (!p.finished) {
            p.finished = true;
            p.action->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = double(t) * duration_;
    for (auto& p : parts_) {
        if (p.finished) continue;
        const double d = p.action->getDuration();
        if (time + kTimeEpsilon >= d || t >= 1) {
            p.action->update(1);
            // The child's callback may have stopped this spawn, which has then stopped the
            // unfinished children itself, this one included.
            if (!target_) return;
            p.finished = true;
            p.action->stop();
        } else {
            p.action->update(clamp01(time / d));
        }
        if (!target_) return;
    }
}

// --- Repeat --------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    r->initWithDuration(action->getDuration() * float(times));
    return autoreleased(r);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // Records whether the inner action is owed a stop; with zero rounds it is not started at all.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    // Progress in rounds: 2.5 means two rounds done and half of the third.
    const double rounds = t >= 1 ? double(times_) : std::max(0.0, double(t)) * times_;
    // Turns the time tolerance from seconds into rounds: on a 0.5 s inner action kTimeEpsilon
    // counts double. A zero-duration inner action needs no tolerance, as t is 1 in the first step
    // and all rounds run at once.
    const double roundEpsilon = inner_->getDuration() > 0 ? kTimeEpsilon / inner_->getDuration() : 0;
    // One large frame may finish several rounds. With 3 rounds and t 0.75, rounds is 2.25: the
    // loop completes two and restarts the inner action, which then goes to 0.25.
    while (completed_ < times_ && rounds + roundEpsilon >= completed_ + 1) {
        inner_->update(1);
        if (!target_) return;
        innerRunning_ = false;
        inner_->stop();
        if (!target_) return;
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (completed_ < times_) inner_->update(clamp01(rounds - completed_));
}

// --- simple interval actions ---------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) { return autoreleased(make<DelayTime>(seconds)); }

MoveBy* MoveBy::create(float seconds, const Point& delta) {
    auto* a = make<MoveBy>(seconds);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Written from the stored start, not the current position, so a position set by other code
    // during the move is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float seconds, const Point& position) {
    auto* a = make<MoveTo>(seconds);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = make<ScaleTo>(seconds);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end values are set exactly rather than summed, so a finished scale is the asked one.
    if (t >= 1) target_->setScale(endX_, endY_);
    else target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
    auto* a = make<ScaleBy>(seconds);
    a->factorX_ = scaleX;
    a->factorY_ = scaleY;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    // The end scale must be ready before ScaleTo::startWithTarget, which derives its change from
    // it: scale 0.5 with factor 2 ends at 1, a change of 0.5.
    endX_ = target->getScaleX() * factorX_;
    endY_ = target->getScaleY() * factorY_;
    ScaleTo::startWithTarget(target);
}

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = make<RotateTo>(seconds);
    a->end_ = degrees;
    return autoreleased(a);
}

// Takes the shorter way round. From 350 to 10 degrees, the start folds to -10 and the change is
// 20, not -340. One fold of the change is enough for an end within -180 to 180. The rotation is
// written from the folded start, so its value may shift by whole turns, which leaves the angle the
// same.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    if (start_ > 180) start_ -= 360;
    if (start_ < -180) start_ += 360;
    delta_ = end_ - start_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = make<RotateBy>(seconds);
    a->delta_ = degrees;
    return autoreleased(a);
}

// The start is not folded and the change is kept whole, so RotateBy can make several turns or go
// the long way.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

SkewTo* SkewTo::create(float seconds, float skewX, float skewY) {
    auto* a = make<SkewTo>(seconds);
    a->endX_ = skewX;
    a->endY_ = skewY;
    return autoreleased(a);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

SkewBy* SkewBy::create(float seconds, float deltaX, float deltaY) {
    auto* a = make<SkewBy>(seconds);
    a->byX_ = deltaX;
    a->byY_ = deltaY;
    return autoreleased(a);
}

void SkewBy::startWithTarget(Node* target) {
    endX_ = target->getSkewX() + byX_;
    endY_ = target->getSkewY() + byY_;
    SkewTo::startWithTarget(target);
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    auto* a = make<FadeTo>(seconds);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* c = target->rgba()) from_ = c->getOpacity();
}

void FadeTo::update(float t) {
    RGBAProtocol* c = target_ ? target_->rgba() : nullptr;
    if (!c) return;
    float v = float(from_) + (float(to_) - float(from_)) * t;
    // Rounded and clamped before the narrowing cast, since an ease may overshoot: 0 to 255 at t
    // 1.1 gives 280.5, which becomes 255 instead of wrapping.
    c->setOpacity(std::uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}

FadeIn* FadeIn::create(float seconds) {
    auto* a = make<FadeIn>(seconds);
    a->to_ = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float seconds) {
    auto* a = make<FadeOut>(seconds);
    a->to_ = 0;
    return autoreleased(a);
}

TintTo* TintTo::create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto* a = make<TintTo>(seconds);
    a->to_ = {r, g, b};
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* c = target->rgba()) from_ = c->getColor();
}

namespace {
// One colour channel at progress t, rounded and clamped to 0 to 255: 200 with a change of 100 ends
// at 255, not 300.
std::uint8_t channel(float from, float delta, float t) {
    return std::uint8_t(std::clamp(std::lround(from + delta * t), 0L, 255L));
}
}  // namespace

void TintTo::update(float t) {
    RGBAProtocol* c = target_ ? target_->rgba() : nullptr;
    if (!c) return;
    c->setColor({channel(from_.r, float(to_.r) - from_.r, t), channel(from_.g, float(to_.g) - from_.g, t),
                 channel(from_.b, float(to_.b) - from_.b, t)});
}

TintBy* TintBy::create(float seconds, short dr, short dg, short db) {
    auto* a = make<TintBy>(seconds);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return autoreleased(a);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* c = target->rgba()) from_ = c->getColor();
}

void TintBy::update(float t) {
    RGBAProtocol* c = target_ ? target_->rgba() : nullptr;
    if (!c) return;
    c->setColor({channel(from_.r, dr_, t), channel(from_.g, dg_, t), channel(from_.b, db_, t)});
}

JumpBy* JumpBy::create(float seconds, const Point& delta, float height, int jumps) {
    auto* a = make<JumpBy>(seconds);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each jump is a parabola that peaks at `height` halfway and lands at its end.
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // With t above 1 the remainder would begin another arc; zero keeps the lift at the landing
    // height.
    if (t >= 1) frac = 0;
    // The factor 4 brings the peak of frac * (1 - frac) to 1: with 2 jumps, t 0.25 gives frac 0.5
    // and a lift of the full height.
    float lift = height_ * 4 * frac * (1 - frac);
    target_->setPosition(start_ + Point(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float seconds, const Point& position, float height, int jumps) {
    auto* a = make<JumpTo>(seconds);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

namespace {
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

bool BezierBy::initWithDuration(float seconds, const BezierConfig& config) {
    ActionInterval::initWithDuration(seconds);
    config_ = config;
    return true;
}

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->initWithDuration(seconds, config);
    return autoreleased(a);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    // The curve is computed as offsets from the start, hence the first point of 0; start_ is added
    // at the end.
    float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    target_->setPosition(start_ + Point(x, y));
}

BezierTo* BezierTo::create(float seconds, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->initWithDuration(seconds, config);
    // Kept apart from config_, which each start overwrites with offsets; a repeated run converts
    // the original points afresh.
    a->absolute_ = config;
    return autoreleased(a);
}

void BezierTo::startWithTarget(Node* target) {
    // Must come first, as it reads start_. From 100, an end of 300 becomes an offset of 200.
    BezierBy::startWithTarget(target);
    config_.endPosition = absolute_.endPosition - start_;
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
}

Shake* Shake::create(float seconds, float strengthX, float strengthY) {
    auto* a = make<Shake>(seconds);
    a->strengthX_ = strengthX;
    a->strengthY_ = strengthY;
    return autoreleased(a);
}

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    origin_ = target->getPosition();
}

namespace {
// Uniform in [-1, 1] from the process-wide generator (31-bit outputs).
float randomMinus1To1() { return float(nextRandom()) / float(0x7fffffff) * 2 - 1; }
}  // namespace

void Shake::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setPosition(origin_);
        return;
    }
    // Each offset is taken from origin_, so random steps do not add up and the node stays within
    // the strengths on both axes.
    target_->setPosition(origin_ + Point(randomMinus1To1() * strengthX_, randomMinus1To1() * strengthY_));
}

void Shake::stop() {
    // A shake cut short also puts the node back; this has to precede ActionInterval::stop, which
    // clears target_.
    if (target_) target_->setPosition(origin_);
    ActionInterval::stop();
}

OrbitCamera* OrbitCamera::create(float seconds, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* a = make<OrbitCamera>(seconds);
    a->radius_ = radius;
    a->deltaRadius_ = deltaRadius;
    a->angleZ_ = angleZ;
    a->deltaAngleZ_ = deltaAngleZ;
    a->angleX_ = angleX;
    a->deltaAngleX_ = deltaAngleX;
    return autoreleased(a);
}

void OrbitCamera::update(float t) {
    // The starting angles come from create, not from the node, so the first update sets the turn
    // whatever it was before; at t 1 each angle has its full delta added.
    if (target_) target_->setCameraTurn(angleZ_ + deltaAngleZ_ * t, angleX_ + deltaAngleX_ * t);
}

}  // namespace engine
