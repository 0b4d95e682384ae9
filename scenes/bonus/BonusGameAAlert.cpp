/*
 * Plays a pick-a-jar game in which the BonusA model decides the results and the view only shows
 * them. createView builds the jars, the hidden diamond slots and the payout labels; a tapped jar
 * then calls jarWillActive, which takes the next diamond from the model and flies a sprite to that
 * colour's row. Once the model reports the game over, a timed chain leads through
 * playEndAnimation, showAllDiamond and showResultAlert to the payment. bonus_ is the shared state:
 * while it is null, jars yield nothing.
 */
#include "scenes/bonus/BonusGameAAlert.h"

#include <algorithm>
#include <cmath>

#include "config/LocalizedNames.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Value.h"
#include "engine/scene/Sprite.h"
#include "model/rules/BonusHandler.h"
#include "scenes/bonus/BonusLayout.h"
#include "scenes/common/GameLayerServices.h"

namespace {
constexpr const char* kBackgroundAtlas = "SlotScene_0/slots_0/bg_bonus_0";
constexpr const char* kPiecesAtlas = "SlotScene_0/slots_0/BonusGame";
constexpr const char* kPiecesTexture = "SlotScene_0/slots_0/BonusGame.pvr.ccz";
constexpr const char* kBreakAnimation = "Animation/ChestBreak/ChestBreak.ExportJson";
constexpr const char* kBreakTexture = "Animation/ChestBreak/ChestBreak0.png";
constexpr int kSlotZ = 10;
constexpr int kFlyingZ = 1000;
constexpr float kMinFlight = 0.4f;  // seconds

// Both tables are indexed by diamond type minus 1, so their order must match types 1 to 4, as must
// slots_ and payLabels_.
const char* const kDiamondFrames[4] = {"BonusGame/diamond_blue.png", "BonusGame/diamond_red.png",
                                       "BonusGame/diamond_purple.png", "BonusGame/diamond_green.png"};
const char* const kDigitFolders[4] = {"BonusGame/NumBlue/", "BonusGame/NumRed/", "BonusGame/NumPurple/",
                                      "BonusGame/NumGreen/"};

// A pulse: up to `scale` in 0.25 s and back in 0.25 s.
engine::FiniteTimeAction* pulse(float scale) {
    return engine::Sequence::create(engine::ScaleTo::create(0.25f, scale), engine::ScaleTo::create(0.25f, 1.0f));
}
}  // namespace

BonusGameAAlert* BonusGameAAlert::create() {
    // The background sprite is made from a frame name, so its atlas must be loaded here already;
    // load() runs only later, inside prepare.
    CCLayerBoard::loadTextureForKey(kBackgroundAtlas);
    return prepare(new BonusGameAAlert(), engine::Sprite::createWithSpriteFrameName("bg_bonus_0.png"));
}

BonusGameAAlert::~BonusGameAAlert() = default;

bool BonusGameAAlert::load() {
    loadBonusPieces(kPiecesAtlas, kBreakAnimation);
    return true;
}

void BonusGameAAlert::unload() { unloadBonusPieces(kPiecesAtlas, kBackgroundAtlas, kBreakAnimation, kBreakTexture); }

