/*
 * Builds the bottom bar and shows the profile's coins, bet and win in it. The amounts are read
 * from GameUser at each update; coins also follow kNotificationUpdateCoins between onEnter and
 * onExit. spin sets spinning_, which blocks bet changes until updateHubNumber clears it, so a spin
 * has to be followed by that call. The bet buttons are handled here and reported to the bet
 * target, while the buy and double buttons do nothing until a target is set from outside.
 */
#include "scenes/game/GameBottomHubLayer.h"

#include "engine/core/NotificationCenter.h"
#include "engine/run/Director.h"
#include "model/data/GameUser.h"
#include "scenes/game/ButtonFaces.h"
#include "scenes/game/GameLayout.h"
#include "ui/menu/CCGridNode.h"
#include "ui/sound/GameSound.h"

using game_layout::number;
using game_layout::point;
using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;
using vantorel::kVnResolutionBaseVariant1;
using vantorel::kVnResolutionBaseVariant2;

namespace {

constexpr const char* kDigitsTexture = "GameLayer/GameLayer.pvr.ccz";

GameUser* user() { return GameUser::currentUser(); }

// The columns of the bar, in the hub background's space.
float captionY() {
    return number({{kVnResolution1536x2048, 158}, {kVnResolutionBaseDesign, 145}, {kVnResolutionBaseVariant1, 144},
                   {kVnResolutionBaseVariant2, 150}});
}
float numberY() {
    return number({{kVnResolution1536x2048, 70}, {kVnResolutionBaseDesign, 64}, {kVnResolutionBaseVariant1, 64},
                   {kVnResolutionBaseVariant2, 64}});
}
float creditsX() {
    return number({{kVnResolution1536x2048, 325}, {kVnResolutionBaseDesign, 346}, {kVnResolutionBaseVariant1, 300},
                   {kVnResolutionBaseVariant2, 335}});
}
float betX() {
    return number({{kVnResolution1536x2048, 660}, {kVnResolutionBaseDesign, 740}, {kVnResolutionBaseVariant1, 616},
                   {kVnResolutionBaseVariant2, 714}});
}
float winX() {
    return number({{kVnResolution1536x2048, 970}, {kVnResolutionBaseDesign, 1109}, {kVnResolutionBaseVariant1, 903},
                   {kVnResolutionBaseVariant2, 1056}});
}

// `text` only gets the label made; the value on view is `shown`, set before the label is returned.
// The coins label, created with "10000", thus opens with the profile's coins, or 0 without a user.
// The caller attaches the label and must allow for null.
CCAnimateLabel* numberLabel(const char* text, const char* frames, float x, float y, float perfectWidth, double shown) {
    CCAnimateLabel* label = CCAnimateLabel::create(text, frames, kDigitsTexture);
    if (!label) return nullptr;
    label->setLabelFormat(LabelFormatInteger);
    label->setPosition(x, y);
    label->setCharacterOffset({-2, 0});
    label->setPerfectWidth(perfectWidth);
    label->updateLabelNumber(0, shown, false);
    return label;
}

// A bet button: its disabled face carries the round veil.
engine::MenuItemSprite* betButton(const char* normal, const char* selected, engine::Ref* target,
                                  engine::SEL_MenuHandler selector) {
    engine::Sprite* up = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* down = engine::Sprite::createWithSpriteFrameName(selected);
    // The normal picture is created a second time because the veil becomes a child of this sprite;
    // on a shared one it would cover the enabled face too.
    engine::Sprite* off = engine::Sprite::createWithSpriteFrameName(normal);
    if (!up || !down || !off) return nullptr;
    if (engine::Sprite* veil = engine::Sprite::createWithSpriteFrameName("GameLayer/shadow_long.png")) {
        veil->setPosition(off->getContentSize().width / 2, off->getContentSize().height / 2);
        off->addChild(veil);
    }
    return engine::MenuItemSprite::create(up, down, off, target, selector);
}

}  // namespace

