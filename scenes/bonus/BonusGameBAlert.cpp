/*
 * Plays a pick-a-chest game in turns, with the BonusB model supplying each turn's chests and the
 * running total. An opened chest reports in two steps: chestWillActive locks the menu and books
 * the pick with the model, then chestDidActive shows the new total and decides what follows. A
 * reward leads to updateChest and the next turn, or to the end if the game is won; a skull flies
 * to one of two slots, and the second ends the game. Both endings meet in startEndSequence, where
 * ended_ lets only the first through, and the base class then shows the settlement and pays.
 */
#include "scenes/bonus/BonusGameBAlert.h"

#include <algorithm>
#include <string>

#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Dictionary.h"
#include "kit/VnRandomHelper.h"
#include "model/rules/BonusHandler.h"
#include "scenes/bonus/BonusLayout.h"
#include "scenes/common/GameLayerServices.h"

namespace {
constexpr const char* kPiecesAtlas = "SlotScene_0/slots_1/BonusGame";
constexpr const char* kBackgroundAtlas = "SlotScene_0/slots_1/bg_bonus_1";
constexpr const char* kPillarAtlas = "SlotScene_0/slots_1/pillar_bonus_1";
constexpr const char* kTexture = "SlotScene_0/slots_1/BonusGame.pvr.ccz";
constexpr const char* kOpenAnimation = "Animation/ChestOpen/ChestOpen.ExportJson";
constexpr const char* kOpenTexture = "Animation/ChestOpen/ChestOpen0.png";
constexpr int kFlyingZ = 10;
constexpr int kTurns = BonusB::kTurnCount;

// Simplified and traditional Chinese share a layout that shows one number, the turns left; other
// languages show the current turn, a slash and the turn count.
bool chineseLayout() {
    const vantorel::VnLanguageType language = vantorel::VnLanguageHelper::getCurrentLanguage();
    return language == vantorel::VnLanguageTypeChinese || language == vantorel::VnLanguageTypeTraditionalChinese;
}

CCAnimateLabel* digits(const char* prefix, int number) {
    CCAnimateLabel* label = CCAnimateLabel::create("0", prefix, kTexture);
    label->setLabelFormat(LabelFormatInteger);
    label->updateLabelNumber(0, number, false);
    return label;
}

// The model's entries hold their numbers as text. A null dictionary, a missing key, a value that
// is no String and text that does not start with a number all read as 0.
int textInt(engine::Dictionary* d, const char* key) {
    auto* text = dynamic_cast<engine::String*>(d ? d->objectForKey(key) : nullptr);
    return text ? std::atoi(text->getCString()) : 0;
}
}  // namespace

BonusGameBAlert* BonusGameBAlert::create() {
    auto* alert = new BonusGameBAlert();
    // Created before prepare, because createView later appends the two skull slots to it.
    alert->endSymbols_ = engine::Array::create();
    return prepare(alert, engine::Sprite::create("SlotScene_0/slots_1/bg_bonus_1.pvr.ccz"));
}

BonusGameBAlert::~BonusGameBAlert() = default;

bool BonusGameBAlert::load() {
    loadBonusPieces(kPiecesAtlas, kOpenAnimation);
    return true;
}

void BonusGameBAlert::unload() {
    unloadBonusPieces(kPiecesAtlas, kBackgroundAtlas, kOpenAnimation, kOpenTexture);
    unloadTextureForKey(kPillarAtlas);
}

