/*
 * Builds one machine's entry in the lobby: a hero picture that carries the name, a download bar
 * and a menu with a start and a lock button. initNode creates the parts the requested type needs
 * and then hands over to setEnterNodeState, which decides what is shown and may turn a lock into
 * an open entry. The downloading state runs a timer through downloadStep, which at 100 percent
 * calls setEnterNodeState again with locked or open. Taps on either button go to the delegate, and
 * the name, bar, menu and arrow are all placed relative to the hero.
 */
#include "scenes/lobby/CheckPointEnterNode.h"

#include <cstdio>
#include <string>

#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/lobby/LobbyLayout.h"
#include "scenes/lobby/YouAreHereArrowNode.h"
#include "ui/board/CCLayerBoard.h"

namespace {
constexpr const char* kDownloadKey = "CheckPointEnterNode.download";
constexpr const char* kLobbyTexture = "LobbyLayer/LobbyLayer.pvr.ccz";

// Without a profile the player counts as level 1, so machines with a higher unlock level stay
// locked.
int playerLevel() {
    GameUser* user = GameUser::currentUser();
    return user ? user->getLevel() : 1;
}

// A transparent area of `size` carrying `picture` centred horizontally at its foot.
engine::Sprite* buttonFace(const engine::Size& size, engine::Node* picture) {
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(size);
    if (picture) {
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(size.width / 2, 0);
        face->addChild(picture);
    }
    return face;
}
}  // namespace

// Returns null when the machine is unknown, because initNode then fails and the half-built node is
// deleted. The last argument is ignored.
CheckPointEnterNode* CheckPointEnterNode::createWithCPEnterType(CPEnterNodeType type, int machine, bool) {
    auto* node = new CheckPointEnterNode();
    if (!node->init() || !node->initNode(type, machine)) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool CheckPointEnterNode::init() { return engine::Layer::init(); }

// The anchor is passed to the hero picture and the layer keeps its own; a call made before the
// hero exists has no effect.
void CheckPointEnterNode::setAnchorPoint(const engine::Point& anchor) {
    if (hero_) hero_->setAnchorPoint(anchor);
}

// Looks the machine up by index_, so initNode must set that before any state is applied. An
// unknown machine yields 0, a level every player of level 1 or more has passed.
int CheckPointEnterNode::unlockLevel() const {
    Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index_);
    return slots ? slots->getUnlockLevel() : 0;
}

