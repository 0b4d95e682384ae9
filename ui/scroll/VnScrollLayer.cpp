/*
 * Turns drags, flicks and offset requests into positions of the container and reports movement
 * through didScroll. A touch passes through ccTouchBegan, ccTouchMoved and endTouch, which derives
 * a velocity and schedules deceleratingStep. The axes are treated separately: one that is out of
 * range is braked, then handed to relocateContainer, whose action eases it back. The relocating
 * flags tie these paths together, because an axis whose flag is set is not relocated again; code
 * that stops such an action must therefore clear its flag.
 */
#include "ui/scroll/VnScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace vantorel {

namespace {

constexpr float kRelocateSeconds = 0.8f;
constexpr float kOffsetSpeed = 400;        // points per second of an animated offset
constexpr float kOffsetEaseRate = 3.2f;
constexpr float kMinFlickSeconds = 0.01f;  // shortest time a flick is measured over
constexpr float kMinBrake = 10000;         // points per second squared
constexpr float kBounceBackSpeed = 60;     // points per second under which a bounce relocates
constexpr float kStopSpeed = 1;            // points per second under which deceleration ends
constexpr const char* kDecelerateKey = "VnScrollLayer.decelerate";
constexpr const char* kRelocationCheckKey = "VnScrollLayer.relocationCheck";

// The reference overload lets the per-axis loops write into a point; the other one reads const
// points.
float& on(engine::Point& p, Axis axis) { return axis == Axis::X ? p.x : p.y; }
float on(const engine::Point& p, Axis axis) { return axis == Axis::X ? p.x : p.y; }
constexpr Axis kAxes[] = {Axis::X, Axis::Y};

// max(lo, min(hi, v)) without assuming lo <= hi (content smaller than the view).
float clampLoose(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

float decelerationFactor(VnScrollLayerDecelerationRate rate) {
    switch (rate) {
        case VnScrollLayerDecelerationRateFast: return 0.9f;
        case VnScrollLayerDecelerationRateFaster: return 0.8f;
        case VnScrollLayerDecelerationRateFastest: return 0.65f;
        default: return 0.95f;
    }
}

}  // namespace

VnScrollLayer* VnScrollLayer::create(const engine::Size& viewSize) { return create(viewSize, viewSize); }

VnScrollLayer* VnScrollLayer::create(const engine::Size& viewSize, const engine::Size& contentSize) {
    auto* layer = new VnScrollLayer();
    if (!layer->init(viewSize, contentSize)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool VnScrollLayer::init(const engine::Size& viewSize) { return init(viewSize, viewSize); }

bool VnScrollLayer::init(const engine::Size& viewSize, const engine::Size& contentSize) {
    return initContainer(viewSize, atLeastOnePoint(contentSize));
}

// --- sizes and children ------------------------------------------------------------------------

void VnScrollLayer::setBoundSize(const engine::Size& size) {
    setViewSize(size);
    relocateOutOfRangeAxes(false);
}

void VnScrollLayer::setContentSize(const engine::Size& size) {
    if (!container_) {  // the layer's own set-up
        engine::Layer::setContentSize(size);
        return;
    }
    container_->setContentSize(atLeastOnePoint(size));
    relocateOutOfRangeAxes(false);
}

const engine::Size& VnScrollLayer::getContentSize() const {
    return container_ ? container_->getContentSize() : engine::Layer::getContentSize();
}

engine::Point VnScrollLayer::getContentOffset() const { return container_ ? container_->getPosition() : engine::Point(); }

// The scheduled step is itself the state, so there is no separate flag to keep in line with it.
bool VnScrollLayer::isDecelerating() const { return isScheduled(kDecelerateKey); }

// --- per-axis geometry -------------------------------------------------------------------------

float VnScrollLayer::view(Axis axis) const { return axis == Axis::X ? viewSize_.width : viewSize_.height; }

float VnScrollLayer::content(Axis axis) const {
    const engine::Size& s = container_->getContentSize();
    return axis == Axis::X ? s.width : s.height;
}

float VnScrollLayer::offset(Axis axis) const { return on(container_->getPosition(), axis); }
float VnScrollLayer::maxBounce(Axis axis) const { return on(maxBounce_, axis); }

float VnScrollLayer::overshoot(Axis axis) const {
    const float o = offset(axis);
    // Callers ask only when the axis stands at or past an end. With view 300 and content 1000 the
    // range is -700 to 0, so offset 40 gives 40 and offset -750 gives 50.
    return o >= 0 ? o : std::abs(o - (view(axis) - content(axis)));
}

float VnScrollLayer::bounceLimit(Axis axis) const {
    float limit = bounces_ == VnScrollLayerBouncesSoft ? 0.25f * view(axis)
                  : bounces_ == VnScrollLayerBouncesLoose ? 0.5f * view(axis)
                                                          : 0.0f;
    // A maximum bounce can only tighten the mode's limit, and a negative one leaves it alone. Soft
    // with view 300 allows 75; a maximum of 50 lowers that to 50.
    const float m = maxBounce(axis);
    if (m >= 0 && m < limit) limit = m;
    return limit;
}

bool VnScrollLayer::shouldRelocate(Axis axis) const {
    if (!container_ || isRelocating(axis)) return false;
    const float o = offset(axis), v = view(axis), s = content(axis);
    // Content smaller than the view has a single resting place, 0, so an offset to either side of
    // it counts as out of range.
    return o > 0 || (s >= v && o < v - s) || (s < v && o < 0);
}

void VnScrollLayer::setRelocating(Axis axis, bool relocating) {
    (axis == Axis::X ? relocatingX_ : relocatingY_) = relocating;
}

// --- relocation --------------------------------------------------------------------------------

void VnScrollLayer::relocateContainer(Axis axis, bool animated) {
    if (!container_ || isRelocating(axis)) return;
    const float o = offset(axis), v = view(axis), s = content(axis);
    // An axis in range keeps its place. With view 300 and content 1000, offset 40 goes to 0 and
    // -750 goes to -700.
    float target = o;
    if (o > 0) target = 0;
    else if (s >= v && o < v - s) target = v - s;
    else if (s < v && o < 0) target = 0;
    if (!animated) {
        engine::Point p = container_->getPosition();
        on(p, axis) = target;
        container_->setPosition(p);
        setRelocating(axis, false);
        didScroll();
        return;
    }
    // Set before the action runs and cleared by the callback that ends the sequence, so the axis
    // cannot get a second relocation meanwhile.
    setRelocating(axis, true);
    engine::Action* move = engine::Sequence::create(
        engine::EaseExponentialOut::create(AxisMoveTo::create(kRelocateSeconds, axis, target)),
        engine::CallFunc::create(this, axis == Axis::X ? callfunc_selector(VnScrollLayer::relocationXDone)
                                                       : callfunc_selector(VnScrollLayer::relocationYDone)));
    move->setTag(kRelocateActionTag);
    container_->runAction(move);
    scheduleRelocationCheck();
}

void VnScrollLayer::relocateOutOfRangeAxes(bool animated) {
    if (!container_) return;
    for (Axis axis : kAxes)
        if (shouldRelocate(axis)) relocateContainer(axis, animated);
}

void VnScrollLayer::scheduleRelocationCheck() {
    // Both axes may start relocating in the same pass, yet one callback serves them both.
    if (relocationCheckScheduled_) return;
    relocationCheckScheduled_ = true;
    schedule(
        [this](float) {
            // The relocation actions move the container without calling didScroll, so this
            // callback reports for them. Reporting before the flags are tested makes sure the
            // final position is reported too.
            didScroll();
            if (!relocatingX_ && !relocatingY_) {
                relocationCheckScheduled_ = false;
                unschedule(kRelocationCheckKey);
            }
        },
        kRelocationCheckKey);
}

void VnScrollLayer::relocationXDone() { relocatingX_ = false; }
void VnScrollLayer::relocationYDone() { relocatingY_ = false; }
// setContentOffset does not clamp its target, so the move may have ended out of range.
void VnScrollLayer::offsetMoveDone() { relocateOutOfRangeAxes(true); }

// Relocations of both axes carry the same tag, hence the loop until none is left.
void VnScrollLayer::stopRelocations() {
    while (container_->getActionByTag(kRelocateActionTag)) container_->stopActionByTag(kRelocateActionTag);
    // A stopped relocation never clears its flag itself; a flag left set would keep the axis
    // from ever relocating again.
    relocatingX_ = relocatingY_ = false;
}

void VnScrollLayer::didScroll() {
    containerDidScroll();
    if (delegate_) delegate_->scrollLayerDidScroll(this);
}

void VnScrollLayer::setContentOffset(const engine::Point& target, bool animated) {
    if (!container_) return;
    container_->stopAllActions();
    // The stopped sequences never reach the callbacks that would clear these flags.
    relocatingX_ = relocatingY_ = false;
    if (!animated) {
        // The check goes before relocating, which may schedule its own.
        unschedule(kRelocationCheckKey);
        relocationCheckScheduled_ = false;
        // The target is applied as given, even out of range; the next call then eases it back.
        container_->setPosition(target);
        relocateOutOfRangeAxes(true);
        didScroll();
        return;
    }
    const engine::Point from = container_->getPosition();
    // The axis with the longer way sets the time and both arrive together: 200 points across and
    // 600 down take max(0.5, 1.5) = 1.5 seconds.
    const float seconds = std::max(std::abs(target.x - from.x) / kOffsetSpeed, std::abs(target.y - from.y) / kOffsetSpeed);
    engine::Action* move = engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(seconds, target), kOffsetEaseRate),
        engine::CallFunc::create(this, callfunc_selector(VnScrollLayer::offsetMoveDone)));
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
    scheduleRelocationCheck();
}

// --- touches -----------------------------------------------------------------------------------

bool VnScrollLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!container_) return false;
    const engine::Point p = convertTouchToNodeSpace(touch);
    if (!acceptsTouchAt(p)) return false;
    touchStart_ = lastTouch_ = p;
    lastDelta_ = {};
    dragging_ = false;
    // A new touch catches moving content by ending the flick and any animated offset. Either may
    // have been interrupted out of range, so such an axis is sent back at once.
    unschedule(kDecelerateKey);
    container_->stopActionByTag(kOffsetActionTag);
    relocateOutOfRangeAxes(true);
    // Gives the first move a start time, so a flick made of a single move is measured from the
    // touch-down.
    previousMoveTime_ = lastMoveTime_ = touchTime();
    return true;
}

void VnScrollLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!container_) return;
    // Dragging starts with the first move, so a plain tap never reaches the delegate and endTouch
    // ignores it.
    if (!dragging_) {
        dragging_ = true;
        if (delegate_) delegate_->scrollLayerWillBeginDragging(this);
    }
    const engine::Point p = convertTouchToNodeSpace(touch);
    engine::Point delta = p - lastTouch_;
    lastTouch_ = p;
    if (style_ == VnScrollLayerStyleHorizontal) delta.y = 0;
    if (style_ == VnScrollLayerStyleVertical) delta.x = 0;

    engine::Point next = container_->getPosition();
    for (Axis axis : kAxes) {
        // A reference into delta: whatever is zeroed or damped here also lowers lastDelta_, and
        // with it the velocity of a flick.
        float& d = on(delta, axis);
        const float v = view(axis), s = content(axis), o = offset(axis), m = maxBounce(axis);
        if (s <= v) {
            // Content that fits into the view does not follow the finger.
            d = 0;
        } else if ((o >= 0 && d > 0) || (o <= v - s && d < 0)) {
            // Pulled further out of range: the content follows less the further out it is.
            if (bounces_ == VnScrollLayerBouncesNone) {
                d = 0;
            } else {
                const bool soft = bounces_ == VnScrollLayerBouncesSoft;
                // The soft limit of the vertical axis is half the view's width.
                const float limit = soft ? (axis == Axis::X ? 0.25f * v : 0.5f * viewSize_.width) : 0.5f * v;
                const float past = overshoot(axis);
                // Soft, horizontal, view 400: the limit is 100. At the end itself the factor is
                // 0.5, capped to 0.25 below; 75 points past, it is 25 * 0.5 / 100 = 0.125, so 8
                // points of finger move the content 1.
                float f = soft ? std::max(0.0f, limit - past) * 0.5f / limit : std::max(0.0f, limit - past) / limit;
                if (m >= 0) f = std::min(f, m / v);
                f = std::min(f, soft ? 0.25f : 0.5f);
                d *= f;
            }
        }
        float n = o + d;
        // Damping alone does not bound the position; this does. With view 300, content 1000 and a
        // maximum bounce of 50, the offset stays within -750 to 50.
        if (bounces_ == VnScrollLayerBouncesNone) n = clampLoose(n, v - s, 0);
        else if (m >= 0) n = clampLoose(n, v - s - m, m);
        on(next, axis) = n;
    }
    lastDelta_ = delta;
    container_->setPosition(next);
    // Keeps the time at which the latest delta began, which endTouch needs to turn that delta into
    // a speed.
    previousMoveTime_ = lastMoveTime_;
    lastMoveTime_ = touchTime();
    didScroll();
}

