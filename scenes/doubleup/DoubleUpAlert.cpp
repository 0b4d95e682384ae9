/*
 * Runs a gamble on the player's win, in rounds that pass from one timer or action to the next.
 * showActionDone() deals the first card, whose landing enables the buttons; a bet in doubleUp()
 * has GameUser draw a suit, turns the card and, when it has turned, either files it in the history
 * and deals again or opens the loss screen, which answers through alertFailAndQuit() or
 * alertFailButContinue(). The amounts stay in GameUser and updateLabel() copies them to the
 * labels. resolving_ bars a new bet or a claim during a round, and the ways out all end in
 * finish().
 */
#include "scenes/doubleup/DoubleUpAlert.h"

#include <cstdio>
#include <string>

#include "config/LocalizedNames.h"
#include "config/VnLocalizedString.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Value.h"
#include "engine/scene/Sprite.h"
#include "kit/VnUmengHelper.h"
#include "model/data/GameUser.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/doubleup/DoubleUpFailAlert.h"
#include "scenes/doubleup/DoubleUpLayout.h"
#include "store/IAPHelper.h"
#include "store/screens/StoreAlert.h"
#include "ui/menu/CCMenuItemSpriteExt.h"

namespace {
constexpr int kContentZ = 1;
// Above the deck, whose cards take z 6 down to 0, so a dealt card slides over the deck and not
// behind it.
constexpr int kMiddleCardZ = 10;
constexpr int kDeckCards = 7;
constexpr float kSmallCard = 0.66f;
constexpr const char* kDealKey = "DoubleUpAlert.deal";
constexpr const char* kResolveKey = "DoubleUpAlert.resolve";
constexpr const char* kAutoClaimKey = "DoubleUpAlert.autoClaim";

std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, "Text/GameText.plist")->getCString();
}

GameUser* player() { return GameUser::currentUser(); }

bool isColour(CardType guess) { return guess == kCardTypeRed || guess == kCardTypeBlack; }

// A colour wins on either of its two suits, a suit only on itself: a drawn club wins for black and
// for club and loses for red and for spade.
bool guessWins(CardType guess, unsigned drawn) {
    if (guess == kCardTypeRed) return drawn == kCardTypeHeart || drawn == kCardTypeDiamond;
    if (guess == kCardTypeBlack) return drawn == kCardTypeClub || drawn == kCardTypeSpade;
    return unsigned(guess) == drawn;
}

// A button face: a frame with another frame (a caption or an icon) centred on it.
engine::Sprite* face(const std::string& frame, const std::string& content) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    if (engine::Sprite* on = engine::Sprite::createWithSpriteFrameName(content)) {
        const engine::Size size = sprite->getContentSize();
        on->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(on);
    }
    return sprite;
}

CCAnimateLabel* numberLabel(const char* digits, float width) {
    CCAnimateLabel* label = CCAnimateLabel::create("0", digits, DoubleUpAlert::kTexture);
    label->setLabelFormat(LabelFormatInteger);
    if (width > 0) label->setPerfectWidth(width);
    return label;
}
}  // namespace

DoubleUpAlert* DoubleUpAlert::create() {
    engine::NodeRGBA* background = createMirroredBackground(kBackground);
    if (!background) return nullptr;
    auto* alert = new DoubleUpAlert();
    // Both arrays must exist before the view is built, because createView() adds to them.
    alert->historyCards_ = engine::Array::create();
    alert->menuItems_ = engine::Array::create();
    return buildAlert(alert, background);
}

DoubleUpAlert::~DoubleUpAlert() = default;

bool DoubleUpAlert::load() {
    loadTextureForKey(kAtlas);
    return true;
}

void DoubleUpAlert::unload() {
    unloadTextureForKey(kAtlas);
    unloadTextureForKey("GameLayer/BgDoubleUp");
}

