#pragma once
// A modal alert: a translucent shadow over the screen, every touch beneath it swallowed
// (priority -147, its buttons at -148), an opening and a closing sound, one of eight ways to
// animate its background in and out, an optional delegate, the back key taken from the layer
// that opened it and handed back when it goes, and removal from the host at the end.
//
// Lifecycle: constructed -> initialised (background fitted, atlases loaded, view built, menu
// disabled) -> showing -> shown and enabled -> dismissing (menu disabled) -> removed. Neither
// showing nor dismissing happens twice.

#include <string>

#include "engine/action/Action.h"
#include "engine/scene/Layer.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/board/CCLayerBoard.h"

enum CCAlertAnimationType : int {
    CCAlertAnimationTypeNone = 0,
    CCAlertAnimationTypePop = 1,     // scales in through 1.1; out through 1.1 to 0.8 while fading
    CCAlertAnimationTypeLeft = 2,    // slides in from and out to the left edge
    CCAlertAnimationTypeTop = 3,
    CCAlertAnimationTypeRight = 4,
    CCAlertAnimationTypeBottom = 5,
    CCAlertAnimationTypeFade = 6,    // fades in over 2 s, out over 0.8 s
    CCAlertAnimationTypeFlash = 7,   // a black flash with the background switched behind it
};

class CCAlertBase : public CCLayerBoard {
public:
    // Every alert stands in its host under this tag and z-order.
    static constexpr int kAlertTag = 256;
    static constexpr int kAlertZOrder = 2500;
    static constexpr int kAlertTouchPriority = -147;
    static constexpr int kAlertMenuTouchPriority = -148;
    static constexpr std::uint8_t kShadowOpacity = 153;

    // A plain alert around a background (the construction every alert follows).
    static CCAlertBase* createWithBackgroundNode(engine::NodeRGBA* background);
    // The standard frame: two copies of one half-frame picture side by side, the left one
    // mirrored. The picture is a sprite frame name or, failing that, an image file. Null when
    // neither loads.
    static engine::NodeRGBA* createMirroredBackground(const std::string& halfFrame);

    virtual bool initWithBackgroundNode(engine::NodeRGBA* node, bool scaleFlag, float scale);
    [[nodiscard]] virtual bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    virtual void dismiss(bool animated);
    virtual void showInNode(engine::Node* node, bool animated);
    virtual void dismiss(CCAlertAnimationType type);
    virtual void showInNode(engine::Node* node, CCAlertAnimationType type);
    // Shows `alert` inside this one and slides this one out to the other side (types 2 to 5).
    virtual void pushAlert(CCAlertBase* alert, CCAlertAnimationType type);
    // Brings the alert this one was pushed from back, then dismisses this one.
    virtual void popAlert(CCAlertAnimationType type);
    virtual void showActionDone();
    virtual void dismissActionDone();

    [[nodiscard]] virtual CCAlertAnimationType getAnimationType() const { return animationType_; }
    virtual void setAnimationType(CCAlertAnimationType type) { animationType_ = type; }
    [[nodiscard]] virtual float getShowTimeCount() const { return showTimeCount_; }
    virtual void setShowTimeCount(float seconds) { showTimeCount_ = seconds; }
    [[nodiscard]] virtual CCAlertBaseDelegate* getAlertDelegate() const { return alertDelegate_; }
    virtual void setAlertDelegate(CCAlertBaseDelegate* delegate) { alertDelegate_ = delegate; }
    [[nodiscard]] virtual bool isDidShow() const { return didShow_; }
    virtual void setDidShow(bool value) { didShow_ = value; }
    virtual void markDidShow() { didShow_ = true; }
    virtual void clearDidShow() { didShow_ = false; }
    [[nodiscard]] virtual bool isDidDismiss() const { return didDismiss_; }
    virtual void setDidDismiss(bool value) { didDismiss_ = value; }
    virtual void markDidDismiss() { didDismiss_ = true; }
    virtual void clearDidDismiss() { didDismiss_ = false; }
    [[nodiscard]] virtual bool isFromPush() const { return fromPush_; }
    virtual void setFromPush(bool value) { fromPush_ = value; }
    virtual void markFromPush() { fromPush_ = true; }
    virtual void clearFromPush() { fromPush_ = false; }
    [[nodiscard]] virtual engine::LayerColor* getShadowLayer() const { return shadowLayer_; }
    [[nodiscard]] virtual bool isPlayEffect() const { return playEffect_; }
    virtual void setPlayEffect(bool value) { playEffect_ = value; }
    virtual void markPlayEffect() { playEffect_ = true; }
    virtual void clearPlayEffect() { playEffect_ = false; }

    // Children go into the background node, except the background node itself, the shadow and
    // other alerts.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    // Unloads the alert's atlases, then leaves the host.
    void removeFromParentAndCleanup(bool cleanup) override;
    // Claims every touch that reaches the alert's priority.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;
    bool createView() override;

    // Uses a shadow (the given colour layer, or a black one of opacity 153 the size of the
    // window) or removes it.
    void setShowShadowLayer(bool show, engine::LayerColor* layer);
    [[nodiscard]] bool isShowShadowLayer() const { return showShadowLayer_; }
    // Offset of the background from the alert's centre.
    void setPositionOffset(const engine::Point& offset);
    [[nodiscard]] const engine::Point& getPositionOffset() const { return positionOffset_; }
    // Fades shadow and background out over 0.8 s, leaving the alert in place.
    void fadeOutBackground();

protected:
    CCAlertBase() = default;
    // Builds an alert of a concrete class: initWithBackgroundNode, load, createView; null when
    // a step fails.
    template <class Alert>
    static Alert* buildAlert(Alert* alert, engine::NodeRGBA* background);

private:
    [[nodiscard]] bool shadowInUse() const { return showShadowLayer_ && shadowLayer_; }
    // The animation type actually run: a value outside the table counts as none.
    [[nodiscard]] int effectiveType(int type) const;
    [[nodiscard]] float slideDistance() const;
    // Where the background rests and where it is off screen on the side of `type` (2 to 5).
    [[nodiscard]] engine::Point restPosition() const;
    [[nodiscard]] engine::Point offscreenPosition(int type, bool withOffset) const;
    void runShowAnimation(int type);
    void runDismissAnimation(int type);
    // The black flash of type 7, opening or closing; `done` ends it.
    void runFlash(bool showing, engine::FiniteTimeAction* done);
    void stopShowAnimation();
    void restoreHostAlert();

    CCAlertAnimationType animationType_ = CCAlertAnimationTypeNone;
    float showTimeCount_ = 0.2f;  // seconds, each half of the pop
    CCAlertBaseDelegate* alertDelegate_ = nullptr;  // not retained
    bool didShow_ = false;
    bool didDismiss_ = false;
    bool fromPush_ = false;
    engine::LayerColor* shadowLayer_ = nullptr;  // child at z -11 (2501 while flashing)
    bool playEffect_ = true;
    bool showShadowLayer_ = false;
    bool enabled_ = false;
    engine::Point positionOffset_;
    // The alert this one was shown inside, disabled while this one is up (not retained: it is
    // this alert's parent), and whether it was enabled before.
    CCAlertBase* hostAlert_ = nullptr;
    bool hostWasEnabled_ = false;
};

template <class Alert>
Alert* CCAlertBase::buildAlert(Alert* alert, engine::NodeRGBA* background) {
    if (!alert->initWithBackgroundNode(background, true, 1.0f) || !alert->load() || !alert->createView()) {
        delete alert;
        return nullptr;
    }
    return engine::autoreleased(alert);
}