void VnScrollLayer::endTouch() {
    if (!dragging_) return;
    dragging_ = false;
    // Runs from the start of the last delta to the release, so a finger resting before it lifts
    // slows the flick: 12 points over 0.05 seconds give 240 points per second.
    double dt = previousMoveTime_ >= 0 ? touchTime() - previousMoveTime_ : 1.0;
    // The release may fall in the same frame as the move, which would otherwise divide by zero.
    if (dt < kMinFlickSeconds) dt = kMinFlickSeconds;
    velocity_ = {float(lastDelta_.x / dt), float(lastDelta_.y / dt)};
    // With a relocating flag still set, shouldRelocate would be false and the step would treat an
    // out-of-range axis as in range, without braking it.
    stopRelocations();
    const bool decelerate = !(std::abs(velocity_.x) < kStopSpeed && std::abs(velocity_.y) < kStopSpeed);
    if (delegate_) delegate_->scrollLayerDidEndDragging(this, decelerate);
    brake_ = {-1, -1};
    // Scheduled even when the velocity is almost zero, because the step is also what starts the
    // relocation of an axis released out of range.
    schedule([this](float dt) { deceleratingStep(dt); }, kDecelerateKey);
}

void VnScrollLayer::ccTouchEnded(engine::Touch*, engine::Event*) { endTouch(); }
void VnScrollLayer::ccTouchCancelled(engine::Touch*, engine::Event*) { endTouch(); }