// Finds the button by its place in menuItems_, so the order in which createView() adds the gem
// button, the claim button and the bets must not change without this switch. Null for a guess that
// has no button, and also while the items have not been added yet.
engine::MenuItem* DoubleUpAlert::getBetButton(CardType guess) const {
    // Order of menuItems_: gem, claim, red, black, spade, heart, club, diamond.
    int index = -1;
    switch (guess) {
        case kCardTypeRed: index = 2; break;
        case kCardTypeBlack: index = 3; break;
        case kCardTypeSpade: index = 4; break;
        case kCardTypeHeart: index = 5; break;
        case kCardTypeClub: index = 6; break;
        case kCardTypeDiamond: index = 7; break;
    }
    if (index < 0 || std::size_t(index) >= menuItems_->count()) return nullptr;
    return static_cast<engine::MenuItem*>(menuItems_->objectAtIndex(std::size_t(index)));
}

bool DoubleUpAlert::createView() {
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeFlash);
    setShowTimeCount(0.4f);
    setPlayEffect(false);
    setTouchPriority(kAlertMenuTouchPriority);
    const engine::Size size = getBackgroundNode()->getContentSize();
    const float cx = size.width / 2, w = size.width;
    engine::Menu* menu = getMenu();

    // The win at stake.
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/bg_coins.png");
    if (!panel) return false;
    panel->setPosition(doubleup_layout::winPanel());
    addChild(panel, kContentZ);
    // The layout gives the heights inside the panel as offsets from its middle, while children are
    // placed from its lower left corner. On a panel 100 high an offset of 3 becomes y 53.
    const float middle = panel->getContentSize().height / 2;
    if (engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/icon_coins.png")) {
        const engine::Point at = doubleup_layout::winPanelCoins();
        coins->setPosition(at.x, middle + at.y);
        panel->addChild(coins);
    }
    winLabel_ = numberLabel("DoubleUpAlert/NumGold/", doubleup_layout::winLabelWidth());
    const engine::Point winAt = doubleup_layout::winPanelLabel();
    winLabel_->setPosition(winAt.x, middle + winAt.y);
    panel->addChild(winLabel_);

    // The gem button: the plate with its plus, a gem and the player's gems.
    auto gemFace = [](const char* plus) -> engine::Sprite* {
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/bg_diamond.png");
        if (!plate) return nullptr;
        const engine::Size size = plate->getContentSize();
        const float x = doubleup_layout::gemPlusX();
        if (engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(plus)) {
            button->setAnchorPoint({1, 0.5f});
            button->setPosition(x, size.height / 2);
            plate->addChild(button);
        }
        if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/icon_exp.png")) {
            gem->setAnchorPoint({0, 0.5f});
            gem->setPosition(size.width - x, size.height / 2);
            plate->addChild(gem);
        }
        return plate;
    };
    engine::Sprite* gemNormal = gemFace("DoubleUpAlert/btn_diamond_nor.png");
    engine::Sprite* gemPressed = gemFace("DoubleUpAlert/btn_diamond_dow.png");
    if (!gemNormal || !gemPressed) return false;
    CCMenuItemSpriteExt* gems =
        CCMenuItemSpriteExt::create(gemNormal, gemPressed, this, menu_selector(DoubleUpAlert::onGemCallback));
    gems->setPosition(doubleup_layout::gemButton());
    gemsLabel_ = numberLabel("DoubleUpAlert/NumDiamond/", 200);
    gemsLabel_->setPosition(gems->getContentSize().width / 2, gems->getContentSize().height / 2);
    gems->addChild(gemsLabel_);
    menu->addChild(gems);
    menuItems_->addObject(gems);

    const std::string claimCaption = vantorel::getLocalizedTextureName("DoubleUpAlert/str_claim", 0);
    engine::Sprite* claimNormal = face("DoubleUpAlert/btn_claim_nor.png", claimCaption);
    engine::Sprite* claimPressed = face("DoubleUpAlert/btn_claim_dow.png", claimCaption);
    if (!claimNormal || !claimPressed) return false;
    CCMenuItemSpriteExt* claim =
        CCMenuItemSpriteExt::create(claimNormal, claimPressed, this, menu_selector(DoubleUpAlert::onClaimCallback));
    claim->setPosition(doubleup_layout::claimButton());
    menu->addChild(claim);
    menuItems_->addObject(claim);

    // The six bets: colours on the long buttons, suits on the short ones.
    struct Bet {
        CardType guess;
        const char* button;
        std::string content;
        engine::Point at;
    };
    // Black, club and diamond have no x of their own: they mirror red, heart and spade about the
    // middle. With a width of 1000 and red at x 250, black lands at 750.
    const engine::Point red = doubleup_layout::redButton();
    const float suitY = doubleup_layout::suitButtonsY();
    const float spadeX = doubleup_layout::spadeX(), heartX = doubleup_layout::heartX();
    const Bet bets[] = {
        {kCardTypeRed, "DoubleUpAlert/btn_redlong", vantorel::getLocalizedTextureName("DoubleUpAlert/str_red", 0), red},
        {kCardTypeBlack, "DoubleUpAlert/btn_blacklong", vantorel::getLocalizedTextureName("DoubleUpAlert/str_black", 0),
         {w - red.x, red.y}},
        {kCardTypeSpade, "DoubleUpAlert/btn_blackshort", "DoubleUpAlert/icon_spade.png", {spadeX, suitY}},
        {kCardTypeHeart, "DoubleUpAlert/btn_redshort", "DoubleUpAlert/icon_heart.png", {heartX, suitY}},
        {kCardTypeClub, "DoubleUpAlert/btn_blackshort", "DoubleUpAlert/icon_club.png", {w - heartX, suitY}},
        {kCardTypeDiamond, "DoubleUpAlert/btn_redshort", "DoubleUpAlert/icon_diamond.png", {w - spadeX, suitY}},
    };
    for (const Bet& bet : bets) {
        engine::Sprite* normal = face(std::string(bet.button) + "_nor.png", bet.content);
        engine::Sprite* pressed = face(std::string(bet.button) + "_dow.png", bet.content);
        if (!normal || !pressed) return false;
        CCMenuItemSpriteExt* item = CCMenuItemSpriteExt::create(normal, pressed);
        // Copied so that the callback holds the guess itself: bets is gone once createView()
        // returns.
        const CardType guess = bet.guess;
        item->setCallback([this, guess](engine::Ref*) {
            playEffect(SoundEffectButton);
            doubleUp(guess);
        });
        item->setPosition(bet.at);
        menu->addChild(item);
        menuItems_->addObject(item);
    }

    // The deck, its cards fanned down to the right.
    const engine::Point deck = doubleup_layout::deck();
    // Card 0 lies on top, at the very point where dealt cards start; card 6 lies 30 to the right,
    // 12 down and at z 0. The 6 below is kDeckCards less one and must follow it.
    for (int i = 0; i < kDeckCards; ++i) {
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("DoubleUpAlert/bg_poker.png")) {
            back->setScale(kSmallCard);
            back->setPosition(deck.x + 5.0f * float(i), deck.y - 2.0f * float(i));
            addChild(back, 6 - i);
        }
    }

    // The last five draws, the newest leftmost.
    GameUser* user = player();
    engine::Array* record = user ? user->getCardRecord() : nullptr;
    if (record && record->count() > 4) {
        const engine::Point oldest = doubleup_layout::oldestHistoryCard();
        const float step = doubleup_layout::historyStep();
        // Entry 0 is the oldest and lies rightmost, each later one a step further left.
        // historyCards_ keeps this order, and overturnCardDone() relies on it to find the card to
        // drop.
        for (std::size_t i = 0; i < kHistoryCards; ++i) {
            engine::Ref* entry = record->objectAtIndex(i);
            auto* number = dynamic_cast<engine::Integer*>(entry);
            const int suit = number ? number->getValue() : kCardTypeClub;
            CardNode* card = CardNode::createWithType(CardType(suit), true);
            if (!card) return false;
            card->setScale(kSmallCard);
            card->setPosition(oldest.x - step * float(i), oldest.y);
            addChild(card, kContentZ);
            historyCards_->addObject(card);
        }
    }

    // The gem and claim buttons are switched off too; they come on when the first card lands in
    // addANewMiddleCard().
    setButtonsEnabled(false);

    // What each bet pays.
    const engine::Point offset = doubleup_layout::payoutCharacterOffset();
    const float payoutWidth = doubleup_layout::payoutLabelWidth();
    struct Payout {
        const char* title;
        float titleY, labelY;
        CCAnimateLabel** label;
    };
    const Payout payouts[] = {
        {"DoubleUpAlert/str_x2", doubleup_layout::doubleTitleY(), doubleup_layout::doubleLabelY(), &doubleLabel_},
        {"DoubleUpAlert/str_x4", doubleup_layout::quadrupleTitleY(), doubleup_layout::quadrupleLabelY(), &quadrupleLabel_},
    };
    for (const Payout& payout : payouts) {
        if (engine::Sprite* title =
                engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName(payout.title, 0))) {
            title->setPosition(cx, payout.titleY);
            addChild(title, kContentZ);
        }
        CCAnimateLabel* label = numberLabel("DoubleUpAlert/NumReward/", payoutWidth);
        label->setCharacterOffset(offset);
        label->setPosition(cx, payout.labelY);
        addChild(label, kContentZ);
        *payout.label = label;
    }

    tipLabel_ = vantorel::VnLabelBMFont::create(localized("DoubleUpLayer.tipInfo_1"), "Font/GameTip.fnt");
    if (tipLabel_) {
        tipLabel_->setPosition(cx, doubleup_layout::tipY());
        addChild(tipLabel_, kContentZ);
    }
    // Last, because updateLabel() writes to all four number labels without testing them.
    updateLabel(false);
    return true;
}