bool BonusGameAAlert::createView() {
    // A second call must stop here: going on would draw a new plan and add a second set of jars.
    if (getLayerCreated()) return true;
    if (!createBonusView()) return false;

    jarMenu_ = engine::Menu::create();
    jarMenu_->setPosition(0, 0);
    jarMenu_->setHandlerPriority(getMenu()->getTouchPriority());
    addChild(jarMenu_);

    // The cast gives null when bonus 0 is absent or of another class; the view is still built,
    // with payouts of 0.
    auto* bonus = dynamic_cast<BonusA*>(BonusHandler::getInstance()->getBonus(0));
    if (bonus) bonus->randomBonus();  // the plan is fixed from here on
    bonus_ = bonus;

    // Two full rows of seven; above them, on the right, two rows of three; the pay table sits
    // at the upper left.
    const engine::Point origin = bonus_layout::jarOrigin();
    const float dx = bonus_layout::jarColumnStep(), dy = bonus_layout::jarRowStep();
    for (int i = 0; i < kJarCount; ++i) {
        Jar* jar = Jar::createJar();
        if (!jar) return false;
        // Jars 0 to 13 fill rows 0 and 1, jars 14 to 19 columns 4 to 6 of rows 2 and 3. Jar 9
        // lands in column 2, row 1; jar 17 in column 4 + 3 % 3 = 4, row 2 + 3 / 3 = 3.
        const int column = i < 14 ? i % 7 : 4 + (i - 14) % 3;
        const int row = i < 14 ? i / 7 : 2 + (i - 14) / 3;
        jar->setPosition(origin.x + dx * float(column), origin.y + dy * float(row));
        jar->setJarDelegate(this);
        jarMenu_->addChild(jar);
    }

    for (int type = kDiamondTypeBlue; type <= kDiamondTypeGreen; ++type) {
        engine::Array* slots = engine::Array::create();
        const engine::Point start = bonus_layout::slotRowStart(type);
        for (int k = 0; k < BonusA::getEndDiamondCount(type); ++k) {
            engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName(kDiamondFrames[type - 1]);
            if (!slot) return false;
            slot->setPosition(start.x + bonus_layout::slotStep() * float(k), start.y);
            slot->setVisible(false);
            addChild(slot, kSlotZ);
            slots->addObject(slot);
        }
        slots_[type - 1] = slots;
    }

    engine::Array* rewards = bonus ? bonus->getRewardCfg() : nullptr;
    for (int type = kDiamondTypeBlue; type <= kDiamondTypeGreen; ++type) {
        CCAnimateLabel* label = CCAnimateLabel::create("", kDigitFolders[type - 1], kPiecesTexture);
        label->setLabelFormat(LabelFormatInteger);
        label->setPerfectWidth(bonus_layout::payoutLabelWidth());
        label->setPosition(bonus_layout::payoutLabel(type));
        addChild(label, kSlotZ);
        // A missing or short reward list, or an entry that is no Integer, shows as a payout of 0.
        auto* amount = rewards && rewards->count() >= std::size_t(type)
                           ? dynamic_cast<engine::Integer*>(rewards->objectAtIndex(std::size_t(type - 1)))
                           : nullptr;
        label->updateLabelNumber(0, amount ? amount->getValue() : 0, false);
        payLabels_[type - 1] = label;
    }

    if (engine::Sprite* title =
            engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName("BonusGame/title", 0))) {
        title->setPosition(bonus_layout::title());
        addChild(title, kSlotZ);
    }
    return true;
}

Jar* BonusGameAAlert::getJar(int index) const {
    const auto& jars = jarMenu_->getChildren();
    if (index < 0 || std::size_t(index) >= jars.size()) return nullptr;
    return dynamic_cast<Jar*>(jars[std::size_t(index)]);
}

engine::Array* BonusGameAAlert::getSlots(int type) const {
    return type >= 1 && type <= 4 ? slots_[type - 1].get() : nullptr;
}

// Returns the colour for the tapped jar, or 0 when there is no game or the win is already paid.
// The model's answer is used as a count from 1: a result of 3 fills slot index 2.
int BonusGameAAlert::jarWillActive(Jar*, const engine::Point& point) {
    if (!bonus_ || isPaid()) return 0;
    const int type = bonus_->getCurrentDiamondType();
    const int found = bonus_->activeANewDiamond(type);
    if (found > 0) showDiamond(type, found - 1, point);
    if (bonus_->isGameOver()) {
        // No jar takes a touch once the game is decided, not even one tapped in the same frame.
        jarMenu_->setEnabled(false);
        // Counted from this call, the end animation comes at 2.0 s, the reveal and rain at 3.0 s,
        // the settlement at 3.7 s and the payment at 4.4 s.
        scheduleOnce([this](float) { playEndAnimation(); }, "BonusGameAAlert.end", kEndDelay);
    }
    return type;
}

