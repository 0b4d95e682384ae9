/*
 * Runs the life of a modal alert: it is put on a host node, animated in, animated out and removed.
 * createView leaves the menu disabled and adds the shadow; showInNode starts the opening, and
 * showActionDone enables the alert at its end. dismiss disables it, stops the opening and plays
 * the closing, after which dismissActionDone hands back the back key, wakes the host alert and
 * removes this one. didShow_ and didDismiss_ let each half run once. pushAlert and popAlert stack
 * one alert on another by sliding both backgrounds together.
 */
#include "ui/board/CCAlertBase.h"

#include "config/VnResNumber.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using engine::Point;

namespace {

constexpr int kShadowZ = -11;
constexpr int kFlashZ = 2501;  // the flash covers the background
// Tag of the opening animation's actions, so a dismissal during the opening can stop them.
constexpr int kShowActionTag = 0x5a1e;
constexpr int kActionTagNone = engine::kActionTagInvalid;

// Seconds of the three legs of a slide: wind-up, overshoot, settle.
constexpr float kSlideWindUp = 0.1f;
constexpr float kSlideOvershoot = 0.25f;
constexpr float kSlideSettle = 0.15f;
constexpr float kSlideShadowFade = 0.4f;
constexpr float kPopDismissGrow = 0.2f;
constexpr float kPopDismissShrink = 0.1f;
constexpr float kFadeShow = 2.0f;
constexpr float kFadeDismiss = 0.8f;
constexpr float kFlashHalf = 0.25f;

// Relies on the four sides standing together in the enumeration, with Left first and Bottom last.
bool isSlide(int type) { return type >= CCAlertAnimationTypeLeft && type <= CCAlertAnimationTypeBottom; }

// The unit direction in which a slide of this type leaves the screen.
Point exitDirection(int type) {
    switch (type) {
        case CCAlertAnimationTypeLeft: return {-1, 0};
        case CCAlertAnimationTypeRight: return {1, 0};
        case CCAlertAnimationTypeTop: return {0, 1};
        case CCAlertAnimationTypeBottom: return {0, -1};
        default: return {0, 0};
    }
}

// For stacked alerts: when one comes in from the left, the one under it leaves to the right. A
// type that is no side is returned unchanged.
int oppositeSide(int type) {
    switch (type) {
        case CCAlertAnimationTypeLeft: return CCAlertAnimationTypeRight;
        case CCAlertAnimationTypeRight: return CCAlertAnimationTypeLeft;
        case CCAlertAnimationTypeTop: return CCAlertAnimationTypeBottom;
        case CCAlertAnimationTypeBottom: return CCAlertAnimationTypeTop;
        default: return type;
    }
}

// The three-leg slide every alert movement uses: a short wind-up, an eased run past the goal
// and a settle on it, then `done` (may be null).
engine::Sequence* slide(const Point& windUp, const Point& overshoot, const Point& end, engine::FiniteTimeAction* done) {
    // The legs last 0.1 + 0.25 + 0.15 = 0.5 s in all. `done` stands last, where a null simply ends
    // the argument list.
    return engine::Sequence::create(engine::MoveTo::create(kSlideWindUp, windUp),
                                    engine::EaseSineInOut::create(engine::MoveTo::create(kSlideOvershoot, overshoot)),
                                    engine::MoveTo::create(kSlideSettle, end), done);
}

engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

CCAlertBase* CCAlertBase::createWithBackgroundNode(engine::NodeRGBA* background) {
    return buildAlert(new CCAlertBase(), background);
}

// Builds a symmetrical frame from a picture of its right half, using the same picture flipped for
// the left. A half of 300 by 400 gives a frame of 600 by 400. The result is null if either sprite
// cannot be made.
engine::NodeRGBA* CCAlertBase::createMirroredBackground(const std::string& halfFrame) {
    auto make = [&]() -> engine::Sprite* {
        if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(halfFrame))
            return engine::Sprite::createWithSpriteFrameName(halfFrame);
        return engine::Sprite::create(halfFrame);
    };
    engine::Sprite* left = make();
    engine::Sprite* right = make();
    if (!left || !right) return nullptr;
    const engine::Size half = right->getContentSize();
    engine::NodeRGBA* frame = engine::NodeRGBA::create();
    // Cascading lets a tint or fade of the frame reach both sprites; the alert's fades act on the
    // background node alone and would not show on them otherwise.
    frame->setCascadeColorEnabled(true);
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize({half.width * 2, half.height});
    left->setFlipX(true);
    left->setAnchorPoint({0, 0});
    left->setPosition(0, 0);
    right->setAnchorPoint({0, 0});
    right->setPosition(half.width, 0);
    frame->addChild(left);
    frame->addChild(right);
    return frame;
}