bool BonusGameBAlert::createView() {
    // Stops a repeated call before it asks the model for another turn's chests or adds a second
    // set of pieces.
    if (getLayerCreated()) return true;
    if (!createBonusView()) return false;
    bonus_ = dynamic_cast<BonusB*>(BonusHandler::getInstance()->getBonus(1));

    chestMenu_ = engine::Menu::create();
    chestMenu_->setPosition(0, 0);
    chestMenu_->setHandlerPriority(getMenu()->getTouchPriority());
    addChild(chestMenu_);

    // Without a model the turn is an empty array, so each chest below is built with type 0 and
    // count 0 instead of the view failing.
    engine::Array* turn = bonus_ ? bonus_->getNextTurnChest() : engine::Array::create();
    const engine::Point first = chest_layout::firstChest();
    for (int i = 0; i < kChestCount; ++i) {
        auto* entry = std::size_t(i) < turn->count() ? dynamic_cast<engine::Dictionary*>(turn->objectAtIndex(std::size_t(i)))
                                                     : nullptr;
        Chest* chest = Chest::createWithChestType(ChestType(textInt(entry, "Type")), textInt(entry, "Count"));
        if (!chest) return false;
        // Chests with an odd index stand higher than their neighbours, which gives the row a
        // zigzag.
        chest->setPosition(first.x + chest_layout::chestStep() * float(i),
                           first.y + (i % 2 == 1 ? chest_layout::oddChestRaise() : 0));
        chest->setChestDelegate(this);
        chestMenu_->addChild(chest);
    }

    const engine::Size win = getWinSize();
    const float cx = win.width / 2 + chest_layout::x69();
    totalLabel_ = digits("BonusGame/NumGold/", 0);
    totalLabel_->setPosition(cx, chest_layout::totalY());
    addChild(totalLabel_, 1);
    if (engine::Sprite* title =
            engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName("BonusGame/str_reward", 0))) {
        title->setPosition(cx, chest_layout::rewardTitleY());
        addChild(title, 1);
    }

    const bool chinese = chineseLayout();
    const int current = bonus_ ? bonus_->getCurrentTurn() : 1;
    turnCaption_ = engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName("BonusGame/str_lastcount", 0));
    if (turnCaption_) addChild(turnCaption_, 1);
    if (chinese) {
        // The current turn counts as one still left: with a turn count of 5, turn 2 shows 5 + 1 -
        // 2 = 4.
        turnsLeftLabel_ = digits("BonusGame/NumTurn/", kTurns + 1 - current);
        addChild(turnsLeftLabel_, 1);
    } else {
        // Capped so that a model already past its last turn cannot show more than the total after
        // the slash.
        currentTurnLabel_ = digits("BonusGame/NumTurn/", std::min(current, kTurns));
        addChild(currentTurnLabel_, 1);
        turnSlash_ = engine::Sprite::createWithSpriteFrameName("BonusGame/NumTurn/slash.png");
        if (turnSlash_) addChild(turnSlash_, 1);
        turnCount_ = digits("BonusGame/NumTurn/", kTurns);
        addChild(turnCount_, 1);
    }
    layoutTurnRow();
    ruleCaption_ = engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName("BonusGame/str_info", 0));
    if (ruleCaption_) {
        ruleCaption_->setPosition(chest_layout::infoText(chinese));
        addChild(ruleCaption_, 1);
    }
    ruleSkull_ = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_end.png");
    if (ruleSkull_) {
        engine::Point at = chest_layout::skullIcon(chinese);
        // The caption's text fills its picture, and the Chinese one is centred closer to the
        // skull: the skull stands left of the caption, never on its first character.
        if (ruleCaption_) {
            // The furthest right the skull's centre may stand. With the caption centred at 500 and
            // 200 wide, a gap of 10 and a skull 40 wide, that is 500 - 100 - 10 - 20 = 370; a
            // layout position left of it is kept.
            const float clear = ruleCaption_->getPositionX() - ruleCaption_->getContentSize().width / 2 -
                                chest_layout::pieceGap() - ruleSkull_->getContentSize().width / 2;
            at.x = std::min(at.x, clear);
        }
        ruleSkull_->setPosition(at);
        addChild(ruleSkull_, 1);
    }
    const engine::Point slots = chest_layout::skullSlots(chinese);
    for (int k = 0; k < 2; ++k) {
        engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName("BonusGame/shadow_end.png");
        // Both slots are required, since updateChest and the skull animation fetch them by index
        // without checking that they exist.
        if (!slot) return false;
        const float half = slot->getContentSize().width / 2;
        // The two slots touch at slots.x: for a picture 60 wide their centres lie 30 to the left
        // and 30 to the right of it.
        slot->setPosition(slots.x + (k == 0 ? -half : half), slots.y);
        addChild(slot, 1);
        endSymbols_->addObject(slot);
    }

    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    // One picture serves both sides: the left pillar is anchored at its lower left corner, the
    // right one is mirrored and anchored at its lower right. If the picture is missing, the view
    // goes on without pillars.
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* pillar = engine::Sprite::create("SlotScene_0/slots_1/pillar_bonus_1.pvr.ccz");
        if (!pillar) break;
        pillar->setScale(scale);
        pillar->setAnchorPoint({side == 0 ? 0.0f : 1.0f, 0});
        pillar->setFlipX(side == 1);
        pillar->setPosition((side == 0 ? 0 : win.width) + chest_layout::x69(), chest_layout::pillarY());
        addChild(pillar, 1);
    }
    return true;
}