void DoubleUpAlert::onEnter() {
    CCAlertBase::onEnter();
    // Paired with onExit(), so a purchase is heard only while the alert is in a running scene;
    // updateLabel() then counts to the new amounts.
    addNotification(callfuncO_selector(DoubleUpAlert::updateLabelOnPurchase), kNotificationDidPurchaseProduct);
}

void DoubleUpAlert::onEnterTransitionDidFinish() {
    CCAlertBase::onEnterTransitionDidFinish();
    updateLabel(false);
}

void DoubleUpAlert::onExit() {
    removeNotification(kNotificationDidPurchaseProduct);
    CCAlertBase::onExit();
}

void DoubleUpAlert::updateLabelOnPurchase(engine::Ref*) { updateLabel(true); }

void DoubleUpAlert::updateLabel(bool animated) {
    GameUser* user = player();
    if (!user) return;
    // Held as a double so that four times a large win cannot overflow an int: 600,000,000 times 4
    // is 2,400,000,000, above the int limit of 2,147,483,647.
    const double win = user->getWinCount();
    gemsLabel_->updateLabelNumber(user->getGemsCount(), animated);
    winLabel_->updateLabelNumber(win, animated);
    doubleLabel_->updateLabelNumber(win * 2, true);
    quadrupleLabel_->updateLabelNumber(win * 4, true);
}