bool CCAlertBase::initWithBackgroundNode(engine::NodeRGBA* node, bool scaleFlag, float scale) {
    if (!CCLayerBoard::init()) return false;
    setTag(kAlertTag);
    setBackgroundNode(node, scaleFlag, scale);
    setTouchPriority(kAlertTouchPriority);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool CCAlertBase::createView() {
    CCLayerBoard::createView();
    menu_->setHandlerPriority(kAlertMenuTouchPriority);
    // The menu stays disabled until showActionDone, so no button works while the alert is still
    // coming in.
    menu_->setEnabled(false);
    setShowShadowLayer(true, nullptr);
    return true;
}

void CCAlertBase::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (menu_) menu_->setEnabled(enabled);
}

// --- children ----------------------------------------------------------------------------------

void CCAlertBase::addChild(engine::Node* child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void CCAlertBase::addChild(engine::Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void CCAlertBase::addChild(engine::Node* child, int zOrder, int tag) {
    if (!child) return;
    // Content goes on the background so that it moves, scales and fades with it. The background
    // itself, the shadow and other alerts go on the alert: a pushed alert must stay on screen
    // while the background under it slides away. With no background, everything goes on the alert.
    const bool ownChild = child == backgroundNode_ || child == shadowLayer_ || dynamic_cast<CCAlertBase*>(child);
    if (ownChild || !backgroundNode_) CCLayerBoard::addChild(child, zOrder, tag);
    else backgroundNode_->addChild(child, zOrder, tag);
}

void CCAlertBase::removeFromParentAndCleanup(bool cleanup) {
    unload();
    CCLayerBoard::removeFromParentAndCleanup(cleanup);
}

// Claims every touch offered to it, including those outside the background, which is what makes
// the alert modal.
bool CCAlertBase::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CCAlertBase::keyBackClicked() {
    // Keypad and menu go off before the closing starts, so no further press is taken while it
    // plays.
    setKeypadEnabled(false);
    if (menu_) menu_->setEnabled(false);
    dismiss(true);
}

// --- shadow and placement ----------------------------------------------------------------------

void CCAlertBase::setShowShadowLayer(bool show, engine::LayerColor* layer) {
    showShadowLayer_ = show;
    if (!show) {
        if (shadowLayer_) {
            shadowLayer_->removeFromParentAndCleanup(true);
            shadowLayer_ = nullptr;
        }
        return;
    }
    // A layer passed in replaces the present one. With none passed, the present one is shown
    // again, and if there is none either, a black one of the window's size is made.
    if (layer && shadowLayer_ && layer != shadowLayer_) {
        shadowLayer_->removeFromParentAndCleanup(true);
        shadowLayer_ = nullptr;
    }
    if (shadowLayer_) {
        shadowLayer_->setVisible(true);
    } else if (layer) {
        shadowLayer_ = layer;
    } else {
        const engine::Size win = getWinSize();
        shadowLayer_ = engine::LayerColor::create({0, 0, 0, kShadowOpacity}, win.width, win.height);
    }
    shadowLayer_->setAnchorPoint({0.5f, 0.5f});
    shadowLayer_->ignoreAnchorPointForPosition(false);
    const engine::Size size = getContentSize();
    // Centred on the alert, which showInNode places at the window's centre, so a layer of the
    // window's size covers all of it.
    shadowLayer_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // shadowLayer_ is already set at this point, and it must be: addChild compares the child with
    // it and would otherwise put the layer on the background.
    if (shadowLayer_->getParent() != this) {
        if (shadowLayer_->getParent()) shadowLayer_->removeFromParentAndCleanup(false);
        addChild(shadowLayer_, kShadowZ);
    }
}

void CCAlertBase::setPositionOffset(const Point& offset) {
    positionOffset_ = offset;
    if (backgroundNode_) backgroundNode_->setPosition(restPosition());
}

// The middle of the background's own size plus the offset: 600 by 400 with an offset of (0, 20)
// rests at (300, 220).
Point CCAlertBase::restPosition() const {
    const engine::Size size = backgroundNode_ ? backgroundNode_->getContentSize() : getContentSize();
    return {size.width * 0.5f + positionOffset_.x, size.height * 0.5f + positionOffset_.y};
}

// One window length from the alert's middle along the slide. With alert and window both 1024 wide,
// Left gives x = 512 - 1024 = -512 and Right gives 1536. The offset counts only across the slide:
// y for Left and Right, x for Top and Bottom.
Point CCAlertBase::offscreenPosition(int type, bool withOffset) const {
    const engine::Size win = getWinSize();
    const engine::Size size = getContentSize();
    const Point o = withOffset ? positionOffset_ : Point();
    const float w2 = size.width / 2, h2 = size.height / 2;
    switch (type) {
        case CCAlertAnimationTypeLeft: return {w2 - win.width, h2 + o.y};
        case CCAlertAnimationTypeRight: return {win.width + w2, h2 + o.y};
        case CCAlertAnimationTypeTop: return {w2 + o.x, win.height + h2};
        case CCAlertAnimationTypeBottom: return {w2 + o.x, h2 - win.height};
        default: return restPosition();
    }
}

float CCAlertBase::slideDistance() const {
    // 60 points on the large tablet layout, 40 on the base design; others derive theirs.
    return vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, 60.0f},
                                          {vantorel::kVnResolutionBaseDesign, 40.0f}})
        ->floatValue();
}