bool CheckPointEnterNode::initNode(CPEnterNodeType type, int machine) {
    Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(machine);
    if (!slots) return false;
    index_ = machine;
    heroId_ = slots->getSlotsID();
    // Empty entries stop here with a blank hero and no name, bar or menu. They set type_ directly
    // and skip setEnterNodeState, and the content size is not set from the hero.
    if (type == CPEnterNodeTypeEmpty || type == CPEnterNodeTypeEmptyAlt) {
        hero_ = engine::Sprite::create();
        addChild(hero_);
        type_ = type;
        return true;
    }
    char name[64];
    // The first number is fixed at 0, so hero 7 gives "SlotScene_0/hero_image_7". The texture has
    // to be loaded before the frame "hero_image_7.png" is looked up below.
    std::snprintf(name, sizeof name, "SlotScene_%d/hero_image_%d", 0, heroId_);
    CCLayerBoard::loadTextureForKey(name);
    std::snprintf(name, sizeof name, "hero_image_%d.png", heroId_);
    hero_ = engine::Sprite::createWithSpriteFrameName(name);
    // A blank sprite stands in for a missing picture, because the name, bar and menu are attached
    // to the hero without a null check.
    if (!hero_) hero_ = engine::Sprite::create();
    addChild(hero_);
    const engine::Size heroSize = hero_->getContentSize();
    const engine::Point foot(heroSize.width / 2, 0);

    std::snprintf(name, sizeof name, "str_hero_name_%d", heroId_);
    name_ = engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName(name, vantorel::EXT_NAME_PNG));
    if (name_) {
        name_->setPosition(foot + lobby_layout::nameOffset());
        hero_->addChild(name_);
    }

    // Coming-soon entries get neither bar nor menu, so progressBar_, percent_ and menu_ stay null
    // and later code has to test them.
    if (type != CPEnterNodeTypeComingSoon) {
        if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("LobbyLayer/bar_progress_download.png")) {
            progressBar_ = engine::ProgressTimer::create(bar);
            progressBar_->setType(engine::ProgressTimerType::Bar);
            // The midpoint at the left edge and a change rate of 1 across and 0 upwards make the
            // bar fill from left to right at full height.
            progressBar_->setMidpoint({0, 0.5f});
            progressBar_->setBarChangeRate({1, 0});
            progressBar_->setPercentage(100);
            // The bar takes the same place as the name, which works because setEnterNodeState
            // shows only one of the two at a time.
            progressBar_->setPosition(foot + lobby_layout::nameOffset());
            progressBar_->setVisible(false);
            hero_->addChild(progressBar_, 1);
            percent_ = vantorel::VnLabelSpriteFrame::create("0%", "LobbyLayer/DownloadNum/", kLobbyTexture);
            if (percent_) {
                percent_->setCharacterOffset(engine::Point(lobby_layout::percentDigitOffset(), 0));
                percent_->setAnchorPoint({0.5f, 0.5f});
                const engine::Size barSize = progressBar_->getContentSize();
                percent_->setPosition(barSize.width / 2, barSize.height / 2);
                progressBar_->addChild(percent_);
            }
        }
        menu_ = CCIgnoreMoveMenu::create();
        menu_->setPosition(foot + lobby_layout::menuOffset());
        hero_->addChild(menu_, 2);
        if (engine::MenuItem* start = makeStartButton()) menu_->addChild(start);
        if (engine::MenuItem* lock = makeLockButton(slots->getUnlockLevel())) menu_->addChild(lock);
    }
    // Must follow the creation of the name, bar and buttons, since it sets their visibility and
    // may start the download timer.
    setEnterNodeState(type);
    setContentSize(heroSize);
    return true;
}

engine::MenuItem* CheckPointEnterNode::makeStartButton() {
    const engine::Point area = lobby_layout::buttonArea();
    const engine::Size size(area.x, area.y);
    engine::Sprite* normalPicture = engine::Sprite::createWithSpriteFrameName("LobbyLayer/btn_start_nor.png");
    engine::Sprite* pressedPicture = engine::Sprite::createWithSpriteFrameName("LobbyLayer/btn_start_dow.png");
    if (!normalPicture || !pressedPicture) return nullptr;
    const float pressedHeight = pressedPicture->getContentSize().height;
    // Both faces have the same area with the picture centred at the foot, so the tap area does not
    // depend on the size of either picture.
    auto* item = engine::MenuItemSprite::create(buttonFace(size, normalPicture), buttonFace(size, pressedPicture), this,
                                                menu_selector(CheckPointEnterNode::buttonTapped));
    item->setAnchorPoint({0.5f, 0});
    // Lowers the foot by half the pressed picture's height, which centres that picture on the
    // menu's origin: at 80 high it spans -40 to 40.
    item->setPosition(0, -pressedHeight / 2);
    item->setTag(kStartButtonTag);
    return item;
}

engine::MenuItem* CheckPointEnterNode::makeLockButton(int level) {
    const engine::Point area = lobby_layout::buttonArea();
    const engine::Size size(area.x, area.y);
    engine::Sprite* lockIcon = engine::Sprite::createWithSpriteFrameName("LobbyLayer/icon_lock.png");
    if (!lockIcon) return nullptr;
    const float lockHeight = lockIcon->getContentSize().height;
    // The icon with "LV" and the level on one line under it, centred together.
    engine::Sprite* face = buttonFace(size, lockIcon);
    engine::Node* line = engine::Node::create();
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("LobbyLayer/str_lock_lv.png");
    vantorel::VnLabelSpriteFrame* digits =
        vantorel::VnLabelSpriteFrame::create(std::to_string(level), "LobbyLayer/LockNum/", kLobbyTexture);
    float width = 0, height = 0;
    const bool textFirst = vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeChinese ||
                           vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeTraditionalChinese;
    if (digits) digits->setCharacterOffset(engine::Point(lobby_layout::lockDigitOffset(), 0));
    engine::Node* const parts[2] = {textFirst ? static_cast<engine::Node*>(caption) : digits,
                                    textFirst ? static_cast<engine::Node*>(digits) : caption};
    for (engine::Node* part : parts) {
        if (!part) continue;
        part->setAnchorPoint({0, 0});
        part->setPosition(width, 0);
        line->addChild(part);
        width += part->getContentSize().width;
        height = std::max(height, part->getContentSize().height);
    }
    line->setContentSize({width, height});
    line->setPosition(size.width / 2 - width / 2, lockHeight);
    face->addChild(line);
    auto* item = engine::MenuItemSprite::create(face, nullptr, this, menu_selector(CheckPointEnterNode::buttonTapped));
    item->setAnchorPoint({0.5f, 0});
    item->setPosition(0, -lockHeight / 2);
    item->setTag(kLockButtonTag);
    return item;
}

