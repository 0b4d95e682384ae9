/*
 * Drives a lobby menu button through checking, countdown and ready states, worked out from the
 * server-time status and the wait left in the user's profile. updateBonusState is the hub:
 * entering the stage, the recheck timer, the end of the countdown and a claim all lead to it, and
 * it drops both timers before starting the one the new state needs. setState then switches the
 * captions and ends the burst loop outside the ready state. A tap in the ready state throws the
 * coins first and claims second, after which the state is worked out anew.
 */
#include "scenes/lobby/BonusPromptNode.h"

#include "config/CCRandomUtil.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/NotificationCenter.h"
#include "model/data/GameUser.h"
#include "scenes/lobby/LobbyLayout.h"
#include "store/screens/RollingCoins.h"
#include "ui/sound/GameSound.h"

namespace {
constexpr const char* kRecheckKey = "BonusPromptNode.recheck";
constexpr const char* kTickKey = "BonusPromptNode.tick";
constexpr const char* kLobbyTexture = "LobbyLayer/LobbyLayer.pvr.ccz";

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// Without a current user the wait is 1, a positive value, so a missing profile is not taken for an
// elapsed wait.
long long hourlyWait() {
    GameUser* user = GameUser::currentUser();
    return user ? user->getHourlyBonusWait() : 1;
}

vantorel::RequestServerTimeStatus timeStatus() {
    return vantorel::DateUtil::sharedDateUtil()->getRequestServerTimeStatus();
}

void play(SoundEffect effect) { GameSound::sharedGameSound()->playEffect(effect); }
}  // namespace