// A value outside the known range becomes None and so acts at once; otherwise it would end in the
// flash branch, which takes whatever type is left over.
int CCAlertBase::effectiveType(int type) const {
    return type >= CCAlertAnimationTypeNone && type <= CCAlertAnimationTypeFlash ? type : CCAlertAnimationTypeNone;
}

// Only fades. No end action is attached, so this alone does not remove the alert.
void CCAlertBase::fadeOutBackground() {
    if (shadowInUse()) {
        shadowLayer_->setOpacity(kShadowOpacity);
        shadowLayer_->runAction(engine::FadeTo::create(kFadeDismiss, 0));
    }
    if (backgroundNode_) backgroundNode_->runAction(engine::FadeTo::create(kFadeDismiss, 0));
}

// --- showing -----------------------------------------------------------------------------------

void CCAlertBase::showInNode(engine::Node* node, CCAlertAnimationType type) {
    animationType_ = type;
    showInNode(node, true);
}

void CCAlertBase::showInNode(engine::Node* node, bool animated) {
    // An alert is shown once. A call without a node returns before didShow_ is set, so it can be
    // repeated with a real one.
    if (didShow_) return;
    if (!node) {
        // The caller took its host's back key for this alert already; with nothing shown the
        // host must keep it.
        if (lastKeypadDelegate_) {
            setKeypadEnabled(false);
            lastKeypadDelegate_->setKeypadEnabled(true);
            lastKeypadDelegate_ = nullptr;
        }
        return;
    }
    if (playEffect_) playEffect(SoundEffectAlertShow, false);
    didShow_ = true;

    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(false);
    const engine::Size win = getWinSize();
    // The window's centre is converted into the host's coordinates, since the host may itself be
    // moved or scaled.
    setPosition(node->convertToNodeSpace({win.width * 0.5f, win.height * 0.5f}));
    node->addChild(this, kAlertZOrder);

    // An alert inside another alert: the outer menu (-148) would be served before this alert's
    // swallow (-147), so the outer alert stays disabled while this one is up.
    if (auto* host = dynamic_cast<CCAlertBase*>(node)) {
        hostAlert_ = host;
        // Read before the host is disabled, because restoreHostAlert enables it again only if it
        // was enabled at this moment.
        hostWasEnabled_ = host->isEnabled();
        host->setEnabled(false);
    }

    if (alertDelegate_) alertDelegate_->alertWillShow(this);

    const int type = effectiveType(animationType_);
    // Without an animation the end step runs right here, so the alert is already enabled when
    // showInNode returns.
    if (!animated || type == CCAlertAnimationTypeNone || !backgroundNode_) {
        showActionDone();
        return;
    }
    runShowAnimation(type);
}