void DoubleUpAlert::showActionDone() {
    CCAlertBase::showActionDone();
    scheduleOnce([this](float) { addANewMiddleCard(); }, kDealKey, 0.1f);
}

void DoubleUpAlert::setButtonsEnabled(bool enabled) {
    for (engine::Ref* item : *menuItems_) static_cast<engine::MenuItem*>(item)->setEnabled(enabled);
}

void DoubleUpAlert::addANewMiddleCard() {
    // The club says nothing about the coming draw: the card lies face down, and doubleUp() puts
    // the drawn suit on it before turning it over.
    CardNode* card = CardNode::createWithType(kCardTypeClub, false);
    if (!card) return;
    middleCard_ = card;
    card->setScale(kSmallCard);
    card->setPosition(doubleup_layout::deck());
    addChild(card, kMiddleCardZ);
    card->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::Spawn::create(engine::MoveTo::create(kDealSeconds, doubleup_layout::middleCard()),
                                                          engine::ScaleTo::create(kDealSeconds, 1.0f))),
        engine::CallFunc::create([this] {
            // When the last chance has been won this card still arrives, but the buttons stay off
            // and the automatic claim takes over. A gamble that ended while the card was moving is
            // not reopened either.
            if (chancesLeft_ > 0 && !finished_) setButtonsEnabled(lastDrawWon_);
        })));
}

void DoubleUpAlert::showTip(const char* key, int chances) {
    if (!tipLabel_) return;
    char text[512];
    std::snprintf(text, sizeof text, localized(key).c_str(), chances);
    tipLabel_->setString(text);
}