GameBottomHubLayer* GameBottomHubLayer::create() {
    auto* layer = new GameBottomHubLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// The background comes first, because its size places the side buttons and it is the parent of the
// menu, captions and numbers. Without it init fails; a missing button, caption or label is only
// skipped and its pointer stays null, which is why the later methods test those pointers.
bool GameBottomHubLayer::init() {
    if (!engine::Layer::init()) return false;
    const vantorel::VnResolutionHelper* resolution = vantorel::VnResolutionHelper::sharedResolutionHelper();
    hubBackground_ = engine::Sprite::createWithSpriteFrameName(resolution->getFitResolutionFileName("GameLayer/bg_hub"));
    // Falls back to the plain frame when there is none for the current resolution.
    if (!hubBackground_) hubBackground_ = engine::Sprite::createWithSpriteFrameName("GameLayer/bg_hub.png");
    if (!hubBackground_) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Anchored at the middle of its lower edge, so y is the height of that edge: the base design's
    // -4 puts it 4 units below the layer's origin.
    hubBackground_->setAnchorPoint({0.5f, 0});
    hubBackground_->setPosition(
        win.width / 2, number({{kVnResolution1536x2048, 10}, {kVnResolutionBaseDesign, -4}, {kVnResolutionBaseVariant1, 0}}));
    addChild(hubBackground_);
    const float w = hubBackground_->getContentSize().width;
    const float h = hubBackground_->getContentSize().height;

    menu_ = engine::Menu::create();
    // With the menu at the background's origin, button positions are in the same space as the
    // captions and numbers.
    menu_->setPosition(0, 0);
    hubBackground_->addChild(menu_);

    // The buy button, or on the smallest phone the menu button in its place.
    const engine::Point buyAt =
        point({{kVnResolution1536x2048, {85, 5}}, {kVnResolutionBaseDesign, {80, 7}}, {kVnResolutionBaseVariant2, {91, 5}}});
    if (game_layout::isSmallPhone()) {
        buyItem_ = game_faces::menuButton(nullptr, nullptr);
    } else {
        const float k = number({{kVnResolution1536x2048, -2}, {kVnResolutionBaseDesign, -1}});
        buyItem_ = game_faces::captionedButton("GameLayer/btn_green_nor.png", "GameLayer/btn_green_dow.png",
                                               "GameLayer/str_buy.png", nullptr, nullptr, {0, k});
    }
    if (buyItem_) {
        buyItem_->setPosition(buyAt.x, h / 2 + buyAt.y);
        menu_->addChild(buyItem_);
    }
    doubleItem_ = game_faces::captionedButton("GameLayer/btn_blue_nor.png", "GameLayer/btn_blue_dow.png",
                                              "GameLayer/str_x2.png", nullptr, nullptr);
    if (doubleItem_) {
        const engine::Point at = point(
            {{kVnResolution1536x2048, {88, 5}}, {kVnResolutionBaseDesign, {85, 7}}, {kVnResolutionBaseVariant2, {87, 5}}});
        // x is measured back from the right edge: on a 2000 wide background an inset of 85 gives
        // 1915. y is an offset from mid-height.
        doubleItem_->setPosition(w - at.x, h / 2 + at.y);
        menu_->addChild(doubleItem_);
    }

    // Captions and numbers.
    const float capY = captionY(), numY = numberY();
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("GameLayer/icon_gold.png");
    engine::Sprite* credits = engine::Sprite::createWithSpriteFrameName("GameLayer/str_credits.png");
    if (CCGridNode* row = CCGridNode::create(0, coin, credits)) {
        row->setAnchorPoint({0.5f, 0.5f});
        row->setPosition(creditsX(), capY);
        hubBackground_->addChild(row);
    }
    if (engine::Sprite* bet = engine::Sprite::createWithSpriteFrameName("GameLayer/str_bet.png")) {
        bet->setPosition(betX(), capY);
        hubBackground_->addChild(bet);
    }
    if (engine::Sprite* won = engine::Sprite::createWithSpriteFrameName("GameLayer/str_win.png")) {
        won->setPosition(winX(), capY);
        hubBackground_->addChild(won);
    }
    GameUser* player = user();
    coinsLabel_ = numberLabel("10000", "GameLayer/NumGold/", creditsX(), numY,
                              number({{kVnResolution1536x2048, 315}, {kVnResolutionBaseDesign, 350},
                                      {kVnResolutionBaseVariant1, 270}, {kVnResolutionBaseVariant2, 340}}),
                              player ? player->getCoinsCount() : 0);
    betLabel_ = numberLabel("0", "GameLayer/NumGold/", betX(), numY,
                            number({{kVnResolution1536x2048, 180}, {kVnResolutionBaseDesign, 215},
                                    {kVnResolutionBaseVariant1, 190}, {kVnResolutionBaseVariant2, 225}}),
                            player ? player->getTotalBetCount() : 0);
    winLabel_ = numberLabel("0", "GameLayer/NumWin/", winX(), numY,
                            number({{kVnResolution1536x2048, 247}, {kVnResolutionBaseDesign, 290},
                                    {kVnResolutionBaseVariant1, 215}, {kVnResolutionBaseVariant2, 270}}),
                            0);
    for (CCAnimateLabel* label : {coinsLabel_, betLabel_, winLabel_})
        if (label) hubBackground_->addChild(label);

    // The handler names mislead: onPlusCallback belongs to the minus button and lowers the bet,
    // and onAddCallback to the plus button and raises it.
    minusItem_ = betButton("GameLayer/btn_-_nor.png", "GameLayer/btn_-_dow.png", this,
                           menu_selector(GameBottomHubLayer::onPlusCallback));
    plusItem_ = betButton("GameLayer/btn_+_nor.png", "GameLayer/btn_+_dow.png", this,
                          menu_selector(GameBottomHubLayer::onAddCallback));
    if (minusItem_) {
        minusItem_->setPosition(number({{kVnResolution1536x2048, 525}, {kVnResolutionBaseDesign, 585},
                                        {kVnResolutionBaseVariant1, 480}, {kVnResolutionBaseVariant2, 554}}),
                                numY);
        menu_->addChild(minusItem_);
    }
    if (plusItem_) {
        plusItem_->setPosition(number({{kVnResolution1536x2048, 795}, {kVnResolutionBaseDesign, 898},
                                       {kVnResolutionBaseVariant1, 746}, {kVnResolutionBaseVariant2, 870}}),
                               numY);
        menu_->addChild(plusItem_);
    }
    setContentSize({win.width, h});
    // Has to follow the adding of the buttons, since it walks the menu's children. It also
    // switches the double button on, so the call that turns that one off must come second.
    setEnable(true);
    setDoubelEnable(false);
    return true;
}

void GameBottomHubLayer::onEnter() {
    engine::Layer::onEnter();
    // The callback holds a bare this, so onExit has to take the observer off again under the same
    // name.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { coinsChanged(object); }, kNotificationUpdateCoins);
}

void GameBottomHubLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kNotificationUpdateCoins);
    engine::Layer::onExit();
}

