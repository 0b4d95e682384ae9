/*
 * Runs one visit to the wheel on one of two faces, chosen by free_. load reads again whether the
 * bonus is due and tells the shared TurnTable which wheel is in use; createView builds the nodes
 * for that choice. On the free face a tap on the hub starts the wheel, its stop callback plays the
 * effects, and after a delay the summary opens; the summary's dismissal returns through
 * alertDidDismiss, which claims the bonus and closes the screen. On the paid face a scheduled
 * check waits for the hint arrow before the bar rises and the amounts change.
 */
#include "scenes/wheel/DailySlotsLayer.h"

#include <string>

#include "config/LocalizedNames.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "model/data/GameUser.h"
#include "model/rules/TurnTable.h"
#include "scenes/wheel/WheelLayout.h"

namespace {
constexpr int kArrowZ = 10;
constexpr int kFlashZ = 10;
constexpr const char* kArrowWaitKey = "DailySlotsLayer.waitForArrow";
constexpr const char* kSummaryKey = "DailySlotsLayer.showSummary";
constexpr std::uint8_t kDisabledCaptionOpacity = 128;
constexpr std::uint8_t kFlashOpacity = 200;  // the stop's two pale flashes

// With no current user this is false, so the screen falls back to the paid face.
bool freeBonusDue() {
    GameUser* user = GameUser::currentUser();
    return user && user->checkDailyBonus();
}

void loadAtlas(const std::string& name) { CCLayerBoard::loadTextureForKey(name.c_str()); }
void unloadAtlas(const std::string& name) { CCLayerBoard::unloadTextureForKey(name.c_str()); }

// A face of the spin button: the round button with its caption centred.
engine::Sprite* spinFace(const char* button, const char* caption, std::uint8_t captionOpacity = 255) {
    // Only a missing button frame gives null, which makes createView fail; a missing caption just
    // leaves a plain button.
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(button);
    if (!face) return nullptr;
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption)) {
        const engine::Size size = face->getContentSize();
        text->setPosition(size.width / 2, size.height / 2);
        text->setOpacity(captionOpacity);
        face->addChild(text);
    }
    return face;
}
}  // namespace

DailySlotsLayer* DailySlotsLayer::create() {
    // The face is settled before the layer exists because the background image, which buildAlert
    // needs, depends on it.
    const bool free = freeBonusDue();
    engine::NodeRGBA* background = createMirroredBackground(free ? "DailySlotsLayer/BgDailySlots_0.pvr.ccz"
                                                                 : "DailySlotsLayer/BgDailySlots_1.pvr.ccz");
    if (!background) return nullptr;
    auto* layer = new DailySlotsLayer();
    layer->free_ = free;
    return buildAlert(layer, background);
}

bool DailySlotsLayer::load() {
    loadAtlas("DailySlotsLayer/BgDailySlots_0");
    loadAtlas("DailySlotsLayer/DailySlots");
    loadAtlas(vantorel::getLocalizedFileName("DailySlotsLayer/DailySlots"));
    loadAtlas("DailySlotsLayer/bg_turntable");
    free_ = freeBonusDue();
    // The table is shared state: the sector labels and the claim both go through this TurnTable,
    // so it has to know the face before the amounts are counted up.
    TurnTable::getInstance()->setFreeTable(free_);
    if (free_) {
        loadAtlas("DailySlotsLayer/bg_turntable_free");
    } else {
        loadAtlas("DailySlotsLayer/BgDailySlots_1");
        loadAtlas("DailySlotsLayer/DailySlots-pay");
        loadAtlas("DailySlotsLayer/bg_turntable_pay");
    }
    loadAtlas("DailySlotsLayer/DailySlotsAlert");
    loadAtlas(vantorel::getLocalizedFileName("DailySlotsLayer/DailySlotsAlert"));
    return true;
}

// Goes by the free_ that load stored and does not ask freeBonusDue again: by now the bonus may
// have been claimed, and a fresh answer could pick the other face's atlases.
void DailySlotsLayer::unload() {
    unloadAtlas("DailySlotsLayer/BgDailySlots_0");
    unloadAtlas("DailySlotsLayer/DailySlots");
    unloadAtlas(vantorel::getLocalizedFileName("DailySlotsLayer/DailySlots"));
    unloadAtlas("DailySlotsLayer/bg_turntable_free");
    unloadAtlas("DailySlotsLayer/bg_turntable");
    unloadAtlas("DailySlotsLayer/DailySlotsAlert");
    unloadAtlas(vantorel::getLocalizedFileName("DailySlotsLayer/DailySlotsAlert"));
    // The paid face's own atlases go too, or every paid opening would leave them behind.
    if (!free_) {
        unloadAtlas("DailySlotsLayer/BgDailySlots_1");
        unloadAtlas("DailySlotsLayer/DailySlots-pay");
        unloadAtlas("DailySlotsLayer/bg_turntable_pay");
    }
}

