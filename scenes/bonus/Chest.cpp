/*
 * Runs one chest from the tap to the end of its opening, with the chest as its own menu target. A
 * tap adds the visuals, disables the button, tells the delegate, and starts a timer whose end
 * tells the delegate again. A direct call to addIcon shows the contents without either delegate
 * call or the timer. The added children carry two tags, and closeChest uses these and the timer's
 * key to undo an opening, even one still under way.
 */
#include "scenes/bonus/Chest.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Armature.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "scenes/bonus/BonusLayout.h"
#include "ui/label/CCAnimateLabel.h"

namespace {
constexpr const char* kTexture = "SlotScene_0/slots_1/BonusGame.pvr.ccz";
constexpr const char* kFinishKey = "Chest.finish";

CCAnimateLabel* valueLabel(int count) {
    CCAnimateLabel* label = CCAnimateLabel::create("0", "BonusGame/NumReward/", kTexture);
    label->setLabelFormat(LabelFormatInteger);
    label->setPerfectWidth(chest_layout::valueLabelWidth());
    label->updateLabelNumber(0, count, false);
    return label;
}
}  // namespace

Chest* Chest::createWithChestType(ChestType type, int rewardCount) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_box_nor.png");
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_box_dow.png");
    engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("hero/Symbol_15.png");
    // Only the normal and pressed faces are required; a missing disabled face is passed on as
    // null.
    if (!normal || !selected) return nullptr;
    auto* chest = new Chest();
    if (!chest->initWithImages(normal, selected, disabled, nullptr, nullptr)) {
        delete chest;
        return nullptr;
    }
    chest->setTarget(chest, menu_selector(Chest::onOpen));
    chest->setCascadeOpacityEnabled(true);
    chest->resetChest(type, rewardCount);
    return engine::autoreleased(chest);
}

void Chest::onEnter() { engine::MenuItemSprite::onEnter(); }
void Chest::onExit() { engine::MenuItemSprite::onExit(); }

void Chest::resetChest(ChestType type, int rewardCount) {
    type_ = type;
    rewardCount_ = rewardCount;
}

void Chest::showChest() {
    setVisible(true);
    setOpacity(255);
}

// Loops because a value and its flying copy share kValueTag, so one removal could leave the other
// behind. Cancelling the timer keeps a closed chest from still reporting chestDidActive.
void Chest::closeChest() {
    while (engine::Node* value = getChildByTag(kValueTag)) value->removeFromParent();
    while (engine::Node* opening = getChildByTag(kOpeningTag)) opening->removeFromParent();
    unschedule(kFinishKey);
    setEnabled(true);
}

// The chest is disabled before the delegate hears of the tap, and stays so until closeChest, so
// one opening cannot start a second timer.
void Chest::onOpen(engine::Ref*) {
    addIcon(false);
    setEnabled(false);
    if (delegate_) delegate_->chestWillActive(this);
    scheduleOnce([this](float) { finishAnimation(); }, kFinishKey,
                 type_ == kChestTypeSkull ? kSkullSeconds : kOpenSeconds);
}

void Chest::finishAnimation() {
    if (delegate_) delegate_->chestDidActive(this);
}

// A skull gets only the animation, a doubler only the popping value, and coins get both.
void Chest::addIcon(bool quick) {
    const engine::Size size = getContentSize();
    if (type_ == kChestTypeSkull || type_ == kChestTypeCoins) {
        if (engine::Armature* opening = engine::Armature::create("ChestOpen")) {
            const std::string kind = type_ == kChestTypeSkull ? "Skrull" : "Coins";
            const std::string wait = "ChestOpen_" + kind + "_Wait";
            opening->setPosition(size.width / 2, chest_layout::valuePopHeight());
            opening->setTag(kOpeningTag);
            addChild(opening);
            engine::Armature* held = opening;
            opening->getAnimation()->setMovementEventCallFunc(
                [held, wait](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
                    // When the growing movement completes, the waiting one takes over; the name
                    // check keeps the wait's own completion from restarting it.
                    if (type == engine::MovementEventType::Complete && movement != wait)
                        held->getAnimation()->play(wait);
                });
            opening->getAnimation()->play("ChestOpen_" + kind + (quick ? "_QuickGrow" : "_Grow"), -1, 0);
        }
    }
    if (type_ == kChestTypeCoins) {
        popValue(valueLabel(rewardCount_), quick ? nullptr : valueLabel(rewardCount_), quick);
    } else if (type_ == kChestTypeDoubler) {
        engine::Sprite* first = engine::Sprite::createWithSpriteFrameName("BonusGame/str_x2.png");
        engine::Sprite* second = quick ? nullptr : engine::Sprite::createWithSpriteFrameName("BonusGame/str_x2.png");
        if (first) popValue(first, second, quick);
    }
}

// After a tap the value appears at 0.96 s and has risen by 1.26 s, when the copy appears and flies
// for 0.7 s, landing at 1.96 s. That must stay below kOpenSeconds (2.1 s), or the delegate is told
// while the copy is still flying. A quick reveal is over at 0.24 + 0.3 = 0.54 s.
void Chest::popValue(engine::Node* value, engine::Node* flyer, bool quick) {
    const engine::Size size = getContentSize();
    // Read before the halving below, so the pop grows back to the node's own scale.
    const float scale = value->getScale();
    const float rise = chest_layout::valueRise();
    value->setPosition(size.width / 2, size.height / 2);
    value->setTag(kValueTag);
    value->setVisible(false);
    value->setScale(scale / 2);
    if (auto* coloured = dynamic_cast<engine::NodeRGBA*>(value)) coloured->setCascadeOpacityEnabled(true);
    addChild(value, 1);
    value->runAction(engine::Sequence::create(
        engine::DelayTime::create(quick ? 0.24f : 0.96f), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(0.3f, {0, rise}), engine::FadeIn::create(0.3f),
                              engine::ScaleTo::create(0.3f, scale))));
    if (!flyer) return;
    // The copy that flies to the total, from where the value has risen to.
    flyer->setPosition(size.width / 2, size.height / 2 + rise);
    flyer->setVisible(false);
    flyer->setTag(kValueTag);
    addChild(flyer, 1);
    // The target is in the parent's coordinates but the copy is the chest's child, so it goes
    // through world space into the chest's own.
    const engine::Point target = convertToNodeSpace(getParent() ? getParent()->convertToWorldSpace(chest_layout::valueTarget())
                                                                : chest_layout::valueTarget());
    flyer->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.96f + 0.3f), engine::Show::create(),
        engine::EaseSineInOut::create(
            engine::Spawn::create(engine::MoveTo::create(0.7f, target), engine::ScaleTo::create(0.7f, 1.5f))),
        engine::RemoveSelf::create()));
}