void DoubleUpAlert::doubleUp(CardType guess) {
    // Chances first: a press with none left must not take a stake.
    if (chancesLeft_ <= 0 || resolving_ || finished_ || !middleCard_) return;
    GameUser* user = player();
    if (!user) return;
    const unsigned drawn = user->doubleUp(guess);
    // 0 means that no draw took place, so the round has not begun and the buttons stay as they
    // are.
    if (drawn == 0) return;
    resolving_ = true;
    lastDrawWon_ = guessWins(guess, drawn);
    // Multiplied on a loss as well, because alertFailButContinue() can still turn that loss into a
    // win; a gamble that ends lost is reported with 0 instead. Red followed by a spade makes 2 * 4
    // = 8 times.
    multiplier_ *= isColour(guess) ? 2 : 4;
    // Only a draw that is won uses up a chance; a loss takes none, even when the player continues
    // after it.
    if (lastDrawWon_ && chancesLeft_ > 0) --chancesLeft_;
    showTip("DoubleUpLayer.tipInfo_2", chancesLeft_);
    setButtonsEnabled(false);
    CardNode* card = middleCard_;
    card->resetType(CardType(drawn));
    card->overturn();
    user->setDiamondCostCountInDoubleUp(0);

    // Keeps the card alive until the timers have used it.
    engine::RefPtr<CardNode> played(card);
    // Fires when the turn is over, after 2 * 0.2 = 0.4 s, so that neither the sound nor the win
    // label falling to 0 comes before the face has fully turned.
    scheduleOnce(
        [this, played](float) {
            if (lastDrawWon_) {
                playEffect(SoundEffectDoubleRewardGood);
                scheduleOnce([this, played](float) { overturnCardDone(played); }, kResolveKey, kWinPause);
            } else {
                winLabel_->updateLabelNumber(0, true);
                playEffect(SoundEffectDoubleRewardBad);
                // Kept for alertFailButContinue(), which files it after all; until then it also
                // makes keyBackClicked() do nothing.
                lostCard_ = played;
                scheduleOnce([this](float) { showFailAlert(); }, kResolveKey, kLossPause);
            }
        },
        kResolveKey, 2 * CardNode::kTurnSeconds);
}

void DoubleUpAlert::overturnCardDone(CardNode* card) {
    resolving_ = false;
    if (lastDrawWon_) showTip("DoubleUpLayer.tipInfo_2", chancesLeft_);
    const float step = doubleup_layout::historyStep();
    const engine::Point oldest = doubleup_layout::oldestHistoryCard();
    engine::Point target(oldest.x - step * float(historyCards_->count()), oldest.y);
    if (historyCards_->count() > 4) {
        // With a full row the new card takes the leftmost place, read before the others start to
        // move right.
        target = static_cast<CardNode*>(historyCards_->objectAtIndex(4))->getPosition();
        auto* gone = static_cast<CardNode*>(historyCards_->objectAtIndex(0));
        // The oldest card waits while its neighbour slides into its place, then leaves the scene;
        // it is dropped from the array at once so that it does not move with the rest.
        gone->runAction(engine::Sequence::create(engine::DelayTime::create(kDealSeconds), engine::RemoveSelf::create()));
        historyCards_->removeObjectAtIndex(0);
        for (engine::Ref* item : *historyCards_)
            static_cast<CardNode*>(item)->runAction(engine::MoveBy::create(kDealSeconds, {step, 0}));
    }
    // Added after the loop, or the new card would get the shift to the right as well.
    historyCards_->addObject(card);
    card->setZOrder(kContentZ);
    card->runAction(engine::EaseSineOut::create(
        engine::Spawn::create(engine::MoveTo::create(kDealSeconds, target), engine::ScaleTo::create(kDealSeconds, kSmallCard))));
    // Cleared before the next deal, so if no new card can be made doubleUp() finds none and takes
    // no stake.
    if (middleCard_ == card) middleCard_ = nullptr;
    addANewMiddleCard();
    // Works only because resolving_ was cleared above: onClaimCallback() refuses while a round is
    // open.
    if (lastDrawWon_ && chancesLeft_ == 0)
        scheduleOnce([this](float) { onClaimCallback(nullptr); }, kAutoClaimKey, kAutoClaimDelay);
    updateLabel(true);
}