// Lists the pieces from left to right, leaving out those that were not created; layoutTurnRow
// relies on this order.
std::vector<engine::Node*> BonusGameBAlert::getTurnRow() const {
    std::vector<engine::Node*> row;
    for (engine::Node* piece : {static_cast<engine::Node*>(turnCaption_), static_cast<engine::Node*>(turnsLeftLabel_),
                                static_cast<engine::Node*>(currentTurnLabel_), static_cast<engine::Node*>(turnSlash_),
                                static_cast<engine::Node*>(turnCount_)})
        if (piece) row.push_back(piece);
    return row;
}

std::vector<engine::Node*> BonusGameBAlert::getRuleRow() const {
    std::vector<engine::Node*> row;
    for (engine::Node* piece : {static_cast<engine::Node*>(ruleSkull_), static_cast<engine::Node*>(ruleCaption_)})
        if (piece) row.push_back(piece);
    return row;
}

void BonusGameBAlert::layoutTurnRow() {
    // Each piece keeps its own width, so the numbers never run into the caption or each other
    // whatever the resolution's art; the row is centred where the total is.
    const std::vector<engine::Node*> row = getTurnRow();
    // This label is created only in the Chinese layout, so its presence tells which layout was
    // built even if the language setting changes later.
    const bool chinese = turnsLeftLabel_ != nullptr;
    auto gapAfter = [&](std::size_t i) {
        if (i + 1 >= row.size()) return 0.0f;
        if (row[i] == turnCaption_) return chinese ? 0.0f : chest_layout::turnGap();
        return chest_layout::pieceGap();
    };
    // Widths of 100, 20, 10 and 20 with a gap of 8 after the caption and 4 after the others add up
    // to 166, so the row starts 83 left of its centre. The last piece has no gap after it.
    float width = 0;
    for (std::size_t i = 0; i < row.size(); ++i) width += row[i]->getContentSize().width + gapAfter(i);
    float x = getWinSize().width / 2 + chest_layout::x69() - width / 2;
    const float y = chest_layout::turnRowY(chinese);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // With the anchor at the left edge, x is where a piece begins and can simply move on by
        // its width and gap.
        row[i]->setAnchorPoint({0, 0.5f});
        row[i]->setPosition(x, y);
        x += row[i]->getContentSize().width + gapAfter(i);
    }
}

// The index follows the order in which createView added the chests. The menu must exist, so this
// can be called only after the view is built.
Chest* BonusGameBAlert::getChest(int index) const {
    const auto& chests = chestMenu_->getChildren();
    if (index < 0 || std::size_t(index) >= chests.size()) return nullptr;
    return dynamic_cast<Chest*>(chests[std::size_t(index)]);
}

// First step of a pick. It changes the model at once but delays the sound or the skull's flight by
// kResultDelay. The callback holds a reference to the chest and the skull flag as it was at the
// tap, so a later resetChest cannot turn one result into the other.
void BonusGameBAlert::chestWillActive(Chest* chest) {
    if (!chestMenu_ || !bonus_ || isPaid()) return;
    const bool skull = chest->getType() == kChestTypeSkull;
    engine::RefPtr<Chest> opened(chest);
    runAction(engine::Sequence::create(engine::DelayTime::create(kResultDelay), engine::CallFunc::create([this, opened, skull] {
                                           if (skull) showResultSkull(opened);
                                           else playEffect(SoundEffectRewardGood);
                                       })));
    // Locked before the model is asked, so no other chest can be picked while this one is being
    // settled; updateChest unlocks the menu for the next turn.
    chestMenu_->setEnabled(false);
    // Kept for chestDidActive, which shows it once the chest has opened.
    lastTotal_ = bonus_->activeANewChest(chest->getType(), chest->getRewardCount());
    // A single skull gives a second pick in the same turn.
    if (skull && !bonus_->isGameover()) chestMenu_->setEnabled(true);
}