BonusPromptNode* BonusPromptNode::create() {
    auto* node = new BonusPromptNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool BonusPromptNode::init() {
    // Normal and disabled use the same picture but need separate sprites, since a node can have
    // only one parent. The background therefore looks the same while the button is disabled.
    engine::Sprite* normal = frame("LobbyLayer/bg_free_coins.png");
    engine::Sprite* selected = frame("LobbyLayer/bg_free_coins_dow.png");
    engine::Sprite* disabled = frame("LobbyLayer/bg_free_coins.png");
    if (!normal || !selected || !disabled) return false;
    if (!initWithImages(normal, selected, disabled, this, menu_selector(BonusPromptNode::onFreeGoldCallback)))
        return false;
    if (engine::Sprite* icon = frame("LobbyLayer/icon_money.png")) {
        icon->setPosition(lobby_layout::freeCoinsIcon());
        addChild(icon);
    }
    if (engine::Sprite* text = frame("LobbyLayer/str_bonus.png")) {
        text->setPosition(lobby_layout::freeCoinsText());
        addChild(text);
    }
    // The three captions and the countdown share this spot, so setState must keep at most one of
    // them visible. A caption whose frame is missing stays null, which is why setState tests each
    // pointer.
    const engine::Point at = lobby_layout::bonusStateText();
    for (auto [sprite, name] : {std::pair{&collect_, "LobbyLayer/str_collect.png"},
                                std::pair{&check_, "LobbyLayer/str_check.png"},
                                std::pair{&retry_, "LobbyLayer/str_retry.png"}}) {
        *sprite = frame(name);
        if (!*sprite) continue;
        (*sprite)->setPosition(at);
        (*sprite)->setVisible(false);
        addChild(*sprite);
    }
    countdown_ = vantorel::VnLabelSpriteFrame::create("00:00:00", "LobbyLayer/TimeNum/", kLobbyTexture);
    if (countdown_) {
        countdown_->setCharacterOffset(engine::Point(lobby_layout::countdownCharOffset(), 0));
        countdown_->setAnchorPoint({0.5f, 0.5f});
        countdown_->setPosition(at);
        countdown_->setVisible(false);
        addChild(countdown_);
    }
    // Comes after the children are built, so that the check caption shows from the start; onEnter
    // works out the real state.
    setState(BonusStateChecking);
    return true;
}

void BonusPromptNode::onEnter() {
    engine::MenuItemSprite::onEnter();
    updateBonusState();
}

// Neither timer runs off stage; onEnter recomputes the state and so restarts whichever one is
// needed.
void BonusPromptNode::onExit() {
    unschedule(kRecheckKey);
    unschedule(kTickKey);
    engine::MenuItemSprite::onExit();
}

void BonusPromptNode::setFlight(const engine::Point& start, const engine::Point& target, std::function<void()> landed) {
    flightStart_ = start;
    flightTarget_ = target;
    landed_ = std::move(landed);
}

void BonusPromptNode::setState(BonusState state) {
    state_ = state;
    setEnabled(state == BonusStateReady);
    if (collect_) collect_->setVisible(state == BonusStateReady);
    if (check_) check_->setVisible(state == BonusStateChecking);
    if (retry_) retry_->setVisible(false);
    if (countdown_) countdown_->setVisible(state == BonusStateCountdown);
    // The tagged action and effectRunning_ must change together: clearing both lets the next ready
    // state start one new loop, while an update that stays in ready leaves the running loop and
    // its rhythm alone.
    if (state != BonusStateReady) {
        stopActionByTag(kBurstActionTag);
        effectRunning_ = false;
    }
}

void BonusPromptNode::updateBonusState() {
    unschedule(kRecheckKey);
    unschedule(kTickKey);
    const BonusState state = lobby_rules::hourlyBonusState(timeStatus(), hourlyWait());
    setState(state);
    if (state == BonusStateChecking) {
        // A one-shot timer that is armed again on each pass, so the polling ends by itself once
        // the state is no longer checking.
        scheduleOnce([this](float) { updateBonusState(); }, kRecheckKey, kRecheckSeconds);
    } else if (state == BonusStateCountdown) {
        // Fills the label at once; otherwise it would show its previous text for the first second.
        tick(0);
        schedule([this](float dt) { tick(dt); }, kTickKey, 1.0f);
    } else if (state == BonusStateReady && !effectRunning_) {
        effectRunning_ = true;
        using namespace engine;
        // The delay stands before the call, so the first burst comes five seconds after the button
        // becomes ready, not immediately.
        auto* burst = RepeatForever::create(
            Sequence::create({DelayTime::create(kBurstSeconds), CallFunc::create([this] { burstCoins(); })}));
        burst->setTag(kBurstActionTag);
        runAction(burst);
    }
}

void BonusPromptNode::tick(float) {
    const long long wait = hourlyWait();
    // A wait of exactly 0 is still drawn; below that the countdown ends and the state is worked
    // out again.
    if (wait < 0) {
        unschedule(kTickKey);
        updateBonusState();
        return;
    }
    char text[32];
    if (countdown_) countdown_->setString(lobby_rules::formatCountdown(wait, text));
}

void BonusPromptNode::burstCoins() {
    // Only this burst is skipped. The repeating action keeps running, so bursts return at its next
    // turn after the flag is set again.
    if (!visible_) return;
    using namespace engine;
    const Size size = getContentSize();
    for (int i = 0; i < kBurstCoins; ++i) {
        RollingCoins* coin = RollingCoins::create();
        if (!coin) return;
        coin->setPosition(size.width / 2 + CCRandomUtil::randomRangeFloat(-100, 100), size.height / 2);
        coin->setScale(CCRandomUtil::randomRangeFloat(0.7f, 1.2f));
        coin->roll(true);
        // The negative order draws the coins behind the button's pictures.
        addChild(coin, -1);
        // One factor sets both the length and the height of the jump, so higher coins take longer:
        // 0.8 gives 0.8 s and a height of 200.
        const float f = CCRandomUtil::randomRangeFloat(0.7f, 1.2f);
        coin->runAction(Sequence::create({DelayTime::create(CCRandomUtil::randomRangeFloat(0, 0.3f)),
                                          Spawn::create({JumpBy::create(f, {0, 0}, 250 * f, 1),
                                                         RotateBy::create(CCRandomUtil::randomRangeFloat(1.2f, 1.5f),
                                                                          CCRandomUtil::randomRangeFloat(0.7f, 1) * -359)}),
                                          RemoveSelf::create()}));
    }
    play(SoundEffectBonusReady);
}

void BonusPromptNode::onFreeGoldCallback(engine::Ref*) {
    play(SoundEffectButton);
    if (state_ != BonusStateReady) return;
    flyCoins();
    coinsDidCollected();
}

void BonusPromptNode::flyCoins() {
    using namespace engine;
    // The coins hang on the grandparent when there is one, else on the parent, and the flight
    // points are used as positions in that node without conversion.
    Node* host = getParent() && getParent()->getParent() ? getParent()->getParent() : getParent();
    if (!host) return;
    const float height = lobby_layout::hourlyJumpHeight();
    for (int k = 0; k < kFlightCoins; ++k) {
        RollingCoins* coin = RollingCoins::create();
        if (!coin) return;
        const Point from(flightStart_.x + CCRandomUtil::randomRangeFloat(-lobby_layout::kFlightStartSpread,
                                                                          lobby_layout::kFlightStartSpread),
                         flightStart_.y);
        const Point to(flightTarget_.x + CCRandomUtil::randomRangeFloat(-lobby_layout::kFlightTargetSpread,
                                                                         lobby_layout::kFlightTargetSpread),
                       flightTarget_.y);
        coin->setPosition(from);
        coin->setScale(CCRandomUtil::randomRangeFloat(0.7f, 1.2f));
        // Coin 0 leaves at once and is the one that reports the landing. The others stay hidden at
        // the start until Show ends their delay: coin 29 waits 29 * 0.07 = 2.03 s and lands at
        // about 3.03 s.
        coin->setVisible(k == 0);
        coin->roll(true);
        host->addChild(coin, 100);
        std::function<void()> landed = k == 0 ? std::function<void()>([this] {
            if (landed_) landed_();
        })
                                              : std::function<void()>([] { play(SoundEffectCoins); });
        if (k == 0) play(SoundEffectBonusClaim);
        coin->runAction(Sequence::create(
            {DelayTime::create(float(k) * kFlightStagger), Show::create(),
             Spawn::create({JumpTo::create(kFlightSeconds, to, height, 1),
                            RotateBy::create(CCRandomUtil::randomRangeFloat(0.7f, 1), CCRandomUtil::randomRangeFloat(0.7f, 1) * -359)}),
             CallFunc::create(landed), RemoveSelf::create()}));
    }
}

void BonusPromptNode::coinsDidCollected() {
    GameUser* user = GameUser::currentUser();
    // Paid only on the trusted clock and only while due: a second tap, or a wound device clock,
    // pays nothing.
    if (user && lobby_rules::hourlyBonusState(timeStatus(), user->getHourlyBonusWait()) == BonusStateReady)
        user->claimHourlyBonus();
    // Runs whether or not anything was paid, so a refused claim also brings the button back to the
    // state that really holds.
    updateBonusState();
}
