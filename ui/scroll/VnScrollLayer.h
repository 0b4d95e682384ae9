#pragma once
// A clipped window (the view) onto a larger content node (the container) that the player drags,
// flicks and bounces: the lobby's machine list and the event editor. The container's position
// is the content offset; on an axis with content size S and view size V the offset is in range
// when V - S <= offset <= 0. Touches at priority -100, one at a time.
//
// States: idle -> dragging (touch moves) -> decelerating (after the release, every frame) ->
// idle once both velocities are at most 1 point per second; relocations of an out-of-range axis
// back into range (0.8 s) run beside and after.

#include "ui/scroll/AxisMoveTo.h"
#include "ui/scroll/ScrollContainerLayer.h"

namespace vantorel {

class VnScrollLayer;

enum VnScrollLayerStyle : int {
    VnScrollLayerStyleHorizontal = 1,
    VnScrollLayerStyleVertical = 2,
    VnScrollLayerStyleBoth = 3,
};

// How quickly a flick in range slows down: the velocity is multiplied per frame by 0.95
// (normal), 0.9, 0.8 or 0.65.
enum VnScrollLayerDecelerationRate : int {
    VnScrollLayerDecelerationRateNormal = 0,
    VnScrollLayerDecelerationRateFast = 1,
    VnScrollLayerDecelerationRateFaster = 2,
    VnScrollLayerDecelerationRateFastest = 3,
};

// How far the content follows the finger past its ends.
enum VnScrollLayerBounces : int {
    VnScrollLayerBouncesNone = 0,
    VnScrollLayerBouncesSoft = 1,   // at most a quarter of the finger's way, up to a quarter view
    VnScrollLayerBouncesLoose = 2,  // at most half, up to half a view
};

class VnScrollLayerDelegate {
public:
    virtual ~VnScrollLayerDelegate() = default;
    virtual void scrollLayerDidScroll(VnScrollLayer* layer) {}
    virtual void scrollLayerWillBeginDragging(VnScrollLayer* layer) {}
    virtual void scrollLayerDidEndDragging(VnScrollLayer* layer, bool decelerate) {}
};

class VnScrollLayer : public ScrollContainerLayer {
public:
    // Action tags on the container: relocation of an axis, animated offset.
    static constexpr int kRelocateActionTag = 10;
    static constexpr int kOffsetActionTag = 12;

    static VnScrollLayer* create(const engine::Size& viewSize);
    static VnScrollLayer* create(const engine::Size& viewSize, const engine::Size& contentSize);

    using engine::Layer::init;
    virtual bool init(const engine::Size& viewSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& contentSize);
    // The visible window; sizes of 0 or less become 1; an axis left out of range jumps back.
    virtual void setBoundSize(const engine::Size& size);
    [[nodiscard]] virtual const engine::Size& getBoundSize() const { return viewSize_; }
    // Called whenever the content moved.
    virtual void containerDidScroll() {}

    // The content size (the container's); sizes of 0 or less become 1.
    void setContentSize(const engine::Size& size) override;
    [[nodiscard]] const engine::Size& getContentSize() const override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void setDelegate(VnScrollLayerDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] VnScrollLayerDelegate* getDelegate() const { return delegate_; }
    void setStyle(VnScrollLayerStyle style) { style_ = style; }
    [[nodiscard]] VnScrollLayerStyle getStyle() const { return style_; }
    void setDecelerationRate(VnScrollLayerDecelerationRate rate) { decelerationRate_ = rate; }
    [[nodiscard]] VnScrollLayerDecelerationRate getDecelerationRate() const { return decelerationRate_; }
    void setBounces(VnScrollLayerBounces bounces) { bounces_ = bounces; }
    [[nodiscard]] VnScrollLayerBounces getBounces() const { return bounces_; }
    // Points the content may pass its ends by, per axis; negative: no limit.
    void setMaxBounceDistance(float x, float y) { maxBounce_ = {x, y}; }
    [[nodiscard]] const engine::Point& getMaxBounceDistance() const { return maxBounce_; }

    void setContentOffset(const engine::Point& offset, bool animated);
    [[nodiscard]] engine::Point getContentOffset() const;
    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool isDecelerating() const;
    [[nodiscard]] const engine::Point& getVelocity() const { return velocity_; }
    [[nodiscard]] bool isRelocating(Axis axis) const { return axis == Axis::X ? relocatingX_ : relocatingY_; }

    // The deceleration step; dt in seconds.
    void deceleratingStep(float dt);

protected:
    VnScrollLayer() = default;
    [[nodiscard]] bool shouldRelocate(Axis axis) const;
    void relocateContainer(Axis axis, bool animated);
    void relocateOutOfRangeAxes(bool animated);
    void scheduleRelocationCheck();
    void didScroll();
    void endTouch();

private:
    [[nodiscard]] float view(Axis axis) const;
    [[nodiscard]] float content(Axis axis) const;
    [[nodiscard]] float offset(Axis axis) const;
    [[nodiscard]] float maxBounce(Axis axis) const;
    // Points the content lies past its nearer end (0 in range).
    [[nodiscard]] float overshoot(Axis axis) const;
    [[nodiscard]] float bounceLimit(Axis axis) const;
    void stopRelocations();
    void setRelocating(Axis axis, bool relocating);
    // Ends of the container's moves (the actions keep the layer alive until they run).
    void relocationXDone();
    void relocationYDone();
    void offsetMoveDone();

    VnScrollLayerStyle style_ = VnScrollLayerStyleBoth;
    VnScrollLayerDecelerationRate decelerationRate_ = VnScrollLayerDecelerationRateNormal;
    VnScrollLayerBounces bounces_ = VnScrollLayerBouncesSoft;
    engine::Point maxBounce_{-1, -1};
    VnScrollLayerDelegate* delegate_ = nullptr;  // not retained
    bool dragging_ = false;
    engine::Point touchStart_, lastTouch_, lastDelta_;
    engine::Point velocity_;  // points per second
    double previousMoveTime_ = -1, lastMoveTime_ = -1;  // seconds of game time; -1 unknown
    bool relocatingX_ = false, relocatingY_ = false;
    bool relocationCheckScheduled_ = false;
    engine::Point brake_{-1, -1};  // points per second squared while out of range; -1 not computed
};

}  // namespace vantorel