void VnScrollLayer::deceleratingStep(float dt) {
    if (!container_) return;
    bool inRange[2] = {true, true};
    for (Axis axis : kAxes) {
        if (!shouldRelocate(axis)) continue;
        inRange[axis == Axis::X ? 0 : 1] = false;
        float& v = on(velocity_, axis);
        float& brake = on(brake_, axis);
        // Computed once per release, when the axis is first seen out of range; later steps reuse
        // it, since recomputing from the reduced speed would change the braking.
        if (brake < 0) {
            const float limit = bounceLimit(axis);
            const float room = limit - overshoot(axis);
            // v * v / (2 * room) is the constant braking that stops the axis just as the room runs
            // out: 2000 points per second with 50 points left need 40000. At 600 the formula gives
            // 3600, so the minimum of 10000 applies and the axis stops after about 18 points.
            if (room > 0) brake = std::max(v * v / (2 * room), kMinBrake);
        }
        if (brake > 0) {
            const float slowed = std::abs(v) - brake * dt;
            v = slowed > 0 ? std::copysign(slowed, v) : 0.0f;
        } else {
            // No room was left when the axis was first checked, so its speed is dropped at once.
            v = 0;
        }
        // Slow enough to turn round: the velocity is cleared so that it does not work against the
        // relocation action.
        if (std::abs(v) <= kBounceBackSpeed) {
            v = 0;
            if (!isRelocating(axis)) relocateContainer(axis, true);
        }
    }
    // Relocations started above are actions of the container and carry on after the step is
    // unscheduled.
    if (std::abs(velocity_.x) <= kStopSpeed && std::abs(velocity_.y) <= kStopSpeed) {
        unschedule(kDecelerateKey);
        return;
    }
    engine::Point p = container_->getPosition();
    for (Axis axis : kAxes) {
        const float v = view(axis), s = content(axis);
        // Vertically the quarter view holds for both bounce modes.
        float limit = bounces_ == VnScrollLayerBouncesNone ? 0.0f
                      : axis == Axis::Y || bounces_ == VnScrollLayerBouncesSoft ? 0.25f * v
                                                                               : 0.5f * v;
        const float m = maxBounce(axis);
        if (m >= 0 && m < limit) limit = m;
        // Holds the axis within the bounce limit even after a long frame: soft with view 300 and
        // content 1000 gives -775 to 75.
        on(p, axis) = clampLoose(on(p, axis) + on(velocity_, axis) * dt, v - s - limit, limit);
    }
    container_->setPosition(p);
    const float factor = decelerationFactor(decelerationRate_);
    // An axis found out of range has already been braked in this step. The factor applies per step
    // and is not scaled by dt: at the normal rate 1000 becomes 950.
    if (inRange[0]) velocity_.x *= factor;
    if (inRange[1]) velocity_.y *= factor;
    didScroll();
}

}  // namespace vantorel