void CCAlertBase::runShowAnimation(int type) {
    auto* done = engine::CallFunc::create(this, callfunc_selector(CCAlertBase::showActionDone));
    engine::NodeRGBA* bg = backgroundNode_;
    if (type == CCAlertAnimationTypePop) {
        if (shadowInUse()) {
            shadowLayer_->setOpacity(0);
            shadowLayer_->runAction(tagged(
                engine::EaseSineOut::create(engine::FadeTo::create(showTimeCount_, kShadowOpacity)), kShowActionTag));
        }
        // Grows from nothing to 1.1 and settles at 1.0. Each leg lasts showTimeCount_, so the
        // alert is enabled after twice that time, while the shadow is at full strength after the
        // first leg.
        bg->setScale(0);
        bg->runAction(tagged(engine::Sequence::create(
                                 engine::EaseSineOut::create(engine::ScaleTo::create(showTimeCount_, 1.1f)),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(showTimeCount_, 1.0f)), done),
                             kShowActionTag));
    } else if (isSlide(type)) {
        if (shadowInUse()) {
            shadowLayer_->stopAllActions();
            shadowLayer_->setOpacity(0);
            shadowLayer_->runAction(tagged(
                engine::EaseSineIn::create(engine::FadeTo::create(kSlideShadowFade, kShadowOpacity)), kShowActionTag));
        }
        const float d = slideDistance();
        const Point u = exitDirection(type);
        const Point start = offscreenPosition(type, true);
        const Point rest = restPosition();
        bg->setPosition(start);
        // From the left, with d = 40, a 1024 wide window and rest at x = 512, the background
        // starts at -512, backs off to -552, runs past the goal to 552 and settles at 512.
        bg->runAction(tagged(slide(start + u * d, rest - u * d, rest, done), kShowActionTag));
    } else if (type == CCAlertAnimationTypeFade) {
        if (shadowInUse()) {
            shadowLayer_->setOpacity(0);
            shadowLayer_->runAction(
                tagged(engine::EaseSineOut::create(engine::FadeTo::create(kFadeShow, kShadowOpacity)), kShowActionTag));
        }
        bg->setOpacity(0);
        // Eased twice, so the background leads the shadow: halfway through the 2 s it has about
        // 90% of its opacity, the shadow about 71%.
        bg->runAction(tagged(
            engine::Sequence::create(
                engine::EaseSineOut::create(engine::EaseSineOut::create(engine::FadeTo::create(kFadeShow, 255))), done),
            kShowActionTag));
    } else {  // flash
        runFlash(true, done);
    }
}