// Null for entries without a menu and for a button whose pictures were missing, so callers must
// test the result.
engine::MenuItem* CheckPointEnterNode::getButton(int tag) const {
    return menu_ ? dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(tag)) : nullptr;
}

// Both buttons end here and the delegate receives the entry, not the button, so it has to tell
// start from lock by the entry itself.
void CheckPointEnterNode::buttonTapped(engine::Ref*) {
    if (delegate_) delegate_->CheckPointEnterNodeDidAcitve(this);
}

void CheckPointEnterNode::setEnterNodeState(CPEnterNodeType state) {
    // A lock the player's level has passed opens at once.
    if (state == CPEnterNodeTypeLocked && playerLevel() >= unlockLevel()) state = CPEnterNodeTypeOpen;
    type_ = state;
    // The tags are compared with the state value itself, so each button's tag must equal the state
    // in which it is shown. In a state that matches neither, both buttons are hidden and disabled.
    for (int tag : {kStartButtonTag, kLockButtonTag}) {
        if (engine::MenuItem* item = getButton(tag)) {
            item->setVisible(tag == state);
            item->setEnabled(tag == state);
        }
    }
    if (progressBar_) progressBar_->setVisible(state == CPEnterNodeTypeDownloading);
    if (name_) name_->setVisible(state != CPEnterNodeTypeDownloading);
    if (state == CPEnterNodeTypeDownloading) {
        // A step of zero time puts the current percentage on the label and bar before the first
        // timer tick.
        downloadStep(0);
        schedule([this](float dt) { downloadStep(dt); }, kDownloadKey, kDownloadTick);
    }
}

void CheckPointEnterNode::downloadStep(float dt) {
    // Progress grows with elapsed time alone and is capped at 100, so a long frame cannot
    // overshoot.
    progress_ = std::min(100.0f, progress_ + kDownloadRate * dt);
    if (percent_) {
        char text[16];
        // The label cuts off the fraction, so 99.6 reads "99%" and "100%" appears only when the
        // download state ends; the bar gets the exact value.
        std::snprintf(text, sizeof text, "%d%%", int(progress_));
        percent_->setString(text);
    }
    if (progressBar_) progressBar_->setPercentage(progress_);
    if (progress_ < 100) return;
    // The timer is stopped before the state changes, so that no further step runs for a finished
    // download.
    unschedule(kDownloadKey);
    // Done: the machine opens once the player's level reaches its own unlock level.
    setEnterNodeState(playerLevel() < unlockLevel() ? CPEnterNodeTypeLocked : CPEnterNodeTypeOpen);
}

void CheckPointEnterNode::showArrow(float delay) {
    using namespace engine;
    // The arrow is created only when the delay has passed, and is placed from the hero's size at
    // that moment. Order 3 puts it above the bar at 1 and the menu at 2.
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] {
                                    YouAreHereArrowNode* arrow = YouAreHereArrowNode::create();
                                    if (!arrow || !hero_) return;
                                    const Size size = hero_->getContentSize();
                                    arrow->setPosition(Point(size.width / 2, 0) + lobby_layout::machineArrowOffset());
                                    hero_->addChild(arrow, 3);
                                    arrow->playAnimation();
                                })}));
}