// Second step of a pick; it needs the total that chestWillActive stored. A reward uncovers the
// other chests and then either ends a won game or schedules the next turn. A skull that does not
// win schedules nothing here: the turn goes on with another pick, or showSkullEnd ends the game.
void BonusGameBAlert::chestDidActive(Chest* chest) {
    totalLabel_->updateLabelNumber(lastTotal_, true);
    const bool skull = chest->getType() == kChestTypeSkull;
    if (!skull) showAllChests();
    if (bonus_ && bonus_->isWin() && !ended_) {
        startEndSequence();
        showAllChests();
        return;
    }
    if (skull || ended_) return;
    scheduleOnce([this](float) { updateChest(); }, "BonusGameBAlert.nextTurn", kNextTurnDelay);
}

void BonusGameBAlert::showAllChests() {
    // The turn's picks are over, so the next skull has to start again at slot 0.
    skullSlotIndex_ = -1;
    for (engine::Node* child : std::vector<engine::Node*>(chestMenu_->getChildren())) {
        auto* chest = dynamic_cast<Chest*>(child);
        // Chests already disabled are skipped, so a second call in the same turn adds no second
        // icon.
        if (!chest || !chest->isEnabled()) continue;
        chest->setEnabled(false);
        chest->addIcon(true);
    }
}

void BonusGameBAlert::showResultSkull(Chest* chest) {
    const float x69 = chest_layout::x69();
    const engine::Point start(chest->getPositionX() - x69, chest->getPositionY() + chest_layout::skullLift());
    // From -1, the first skull gets slot 0 and the second slot 1; the cap keeps any further one on
    // slot 1 instead of past the end of the array.
    skullSlotIndex_ = std::min(skullSlotIndex_ + 1, int(endSymbols_->count()) - 1);
    const int index = skullSlotIndex_;
    auto* slot = static_cast<engine::Node*>(endSymbols_->objectAtIndex(std::size_t(index)));
    const engine::Point target(slot->getPositionX() - x69, slot->getPositionY());
    engine::Sprite* skull = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_end.png");
    playEffect(SoundEffectRewardBad);
    // Without a sprite there is no flight, but the slot still has to be marked, or a second skull
    // would never end the game.
    if (!skull) {
        showSkullEnd(index);
        return;
    }
    skull->setPosition(start);
    skull->setScale(1.5f);
    addChild(skull, kFlyingZ);
    // The index is captured by value because showAllChests may set skullSlotIndex_ back to -1
    // during the 0.9 s flight.
    skull->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::Spawn::create(engine::MoveTo::create(0.9f, target), engine::ScaleTo::create(0.9f, 1.0f))),
        engine::CallFunc::create([this, index] { showSkullEnd(index); }), engine::RemoveSelf::create()));
}

// Marks a slot once its skull has arrived. skullShown_ lets each slot react once per turn, until
// updateChest clears it. Slot 0 only changes its picture and shakes; slot 1 means two skulls, so
// both pulse, the remaining chests are uncovered and the game ends.
void BonusGameBAlert::showSkullEnd(int index) {
    if (index < 0 || index > 1 || skullShown_[index]) return;
    skullShown_[index] = true;
    auto* slot = static_cast<engine::Sprite*>(endSymbols_->objectAtIndex(std::size_t(index)));
    slot->setDisplayFrameWithName("BonusGame/icon_end.png");
    slot->runAction(engine::Shake::create(0.5f, 10));
    if (index < 1) return;
    for (engine::Ref* item : *endSymbols_)
        static_cast<engine::Node*>(item)->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 1.5f), engine::ScaleTo::create(0.3f, 1.0f)));
    showAllChests();
    if (!ended_) startEndSequence();
}