void CCAlertBase::runFlash(bool showing, engine::FiniteTimeAction* done) {
    // The background appears (or vanishes) at the darkest moment; the flash ends after 0.5 s
    // whether or not a shadow takes part.
    const bool flash = shadowInUse();
    const int tag = showing ? kShowActionTag : kActionTagNone;
    if (flash) {
        shadowLayer_->setColor(engine::Color3B::black());
        // The opening flash ends by hiding the layer, so it has to be made visible again before it
        // can take part in the closing.
        if (!showing) {
            shadowLayer_->setOpacity(255);
            shadowLayer_->setVisible(true);
        }
        reorderChild(shadowLayer_, kFlashZ);
        // `done` runs once in either case: with a shadow it ends this sequence of 0.25 + 0.25 s;
        // without one, the background's sequence waits the second 0.25 s itself and then calls it.
        shadowLayer_->runAction(tagged(engine::Sequence::create(engine::FadeIn::create(kFlashHalf),
                                                                engine::FadeOut::create(kFlashHalf),
                                                                engine::Hide::create(), done),
                                       tag));
    }
    if (showing) backgroundNode_->setVisible(false);
    backgroundNode_->runAction(tagged(
        engine::Sequence::create(engine::DelayTime::create(kFlashHalf),
                                 showing ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
                                         : engine::Hide::create(),
                                 flash ? nullptr : engine::DelayTime::create(kFlashHalf), flash ? nullptr : done),
        tag));
}

// `done` is part of the tagged sequences, so stopping them also keeps a pending showActionDone
// from being called.
void CCAlertBase::stopShowAnimation() {
    if (backgroundNode_) backgroundNode_->stopActionByTag(kShowActionTag);
    if (shadowLayer_) shadowLayer_->stopActionByTag(kShowActionTag);
}

void CCAlertBase::showActionDone() {
    // A dismissal that began during the opening owns the alert from then on.
    if (didDismiss_) return;
    if (shadowInUse()) shadowLayer_->setOpacity(kShadowOpacity);
    if (alertDelegate_) alertDelegate_->alertDidShow(this);
    setEnabled(true);
}

// --- dismissing --------------------------------------------------------------------------------

void CCAlertBase::dismiss(CCAlertAnimationType type) {
    animationType_ = type;
    dismiss(true);
}

void CCAlertBase::dismiss(bool animated) {
    if (playEffect_) playEffect(SoundEffectAlertDismiss, false);
    if (didDismiss_) return;
    // Set before the delegate is called, so a dismissal from inside alertWillDismiss ends at the
    // check above.
    didDismiss_ = true;
    // The opening has to stop before the closing starts, or both would change the same scale,
    // position or opacity.
    stopShowAnimation();
    setEnabled(false);
    if (alertDelegate_) alertDelegate_->alertWillDismiss(this);

    const int type = effectiveType(animationType_);
    if (!animated || type == CCAlertAnimationTypeNone || !backgroundNode_) {
        dismissActionDone();
        return;
    }
    runDismissAnimation(type);
}

void CCAlertBase::runDismissAnimation(int type) {
    auto* done = engine::CallFunc::create(this, callfunc_selector(CCAlertBase::dismissActionDone));
    engine::NodeRGBA* bg = backgroundNode_;
    if (type == CCAlertAnimationTypePop) {
        // Fixed durations, not the show time count.
        if (shadowInUse()) {
            shadowLayer_->setOpacity(kShadowOpacity);
            shadowLayer_->runAction(engine::FadeTo::create(kPopDismissGrow, 0));
        }
        // Grows to 1.1 in 0.2 s, then shrinks to 0.8 while fading out in 0.1 s, 0.3 s in all.
        bg->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kPopDismissGrow, 1.1f),
            engine::Spawn::create(engine::ScaleTo::create(kPopDismissShrink, 0.8f),
                                  engine::FadeTo::create(kPopDismissShrink, 0)),
            done));
    } else if (isSlide(type)) {
        if (shadowInUse()) {
            shadowLayer_->stopAllActions();
            shadowLayer_->runAction(engine::EaseSineOut::create(engine::FadeTo::create(kSlideShadowFade, 0)));
        }
        const float d = slideDistance();
        const Point u = exitDirection(type);
        const Point end = offscreenPosition(type, true);
        // Starts from where the background is now, so a dismissal in the middle of the opening
        // does not jump. The wind-up goes inwards: leaving to the left from 512 with d = 40, it
        // moves to 552, then to -552, and ends at -512.
        bg->runAction(slide(bg->getPosition() - u * d, end + u * d, end, done));
    } else if (type == CCAlertAnimationTypeFade) {
        if (shadowInUse()) {
            shadowLayer_->setOpacity(kShadowOpacity);
            shadowLayer_->runAction(engine::FadeTo::create(kFadeDismiss, 0));
        }
        bg->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeDismiss, 0), done));
    } else {  // flash
        runFlash(false, done);
    }
}