bool DailySlotsLayer::createView() {
    // A repeated call stops here, so the nodes are not built and added twice.
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeFlash);
    setShowTimeCount(0.2f);
    setPlayEffect(false);
    setTouchPriority(kAlertMenuTouchPriority);

    const engine::Size size = getBackgroundNode()->getContentSize();
    const engine::Size win = getWinSize();
    const float cx = size.width / 2;
    // The window's edges inside the background, which may be a little wider than the window.
    const float left = cx - win.width / 2, right = cx + win.width / 2;
    // Positions are in the background's coordinates. With a background 1000 wide and a window 960
    // wide, cx is 500, left is 20 and right is 980.
    const engine::Point centre(cx, wheel_layout::wheelCentreY(free_));

    tableFrame_ = TableFrameNode::create();
    turnTable_ = TurnTableNode::create();
    if (!tableFrame_ || !turnTable_) return false;
    tableFrame_->setPosition(centre);
    tableFrame_->setCascadeOpacityEnabled(true);
    addChild(tableFrame_);
    turnTable_->setPosition(centre);
    turnTable_->setCascadeOpacityEnabled(true);
    // The wheel reports its stop through this callback, and the rest of the free face's sequence
    // hangs on it.
    turnTable_->setSpinEndCallback(this, callfunc_selector(DailySlotsLayer::spinEndCallback));
    addChild(turnTable_);

    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("DailySlots/bg_title.png")) {
        title->setPosition(cx, wheel_layout::titleY());
        addChild(title);
        if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName("DailySlots/str_dailybonus.png")) {
            text->setPosition(title->getContentSize().width / 2, wheel_layout::titleTextY());
            text->setVisible(free_);
            title->addChild(text);
        }
    }

    engine::Sprite* normal = free_ ? spinFace("DailySlots/btn_spin_nor.png", "DailySlots/str_spin_nor.png")
                                   : spinFace("DailySlots/btn_payspin_nor.png", "DailySlots/str_spin_pay_nor.png");
    engine::Sprite* selected = free_ ? spinFace("DailySlots/btn_spin_dow.png", "DailySlots/str_spin_dow.png")
                                     : spinFace("DailySlots/btn_payspin_dow.png", "DailySlots/str_spin_pay_dow.png");
    // The disabled face reuses the normal button and only dims the caption, to 128 of 255.
    engine::Sprite* disabled =
        free_ ? spinFace("DailySlots/btn_spin_nor.png", "DailySlots/str_spin_nor.png", kDisabledCaptionOpacity)
              : spinFace("DailySlots/btn_payspin_nor.png", "DailySlots/str_spin_pay_nor.png", kDisabledCaptionOpacity);
    if (!normal || !selected || !disabled) return false;
    spinButton_ = engine::MenuItemSprite::create(normal, selected, disabled, this,
                                                 menu_selector(DailySlotsLayer::onSpinCallback));
    spinButton_->setPosition(centre);
    getMenu()->addChild(spinButton_);

    pointer_ = engine::Sprite::createWithSpriteFrameName("DailySlots/icon_pointer.png");
    if (pointer_) {
        // Half the wheel's height above its centre puts the pointer on the top of the rim.
        pointer_->setPosition(centre.x, centre.y + turnTable_->getContentSize().height / 2);
        addChild(pointer_);
    }

    arrow_ = ArrowNode::create();
    if (!arrow_) return false;
    arrow_->setPosition(centre + wheel_layout::arrowOffset());
    addChild(arrow_, kArrowZ);

    if (!free_) {
        if (engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("DailySlots/pay_coins.png")) {
            coins->setAnchorPoint({1, 1});
            coins->setPosition(right, wheel_layout::payCoinsTop());
            addChild(coins);
        }
        bottomBar_ = PayTableBottom::create();
        if (!bottomBar_) return false;
        bottomBar_->setItemSpinTarget(this, menu_selector(DailySlotsLayer::onFreeSpinCallback));
        // free_ is false in this branch, so the bar's button starts disabled. The bar itself
        // enables it later, once it finds that no time is left to count down.
        bottomBar_->setFreeBtnEnable(free_);
        bottomBar_->getMenu()->setHandlerPriority(kAlertMenuTouchPriority);
        if (engine::Sprite* hero = engine::Sprite::createWithSpriteFrameName("DailySlots/pay_hero.png")) {
            hero->setAnchorPoint({0, 0});
            // Placed 20 units below the top of the raised bar, so that the two overlap once the
            // bar has slid up.
            hero->setPosition(left, bottomBar_->getContentSize().height - 20);
            addChild(hero);
        }
        // The bar spans the window, wherever the background's edge lies.
        bottomBar_->setPositionX(left);
        addChild(bottomBar_);
    }

    // Built ahead and kept in a RefPtr until the wheel stops. A null result does not fail the
    // view, because showSummary copes without a summary.
    bonusAlert_ = BonusAlert::create(free_);
    return true;
}