// A win and a second skull both come here, and ended_ also stops a next turn that is already
// scheduled. The rain starts after 1.0 s, the settlement after 1.7 s.
void BonusGameBAlert::startEndSequence() {
    if (ended_) return;
    ended_ = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            if (GameLayerServices* game = GameLayerServices::from(getAlertDelegate())) game->addCoinsRain();
        }),
        engine::DelayTime::create(0.7f), engine::CallFunc::create([this] { showGameover(); })));
}

// Pays the model's total whichever way the game ended, so two skulls stop the game but this call
// still settles the total the model reports.
void BonusGameBAlert::showGameover() {
    showSettlementInHost(bonus_ ? bonus_->getTotalReward() : 0, kResultDelay, [this] { collect(); });
}

// Starts the next turn: the skull slots turn back to shadows, and the chests get new contents,
// fade out, close unseen and drop in from above.
void BonusGameBAlert::updateChest() {
    if (ended_ || !bonus_) return;
    for (int k = 0; k < 2; ++k) {
        skullShown_[k] = false;
        static_cast<engine::Sprite*>(endSymbols_->objectAtIndex(std::size_t(k)))
            ->setDisplayFrameWithName("BonusGame/shadow_end.png");
    }
    engine::Array* turn = bonus_->getNextTurnChest();
    const float drop = chest_layout::dropHeight();
    for (int i = 0; i < kChestCount; ++i) {
        Chest* chest = getChest(i);
        auto* entry = std::size_t(i) < turn->count() ? dynamic_cast<engine::Dictionary*>(turn->objectAtIndex(std::size_t(i)))
                                                     : nullptr;
        if (!chest) continue;
        chest->resetChest(ChestType(textInt(entry, "Type")), textInt(entry, "Count"));
        // Read as the place to land, so the chest must be at rest here; a chest still falling
        // would settle at the wrong height.
        const engine::Point home = chest->getPosition();
        const float r = vantorel::VnRandomHelper::randomFloatBetween(0, 0.3f);
        chest->stopAllActions();
        // The random wait r is made up for at the end, so each chest takes 0.5 + r + 0.6 + (0.3 -
        // r) = 1.4 s. They fall at different moments, yet the menu unlocks only when all have
        // landed.
        chest->runAction(engine::Sequence::create(
            engine::FadeOut::create(0.5f), engine::CallFunc::create([chest] { chest->closeChest(); }),
            engine::Place::create({home.x, home.y + drop}), engine::DelayTime::create(r),
            engine::Spawn::create(engine::EaseExponentialIn::create(engine::MoveTo::create(0.6f, home)),
                                  engine::FadeIn::create(0.5f)),
            engine::DelayTime::create(0.3f - r), engine::CallFunc::create([this] { chestMenu_->setEnabled(true); })));
    }
    // 0.8 s is the 0.5 s fade plus the longest wait of 0.3 s, so the turn number changes when even
    // the last chest is due to start falling.
    scheduleOnce([this](float) { updateTurnLabels(); }, "BonusGameBAlert.turnLabels", 0.8f);
}

// Only the label of the layout in use exists. The row is laid out again because a new number can
// have another width.
void BonusGameBAlert::updateTurnLabels() {
    const int current = bonus_ ? bonus_->getCurrentTurn() : 1;
    if (turnsLeftLabel_) turnsLeftLabel_->updateLabelNumber(0, kTurns + 1 - current, false);
    if (currentTurnLabel_) currentTurnLabel_->updateLabelNumber(0, std::min(current, kTurns), false);
    layoutTurnRow();
}

// Collecting must come before clearData; with bonus_ null afterwards, later picks and turn updates
// return early.
void BonusGameBAlert::collect() {
    if (!bonus_) return;
    bonus_->collectReward();
    bonus_->clearData();
    bonus_ = nullptr;
}

// Pays before dismissing, and only if the timed removal has not paid yet; the check avoids
// dismissing a screen that is already closed.
void BonusGameBAlert::alertDidDismiss(CCAlertBase*) {
    payOnce([this] { collect(); });
    if (!isDidDismiss()) dismiss(true);
}