void GameBottomHubLayer::coinsChanged(engine::Ref*) { updateCoinsNumber(); }

// Closes a spin. The flag is cleared before the user check, so the bet buttons work again even
// when there is no profile to read.
void GameBottomHubLayer::updateHubNumber() {
    spinning_ = false;
    GameUser* player = user();
    if (!player) return;
    if (winLabel_) winLabel_->updateLabelNumber(player->getWinCount(), true);
    if (coinsLabel_) coinsLabel_->updateLabelNumber(player->getCoinsCount(), true);
    if (betLabel_) betLabel_->updateLabelNumber(0, player->getTotalBetCount(), false);
}

void GameBottomHubLayer::updateCoinsNumber() {
    if (coinsLabel_ && user()) coinsLabel_->updateLabelNumber(user()->getCoinsCount(), true);
}

// Refreshes the win alone and leaves spinning_ as it is, so calling it during a spin does not
// unlock the bet buttons.
void GameBottomHubLayer::updataRewardNumber() {
    if (winLabel_ && user()) winLabel_->updateLabelNumber(user()->getWinCount(), true);
}

void GameBottomHubLayer::spin() {
    spinning_ = true;
    GameUser* player = user();
    if (player) {
        // A free-spin series keeps its running win on view, and any other spin starts from 0.
        // Either condition is enough: with a win of 500, a count of 3 keeps 500, and so does a
        // count of 0 with the final flag set; a count of 0 without the flag shows 0.
        const bool series = player->getFreeSpinCount() > 0 || player->getFinalFreeSpin();
        if (winLabel_) winLabel_->updateLabelNumber(series ? player->getWinCount() : 0, true);
        if (coinsLabel_) coinsLabel_->updateLabelNumber(player->getCoinsCount(), true);
    }
    // The bet panel goes at once, even if its 3 s are not over.
    removeAjustAlert();
}