void CCAlertBase::restoreHostAlert() {
    CCAlertBase* host = hostAlert_;
    hostAlert_ = nullptr;
    // The host is enabled only if this alert still sits on it, it was enabled when this alert came
    // up, and it is not being dismissed itself.
    if (host && getParent() == host && hostWasEnabled_ && !host->isDidDismiss()) host->setEnabled(true);
}

void CCAlertBase::dismissActionDone() {
    engine::RefPtr<CCAlertBase> keep(this);  // the host usually drops its last reference here
    if (shadowInUse()) shadowLayer_->setOpacity(0);
    if (lastKeypadDelegate_) {
        setKeypadEnabled(false);
        lastKeypadDelegate_->setKeypadEnabled(true);
        lastKeypadDelegate_ = nullptr;
    }
    // Has to come before the removal, since restoreHostAlert compares getParent() with the host.
    restoreHostAlert();
    if (alertDelegate_) alertDelegate_->alertDidDismiss(this);
    removeFromParentAndCleanup(true);
}

// --- stacked alerts ----------------------------------------------------------------------------

void CCAlertBase::pushAlert(CCAlertBase* alert, CCAlertAnimationType type) {
    if (!alert) return;
    alert->setShowShadowLayer(false, nullptr);
    alert->showInNode(this, type);
    alert->markFromPush();
    // Comes after showInNode, which records whether this alert was enabled. Disabled any earlier,
    // it would be recorded as disabled, and restoreHostAlert would leave it so.
    setEnabled(false);
    if (!isSlide(type) || !backgroundNode_) return;
    // This alert leaves to the side opposite to the one the pushed alert comes from.
    const int side = oppositeSide(type);
    const float d = slideDistance();
    const Point u = exitDirection(side);
    // Taken without the offset, the same point from which popAlert brings the background back.
    const Point end = offscreenPosition(side, false);
    backgroundNode_->runAction(slide(backgroundNode_->getPosition() - u * d, end + u * d, end, nullptr));
}

void CCAlertBase::popAlert(CCAlertAnimationType type) {
    auto* parent = dynamic_cast<CCAlertBase*>(getParent());
    // Does nothing unless this alert sits directly on another alert.
    if (!parent) return;
    if (isSlide(type) && parent->backgroundNode_) {
        // The parent comes back from the side opposite to the one this alert leaves by.
        const int side = oppositeSide(type);
        const float d = slideDistance();
        const Point u = exitDirection(side);
        const Point start = parent->offscreenPosition(side, false);
        const Point rest = parent->restPosition();
        // A push slide that is still running would pull the background the other way, so it is
        // stopped before the return begins.
        parent->backgroundNode_->stopAllActions();
        parent->backgroundNode_->setPosition(start);
        // Ends in the parent's showActionDone, which enables the parent and sends its delegate
        // alertDidShow once more.
        parent->backgroundNode_->runAction(
            slide(start + u * d, rest - u * d, rest,
                  engine::CallFunc::create(parent, callfunc_selector(CCAlertBase::showActionDone))));
    }
    // For a slide, both movements start in this call and last the same 0.5 s, so the two alerts
    // change places together.
    dismiss(type);
}