void DailySlotsLayer::onEnter() { CCAlertBase::onEnter(); }

void DailySlotsLayer::onEnterTransitionDidFinish() {
    CCAlertBase::onEnterTransitionDidFinish();
    arrow_->playInAnimation();
    if (!free_) {
        // Disabled at once, so the hub cannot be pressed while the arrow is still coming in.
        spinButton_->setEnabled(false);
        schedule([this](float dt) { waitForArrow(dt); }, kArrowWaitKey);
    }
}

void DailySlotsLayer::onExit() {
    // Stops the check if the screen leaves before the arrow has arrived.
    unschedule(kArrowWaitKey);
    CCAlertBase::onExit();
}

void DailySlotsLayer::waitForArrow(float) {
    // Runs again on each scheduled call until the arrow reports that it is in, then unschedules
    // itself so the steps below happen once.
    if (!arrow_->getArrowIsIn()) return;
    unschedule(kArrowWaitKey);
    if (bottomBar_) {
        // Keeps the bar's own x, which createView set to the window's left edge.
        // PayTableBottom::showSelf would slide it to x 0 and shift it sideways whenever that edge
        // is not 0.
        const float left = bottomBar_->getPositionX();
        bottomBar_->stopAllActions();
        bottomBar_->runAction(engine::MoveTo::create(0.3f, {left, 0}));
    }
    turnTable_->playAnimationMultTen();
    // No price is set for a paid spin, so its button stays disabled; the bar closes the screen.
    spinButton_->setEnabled(false);
}

void DailySlotsLayer::onSpinCallback(engine::Ref*) {
    // Only an idle wheel on the free face may start, so a second tap during the spin does nothing.
    if (!free_ || turnTable_->getTableState() != TableStateIdle) return;
    playEffect(SoundEffectButton);
    turnTable_->spin();
    arrow_->playOutAnimation();
    tableFrame_->playSpinAnimation();
    spinButton_->setEnabled(false);
}

void DailySlotsLayer::spinEndCallback() {
    // Six blinks of 0.1 s take 0.6 s, so the lights have settled well before the summary opens at
    // 2.5 s.
    tableFrame_->flash(kFlashTimes);
    playEffect(SoundEffectDoubleRewardGood);
    flashScreen();
    turnTable_->showSectorSuccessParticle();
    scheduleOnce([this](float) { showSummary(); }, kSummaryKey, kSummaryDelay);
}

void DailySlotsLayer::flashScreen() {
    const engine::Size win = getWinSize();
    const engine::Size size = getBackgroundNode()->getContentSize();
    for (int i = 0; i < 2; ++i) {
        engine::LayerColor* flash = engine::LayerColor::create({255, 255, 155, kFlashOpacity}, win.width, win.height);
        // Centres a window-sized layer on the background: for sizes 1000 and 960 the x is 20.
        flash->setPosition((size.width - win.width) / 2, (size.height - win.height) / 2);
        flash->setVisible(false);
        addChild(flash, kFlashZ);
        // The first flash shows from 0 to 0.05 s and the second from 0.1 to 0.15 s, so there is a
        // short gap between them. Each starts hidden and removes itself, so nothing has to be
        // cleaned up later.
        flash->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * float(i)), engine::Show::create(),
                                                  engine::DelayTime::create(0.05f), engine::RemoveSelf::create()));
    }
}

void DailySlotsLayer::showSummary() {
    if (!bonusAlert_) {
        // Without a summary the bonus is still the player's: pay it and close.
        alertDidDismiss(nullptr);
        return;
    }
    bonusAlert_->setLastKeypadDelegate(this);
    // Set before the summary is shown, because its dismissal must reach alertDidDismiss for the
    // bonus to be claimed.
    bonusAlert_->setAlertDelegate(this);
    bonusAlert_->showInNode(this, true);
}

void DailySlotsLayer::alertDidDismiss(CCAlertBase* alert) {
    // Another alert's dismissal is ignored. The direct call from showSummary passes because it
    // hands in null while bonusAlert_ is null too.
    if (alert != bonusAlert_.get() || claimed_) return;
    // Set before the claim, so a call that comes back in during claimBonus cannot pay a second
    // time.
    claimed_ = true;
    TurnTable::getInstance()->claimBonus(free_);
    onFreeSpinCallback(nullptr);
}

void DailySlotsLayer::onFreeSpinCallback(engine::Ref*) {
    // Both the bar's button and the end of the claim lead here; once the screen is dismissed, a
    // further call must not unload and dismiss again.
    if (isDidDismiss()) return;
    playEffect(SoundEffectButton);
    unload();
    dismiss(true);
}