void DoubleUpAlert::showFailAlert() {
    DoubleUpFailAlert* fail = DoubleUpFailAlert::create();
    if (!fail) {
        // Without the loss screen the loss simply stands: the gamble ends as a give-up.
        if (GameUser* user = player()) user->setWinCount(0);
        alertFailAndQuit(nullptr);
        return;
    }
    fail->setLastKeypadDelegate(this);
    fail->setAlertDelegate(this);
    fail->setFailAlertDelegate(this);
    fail->showInNode(this, true);
}

void DoubleUpAlert::alertFailAndQuit(CCAlertBase*) {
    lostCard_ = nullptr;
    resolving_ = false;
    umengEvent(false);
    finish();
}

void DoubleUpAlert::alertFailButContinue(CCAlertBase*) {
    // From here the loss counts as a win: the next card's landing enables the buttons from this
    // flag, and the tip is shown again.
    lastDrawWon_ = true;
    updateLabel(true);
    // resolving_ stays set through the pause, so clearing lostCard_ here does not let the back key
    // claim the win before the card is filed.
    engine::RefPtr<CardNode> card = lostCard_;
    lostCard_ = nullptr;
    scheduleOnce(
        [this, card](float) {
            if (card) overturnCardDone(card);
        },
        kResolveKey, kWinPause);
}

void DoubleUpAlert::keyBackClicked() {
    // A card on its way to being won or lost is not claimed from under the player.
    if (resolving_ || lostCard_) return;
    onClaimCallback(nullptr);
}

// Serves the button, the back key and the timer after the last win. With chances left the gamble
// ends at once; with none left the settlement alert comes first, and settlement_ then blocks a
// second claim.
void DoubleUpAlert::onClaimCallback(engine::Ref*) {
    if (finished_ || resolving_ || settlement_) return;
    if (chancesLeft_ > 0) {
        playEffect(SoundEffectButton);
        umengEvent(true);
        finish();
        return;
    }
    // Five wins: the settlement alert shows the win, and its dismissal ends the gamble.
    GameUser* user = player();
    settlement_ = WinningSettlementAlert::create();
    if (!settlement_) {
        umengEvent(true);
        finish();
        return;
    }
    setButtonsEnabled(false);
    settlement_->setWinningCount(user ? user->getWinCount() : 0);
    settlement_->setLastKeypadDelegate(this);
    settlement_->setAlertDelegate(this);
    settlement_->showInNode(this, true);
}

void DoubleUpAlert::alertDidDismiss(CCAlertBase* alert) {
    // The store and the loss screen report here too; only the settlement ends the gamble.
    if (!alert || alert != settlement_.get()) return;
    umengEvent(true);
    finish();
}

// Opens the store over the gamble, which carries on when the store closes, because
// alertDidDismiss() ignores it. A purchase reaches the labels through the notification added in
// onEnter().
void DoubleUpAlert::onGemCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    StoreAlert* store = StoreAlert::create(StoreAlertTabTypeGems);
    if (!store) return;
    store->setLastKeypadDelegate(this);
    store->setAlertDelegate(this);
    store->showInNode(this, true);
}

// The turn number is the count of chances used up, that is, of draws won: with 5 chances and 3
// left it sends End_Turn_2. A lost gamble sends End_Mult_0 whatever multiplier_ has reached.
void DoubleUpAlert::umengEvent(bool success) {
    char turns[32], mult[32];
    std::snprintf(turns, sizeof turns, "End_Turn_%d", kChances - chancesLeft_);
    std::snprintf(mult, sizeof mult, "End_Mult_%d", success ? multiplier_ : 0);
    vantorel::VnUmengHelper::event("Double_Up", {{"End_Turn", turns}, {"End_Mult", mult}});
}

void DoubleUpAlert::finish() {
    if (finished_) return;
    // Set before dismiss(), so a timer or callback that still arrives finds the gamble closed: no
    // further bet, claim or second dismissal.
    finished_ = true;
    setButtonsEnabled(false);
    dismiss(true);
}