// The slot's own sprite is the flying diamond. Its resting position is the only record of where it
// belongs, so it is read as the target before the sprite is moved to the jar. A slot index outside
// the row is ignored.
void BonusGameAAlert::showDiamond(int type, int slot, const engine::Point& from) {
    engine::Array* slots = getSlots(type);
    if (!slots || slot < 0 || std::size_t(slot) >= slots->count()) return;
    auto* sprite = static_cast<engine::Sprite*>(slots->objectAtIndex(std::size_t(slot)));
    const engine::Point to = sprite->getPosition();
    sprite->setPosition(from);
    sprite->setVisible(false);
    sprite->setZOrder(kFlyingZ);
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // At a speed of 1000, a distance of 250 would take 0.25 s and is raised to 0.4 s, while 800
    // takes 0.8 s.
    const float flight = std::max(kMinFlight, distance / bonus_layout::diamondFlightSpeed());
    // The sprite stays hidden while the jar breaks. Jump, scaling (0.6 + 0.4 of the flight) and
    // full turn then end together, so the diamond lands upright at normal size.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(Jar::kBreakSeconds),
        engine::CallFunc::create([this] { playEffect(SoundEffectJewelFly); }), engine::Show::create(),
        engine::Spawn::create(
            engine::EaseInOut::create(engine::JumpTo::create(flight, to, bonus_layout::diamondJumpHeight(), 1), 1.55f),
            engine::Sequence::create(engine::ScaleTo::create(0.6f * flight, 1.4f),
                                     engine::ScaleTo::create(0.4f * flight, 1.0f)),
            engine::RotateBy::create(flight, -360))));
}

// If the win was collected during the delay, bonus_ is null and only the sound plays.
void BonusGameAAlert::playEndAnimation() {
    if (bonus_ && bonus_->isGameOver()) {
        const int winner = bonus_->getWinDiamondType();
        if (engine::Array* slots = getSlots(winner))
            for (engine::Ref* item : *slots)
                static_cast<engine::Node*>(item)->runAction(engine::Repeat::create(
                    engine::Sequence::create(pulse(1.5f), engine::DelayTime::create(0.2f)), 2));
        if (CCAnimateLabel* label = getPayLabel(winner))
            label->runAction(engine::Sequence::create(engine::DelayTime::create(1.4f), pulse(1.5f)));
        runAction(engine::Sequence::create(engine::DelayTime::create(kRevealDelay),
                                           engine::CallFunc::create([this] { showAllDiamond(); }),
                                           engine::DelayTime::create(kSettlementDelay),
                                           engine::CallFunc::create([this] { showResultAlert(); })));
    }
    playEffect(SoundEffectRewardGood);
}

// Deals the leftover diamonds in list order to the jars still enabled; when the list runs out, the
// remaining jars stay as they are.
void BonusGameAAlert::showAllDiamond() {
    engine::Array* rest = bonus_ ? bonus_->getSuplusSymbols() : nullptr;
    std::size_t next = 0;
    for (engine::Node* child : std::vector<engine::Node*>(jarMenu_->getChildren())) {
        auto* jar = dynamic_cast<Jar*>(child);
        if (!jar || !jar->isEnabled() || !rest || next >= rest->count()) continue;
        auto* colour = dynamic_cast<engine::Integer*>(rest->objectAtIndex(next++));
        if (colour) jar->showDiamond(colour->getValue());
    }
    if (GameLayerServices* game = GameLayerServices::from(getAlertDelegate())) game->addCoinsRain();
}

void BonusGameAAlert::showResultAlert() {
    showSettlementInHost(bonus_ ? bonus_->getWinReward() : 0, kRemoveDelay, [this] { collect(); });
}

// The reward is collected before clearData drops the plan; the null bonus_ then makes further
// calls do nothing.
void BonusGameAAlert::collect() {
    if (!bonus_) return;
    bonus_->collectReward();
    bonus_->clearData();
    bonus_ = nullptr;
}

void BonusGameAAlert::alertDidShow(CCAlertBase*) { fadeOutBackground(); }

// The other way out besides the timed removal: pays now unless that is done, and closes without
// the fade. The flag behind payOnce keeps the two from both paying.
void BonusGameAAlert::alertDidDismiss(CCAlertBase*) {
    setAnimationType(CCAlertAnimationTypeNone);
    payOnce([this] { collect(); });
    if (!isDidDismiss()) dismiss(true);
}