// Not a plain query: it moves the profile's bet one step and returns the total that results, so
// each call changes the bet. Any limit at either end is left to addBet and reduceBet. Without a
// user it returns 0.
int GameBottomHubLayer::getNextBet(bool up) {
    GameUser* player = user();
    if (!player) return 0;
    if (up)
        player->addBet();
    else
        player->reduceBet();
    return player->getTotalBetCount();
}

void GameBottomHubLayer::removeAjustAlert() {
    if (!ajustBetAlert_) return;
    ajustBetAlert_->removeFromParentAndCleanup(true);
    // Clearing the pointer lets the next call return early instead of removing the same panel
    // twice.
    ajustBetAlert_ = nullptr;
}

void GameBottomHubLayer::showAjustAlert() {
    // The old panel goes first, so the bar has one at most. It cannot be reused, because its
    // number was fixed when it was built.
    removeAjustAlert();
    ajustBetAlert_ = AjustBetAlert::create();
    if (!ajustBetAlert_) return;
    ajustBetAlert_->setShowShadowLayer(false, nullptr);
    ajustBetAlert_->showInNode(this, true);
}

// Switches the menu's items together, the double button included, so a caller that wants that one
// in another state must call setDoubelEnable afterwards.
void GameBottomHubLayer::setEnable(bool enabled) {
    GameUser* player = user();
    const bool freeSpins = player && player->getFreeSpinCount() > 0;
    for (engine::Node* child : menu_->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item) continue;
        // Reads as (no free spins, or the buy button) ? enabled : false. During free spins
        // setEnable(true) therefore turns on the buy button alone, and setEnable(false) turns
        // everything off as usual.
        item->setEnabled(!freeSpins || item == buyItem_ ? enabled : false);
    }
}

// Does not look at free spins, unlike setEnable; for this button the later of the two calls
// decides.
void GameBottomHubLayer::setDoubelEnable(bool enabled) {
    if (doubleItem_) doubleItem_->setEnabled(enabled);
}

// Stores the pair changeBet reports to, with this layer as the argument. Until both are set a bet
// change still happens, but nobody is told.
void GameBottomHubLayer::setTarget(engine::Ref* target, engine::SEL_CallFuncO selector) {
    betTarget_ = target;
    betSelector_ = selector;
}

// On the smallest phone buyItem_ is the menu button, so the target given here then receives the
// menu presses.
void GameBottomHubLayer::setBuyTarget(engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (buyItem_) buyItem_->setTarget(target, selector);
}

void GameBottomHubLayer::setDoubleTarget(engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (doubleItem_) doubleItem_->setTarget(target, selector);
}

void GameBottomHubLayer::onPlusCallback(engine::Ref*) { changeBet(false); }

void GameBottomHubLayer::onAddCallback(engine::Ref*) { changeBet(true); }

// Carries out one bet step for both buttons: the profile first, then the number, the panel, the
// double button and last the target, so the panel and the target already meet the new bet.
void GameBottomHubLayer::changeBet(bool up) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    // The click is heard even when the change is refused. Returning before getNextBet leaves the
    // profile's bet alone while a spin is running.
    if (spinning_ || !betLabel_) return;
    betLabel_->updateLabelNumber(0, getNextBet(up), false);
    showAjustAlert();
    // Done before the target is called, so a target that enables the double button again has the
    // last word.
    setDoubelEnable(false);
    if (betTarget_ && betSelector_) (betTarget_->*betSelector_)(this);
}
