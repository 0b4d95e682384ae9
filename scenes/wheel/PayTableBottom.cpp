/*
 * Builds the bar and keeps its button in step with the server clock. Entering the scene subscribes
 * to server-time changes and checks at once; each check either starts a one-second tick, ends the
 * count and enables the button, or stops the tick when the time is not known. The countdown label
 * is part of the button's disabled face, so disabling the button is what shows the count and
 * enabling it hides the count. Leaving the scene stops both the subscription and the tick.
 */
#include "scenes/wheel/PayTableBottom.h"

#include <cmath>
#include <cstdio>

#include "config/VnLanguageHelper.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/NotificationCenter.h"
#include "engine/run/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "kit/DateUtil.h"
#include "model/data/GameUser.h"
#include "scenes/wheel/WheelLayout.h"

namespace {
constexpr const char* kTickKey = "PayTableBottom.tick";

// Simplified and Traditional Chinese share one button position.
bool chineseLayout() {
    const vantorel::VnLanguageType language = vantorel::VnLanguageHelper::getCurrentLanguage();
    return language == vantorel::VnLanguageTypeChinese || language == vantorel::VnLanguageTypeTraditionalChinese;
}

// A button face with its caption (or another node) centred on it.
engine::Sprite* face(const char* frame, engine::Node* content) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite && content) {
        const engine::Size size = sprite->getContentSize();
        content->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(content);
    }
    return sprite;
}
}  // namespace

// The node comes back autoreleased, so the caller has to add it to a parent to keep it.
PayTableBottom* PayTableBottom::create() {
    auto* node = new PayTableBottom();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

// The observer's lambda captures this, so none may outlive the node.
PayTableBottom::~PayTableBottom() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool PayTableBottom::init() {
    if (!engine::NodeRGBA::init()) return false;
    engine::Sprite* bar = engine::Sprite::create("DailySlotsLayer/turntable_bar_pay.pvr.ccz");
    if (!bar) return false;
    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    bar->setScale(scale);
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(win.width / 2, 0);
    addChild(bar);
    // The content size ignores the scale, so it is applied by hand: a bar 200 high at scale 0.5
    // takes up 100. The same height sets how far below the screen the bar starts.
    const engine::Size barSize(bar->getContentSize().width * scale, bar->getContentSize().height * scale);
    setContentSize({win.width, barSize.height});
    if (engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("DailySlots/str_pay_tip.png")) {
        tip->setPosition(win.width / 2, wheel_layout::payTipY());
        addChild(tip);
    }

    countdown_ = vantorel::VnLabelSpriteFrame::create("00:00:00", "DailySlots/TimeNum/",
                                                      "DailySlotsLayer/DailySlots-pay.pvr.ccz");
    countdown_->setCharacterOffset(engine::Point(-1, 0));
    countdown_->setAnchorPoint({0.5f, 0.5f});
    engine::Sprite* normal = face("DailySlots/btn_pay_nor.png",
                                  engine::Sprite::createWithSpriteFrameName("DailySlots/str_spin_tip.png"));
    engine::Sprite* selected = face("DailySlots/btn_pay_dow.png",
                                    engine::Sprite::createWithSpriteFrameName("DailySlots/str_spin_tip.png"));
    // The disabled face carries the countdown where the other two carry a caption.
    engine::Sprite* disabled = face("DailySlots/btn_pay_dis.png", countdown_);
    if (!normal || !selected || !disabled) return false;
    button_ = engine::MenuItemSprite::create(normal, selected, disabled);
    button_->setPosition(wheel_layout::freeSpinButton(chineseLayout()));
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    menu_->addChild(button_);
    addChild(menu_);
    // Starts below the screen; showSelf brings it up.
    setPosition(0, -barSize.height);
    return true;
}

void PayTableBottom::onEnter() {
    engine::NodeRGBA::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { checkServerTime(); }, vantorel::kNotificationRequetServerTimeStatusUpdated);
    // The notification tells only of later changes, so a time that is already known has to be read
    // here.
    checkServerTime();
}

void PayTableBottom::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, vantorel::kNotificationRequetServerTimeStatusUpdated);
    // secondsLeft_ may go stale while the node is off the scene; onEnter works it out afresh.
    unschedule(kTickKey);
    engine::NodeRGBA::onExit();
}

void PayTableBottom::setItemSpinTarget(engine::Ref* target, engine::SEL_MenuHandler selector) {
    button_->setTarget(target, selector);
}

void PayTableBottom::setFreeBtnEnable(bool enabled) { button_->setEnabled(enabled); }

void PayTableBottom::showSelf() {
    // Drops a slide still in progress, so two moves do not pull at the position together.
    stopAllActions();
    runAction(engine::MoveTo::create(0.3f, {0, 0}));
}

bool PayTableBottom::isCountingDown() const { return isScheduled(kTickKey); }

void PayTableBottom::checkServerTime() {
    const vantorel::RequestServerTimeStatus status = vantorel::DateUtil::sharedDateUtil()->getRequestServerTimeStatus();
    // The button keeps whatever state it had; only the count stops.
    if (status != vantorel::RequestServerTimeStatusReceived) {
        // Without a trusted time there is nothing to count down to.
        unschedule(kTickKey);
        return;
    }
    GameUser* user = GameUser::currentUser();
    // Without a user the time left counts as 0, which enables the button.
    const double left = user ? user->getDiffTimeToRefreshFreeTable() : 0;
    if (left > 0) {
        // Rounded up, so a part of a second still shows as one: 0.4 becomes 1, and 3661.2 becomes
        // 3662, shown as 01:01:02.
        secondsLeft_ = int(std::ceil(left));
        countdown_->setString(formatCountdown(secondsLeft_));
        setFreeBtnEnable(false);
        // A tick that is already running keeps its rhythm and just goes on from the new
        // secondsLeft_.
        if (!isScheduled(kTickKey)) schedule([this](float dt) { tick(dt); }, kTickKey, 1.0f);
    } else {
        unschedule(kTickKey);
        setFreeBtnEnable(true);
    }
}

void PayTableBottom::tick(float /*dt*/) {
    // Takes off one second per call, whatever dt says; the next checkServerTime corrects any
    // drift. The value stops at 0.
    secondsLeft_ = secondsLeft_ > 0 ? secondsLeft_ - 1 : 0;
    countdown_->setString(formatCountdown(secondsLeft_));
    // From 1 the count drops to 0, the tick ends and the button's normal face replaces the label.
    if (secondsLeft_ == 0) {
        unschedule(kTickKey);
        setFreeBtnEnable(true);
    }
}

std::string PayTableBottom::formatCountdown(int seconds) {
    // Negative input shows as 00:00:00. Otherwise 3725 gives 01:02:05. Hours do not wrap at a day,
    // so 90000 gives 25:00:00, and even the largest 32-bit int needs only 12 characters.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}
