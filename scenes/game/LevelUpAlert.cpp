/*
 * Shows the reward of a new level on a panel and pays it, then turns the same panel over to offer
 * the next machine when one was unlocked. create() runs init, load and createView in that order,
 * and createView ends by paying the coins. The collect button either closes the alert or starts
 * the turn, whose callbacks rebuild the container as the unlock page and then put in a working
 * close button. The enabled flag gates the button handlers and the back key, and gotoNextSlots_
 * carries the player's choice out of the alert.
 */
#include "scenes/game/LevelUpAlert.h"

#include <algorithm>
#include <string>

#include "config/GameConfig.h"
#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/run/Director.h"
#include "engine/scene/Menu.h"
#include "kit/VnUmengHelper.h"
#include "model/data/GameUser.h"
#include "ui/effect/FireWorkNode.h"
#include "ui/label/VnLabelBMFont.h"
#include "scenes/common/ResValues.h"
#include "ui/menu/CCGridNode.h"

namespace {

constexpr const char* kGameText = "Text/GameText.plist";
constexpr const char* kFont = "Font/LevelUp.fnt";
constexpr int kRayZ = -9;
constexpr float kBackgroundScale = 10.0f;

// The panel's layout numbers are the base design's; other resolutions scale them.
float n(float base) { return scenes::resNumber(base); }

// Copies the characters into a std::string, so callers do not depend on the lifetime of the string
// object behind them.
std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, kGameText)->getCString();
}

void loadAtlas(const std::string& name) { CCLayerBoard::loadTextureForKey(name.c_str()); }
void unloadAtlas(const std::string& name) { CCLayerBoard::unloadTextureForKey(name.c_str()); }

}  // namespace

LevelUpAlert* LevelUpAlert::create() {
    engine::Sprite* background = engine::Sprite::create("GameLayer/BgLevelUpRed.pvr.ccz");
    if (!background) return nullptr;
    auto* alert = new LevelUpAlert();
    // The chain stops at the first step that fails. The alert is not yet in the autorelease pool
    // at that point, so it is deleted directly.
    if (!alert->initWithBackgroundNode(background, true, kBackgroundScale) || !alert->load() || !alert->createView()) {
        delete alert;
        return nullptr;
    }
    return engine::autoreleased(alert);
}

bool LevelUpAlert::load() {
    loadAtlas("GameLayer/LevelUpAlert");
    loadAtlas("GameLayer/BgLevelUpRed");
    loadAtlas(vantorel::getLocalizedFileName("GameLayer/LevelUpAlert"));
    return true;
}

void LevelUpAlert::unload() {
    unloadAtlas("GameLayer/LevelUpAlert");
    unloadAtlas("GameLayer/BgLevelUpAlert");
    unloadAtlas("GameLayer/BgLevelUpRed");
    unloadAtlas(vantorel::getLocalizedFileName("GameLayer/LevelUpAlert"));
}

void LevelUpAlert::onEnterTransitionDidFinish() { CCAlertBase::onEnterTransitionDidFinish(); }

// Serves both pages: createView calls it for the reward, initUnlock again once the container is
// empty. Without the panel image no rays are added either, and a missing ray frame ends the loop.
void LevelUpAlert::addPanel() {
    engine::Sprite* panel = engine::Sprite::create("GameLayer/BgLevelUpAlert.pvr.ccz");
    if (!panel) return;
    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    panel->setScale(scale);
    container_->addChild(panel);
    for (int i = 0; i < kRayCount; ++i) {
        engine::Sprite* ray = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/bg_light.png");
        if (!ray) break;
        // Anchored at its lower right corner and placed on the panel's centre, each ray turns
        // about that centre. They stand 10 degrees apart: ray 0 at 0, ray 9 at 90.
        ray->setAnchorPoint({1, 0});
        ray->setPosition(panel->getPosition());
        ray->setRotation(float(i * 10));
        container_->addChild(ray, kRayZ);
    }
}

// Builds the one large button of a page in a menu of its own. Null when the button cannot be made,
// which createView treats as failure; the glow and the caption are optional.
engine::MenuItem* LevelUpAlert::addPageButton(const char* caption, engine::SEL_MenuHandler handler) {
    auto* button = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_nor.png"),
                                                  engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_dow.png"),
                                                  nullptr, this, handler);
    if (!button) return nullptr;
    const engine::Size size = button->getContentSize();
    button->setAnchorPoint({0.5f, 0});
    // Positions count from the panel's centre, so subtracting half the height measures from the
    // bottom edge. In base numbers, a panel 800 high gives 40 - 400 = -360, which is 40 above that
    // edge.
    button->setPosition(n(-4), n(40) - panelSize_.height / 2);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_dis.png")) {
        glow->setPosition(size.width / 2, size.height / 2);
        button->addChild(glow, -1);
    }
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption)) {
        text->setPosition(size.width / 2, size.height / 2);
        button->addChild(text, 1);
    }
    engine::Menu* menu = engine::Menu::createWithItem(button);
    menu->setHandlerPriority(kAlertMenuTouchPriority);
    // Keeps the menu on the container's origin, so that the button's position above really is
    // relative to the panel's centre.
    menu->setPosition(0, 0);
    container_->addChild(menu);
    return button;
}

void LevelUpAlert::addRewardRow(int row, int rows, const char* textKey, const char* icon, int value) {
    vantorel::VnLabelBMFont* text = vantorel::VnLabelBMFont::create(localized(textKey), kFont);
    // Two rows stand at -160 and 160, or further apart when their texts are wider than that.
    float x = 0;
    if (rows == 2) {
        // In base numbers a text 400 wide gives 200 + 30 = 230, which beats 160, while one 200
        // wide gives 130 and stays at 160. Each row measures its own text only.
        const float half = text ? text->getContentSize().width / 2 + n(30) : 0;
        x = std::max(n(160), half) * (row == 0 ? -1.0f : 1.0f);
    }
    const float y = n(-150);
    if (text) {
        text->setPosition(x, y);
        container_->addChild(text);
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon);
    vantorel::VnLabelBMFont* amount = vantorel::VnLabelBMFont::create(std::to_string(value), kFont);
    if (CCGridNode* line = CCGridNode::create(0, picture, amount)) {
        line->setAnchorPoint({0.5f, 1});
        line->setPosition(x, y - n(30));
        container_->addChild(line);
    }
}

bool LevelUpAlert::createView() {
    // Once the layer counts as created, a repeated call returns here, before anything is built or
    // paid a second time.
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeTop);
    GameUser* user = GameUser::currentUser();
    if (!user) return false;

    const engine::Size size = getBackgroundNode()->getContentSize();
    container_ = engine::Node::create();
    container_->setPosition(size.width / 2, size.height / 2);
    addChild(container_);
    // This sprite is only measured; addPanel makes the one that is shown. A missing image fails
    // the view while the coins are still unpaid.
    engine::Sprite* panel = engine::Sprite::create("GameLayer/BgLevelUpAlert.pvr.ccz");
    if (!panel) return false;
    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    // The content size is multiplied by the same scale addPanel gives its sprite, so panelSize_ is
    // the size as drawn.
    panelSize_ = {panel->getContentSize().width * scale, panel->getContentSize().height * scale};
    // The turn pivots about the node's middle; with no size of its own that is its origin, the
    // panel's centre. The panel's size is kept for the layout.
    addPanel();
    const float hc = panelSize_.height;

    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/bg_bottom.png")) {
        plate->setAnchorPoint({0.5f, 0});
        plate->setPosition(n(-4), n(60) - hc / 2);
        container_->addChild(plate);
    }
    collectButton_ = addPageButton("LevelUpAlert/str_collect.png", menu_selector(LevelUpAlert::onOkCallback));
    if (!collectButton_) return false;
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/str_title_levelup.png")) {
        title->setPosition(n(-4), hc / 2 - n(45));
        container_->addChild(title);
    }
    if (CCAnimateLabel* level = CCAnimateLabel::create("0", "LevelUpAlert/NumLevel/", "GameLayer/LevelUpAlert.pvr.ccz")) {
        level->setLabelFormat(LabelFormatInteger);
        level->setPosition(n(-4), n(630) - hc / 2);
        level->setPerfectWidth(n(500));
        level->setCharacterOffset({n(-30), 0});
        level->updateLabelNumber(0, user->getLevel(), false);
        container_->addChild(level);
    }
    if (engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/str_yourReward.png")) {
        heading->setPosition(n(-4), n(387) - hc / 2);
        container_->addChild(heading);
    }
    // Level, coin amount and maximum bet are all read for the page before levelUp() is called
    // below. Keep that order, since the call may change what the user object returns.
    const int coins = GameConfig::sharedGameConfig()->getLevelUpCoins(user->getLevel());
    // A newly unlocked maximum bet adds a second row; a single row stays centred at x = 0.
    rewardRows_ = user->isUnlockNewMaxBet() ? 2 : 1;
    addRewardRow(0, rewardRows_, "LevelUp.Coins", "LevelUpAlert/icon_gold.png", coins);
    if (rewardRows_ == 2) addRewardRow(1, rewardRows_, "LevelUp.MaxBet", "LevelUpAlert/icon_arrow.png", user->getMaxBet());

    // The level's coins are paid as the alert is built, the last step that can run, so a
    // failure above leaves them for the game layer to pay.
    paidCoins_ = user->levelUp();
    return true;
}

// The fireworks hang on the running scene, one level above the alert, and not on the alert itself,
// so they have to be stopped separately. Removing the tagged node first leaves no older fireworks
// under the new ones.
void LevelUpAlert::showActionDone() {
    CCAlertBase::showActionDone();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (FireWorkNode* fireworks = FireWorkNode::createFireWork(20, 3.0f)) {
            scene->removeChildByTag(kFireworkTag, true);
            scene->addChild(fireworks, getZOrder() + 1, kFireworkTag);
        }
    }
    playEffect(SoundEffectLevelUp);
}

void LevelUpAlert::stopFireworks() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The cast gives null both for a missing node and for one of another type, so this does
    // nothing when no fireworks are there.
    if (auto* fireworks = scene ? dynamic_cast<FireWorkNode*>(scene->getChildByTag(kFireworkTag)) : nullptr)
        fireworks->stopParticle();
}

void LevelUpAlert::onOkCallback(engine::Ref*) {
    if (!isEnabled()) return;
    GameUser* user = GameUser::currentUser();
    // An unlock index below 1 means there is no machine to offer, so collecting simply closes the
    // alert.
    if (!user || user->getUnlockSlotsIndex() < 1) {
        gotoNextSlots_ = false;
        dismiss(true);
    } else {
        // Buttons and the back key stay dead during the turn, until resetClostBtn enables them
        // again; a second tap would otherwise start another turn.
        setEnabled(false);
        // The first half turns from 0 to -90 degrees, where the container is edge-on and
        // initUnlock can swap its content unseen. The second half starts edge-on at 90 and ends at
        // 180.
        container_->runAction(engine::Sequence::create(
            engine::OrbitCamera::create(kHalfTurnSeconds, 1, 0, 0, -90, 0, 0),
            engine::CallFunc::create([this] { initUnlock(); }),
            engine::OrbitCamera::create(kHalfTurnSeconds, 1, 0, 90, 90, 0, 0),
            engine::CallFunc::create([this] { resetClostBtn(); })));
        unlockShown_ = true;
    }
    stopFireworks();
}

// Runs in the middle of the turn. Emptying the container takes the collect button with it, so the
// pointer is cleared in the same step.
void LevelUpAlert::initUnlock() {
    container_->removeAllChildrenWithCleanup(true);
    collectButton_ = nullptr;
    container_->setScaleX(-1);
    addPanel();
    const float wc = panelSize_.width, hc = panelSize_.height;
    playNowButton_ = addPageButton("LevelUpAlert/str_playNow.png", menu_selector(LevelUpAlert::onNextSlotsCallback));
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/str_title_unlock.png")) {
        const bool english = vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeEnglish;
        title->setPosition(n(-4), hc / 2 - n(english ? 110 : 45));
        container_->addChild(title);
    }
    if (engine::Sprite* hero = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/bg_hero.png")) container_->addChild(hero);
    // Only a picture of the close button, which turns along with the panel; resetClostBtn replaces
    // it with a real one when the turn is over.
    closeSprite_ = engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_close_nor.png");
    if (closeSprite_) {
        closeSprite_->setPosition(n(1380) - wc / 2, n(760) - hc / 2);
        container_->addChild(closeSprite_);
    }
}

void LevelUpAlert::resetClostBtn() {
    if (closeSprite_) {
        auto* button = engine::MenuItemSprite::create(
            engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_close_nor.png"),
            engine::Sprite::createWithSpriteFrameName("LevelUpAlert/btn_close_dow.png"), nullptr, this,
            menu_selector(LevelUpAlert::onCloseCallback));
        if (button) {
            // Mirrored and turned half over, the container reads the right way round again.
            button->setPosition(closeSprite_->getPosition() + container_->getPosition());
            getMenu()->addChild(button);
            closeButton_ = button;
        }
        closeSprite_->removeFromParentAndCleanup(true);
        closeSprite_ = nullptr;
    }
    // Stands outside the test above, so the page accepts input again even when the close picture
    // could not be made.
    setEnabled(true);
}

void LevelUpAlert::onNextSlotsCallback(engine::Ref*) {
    if (!isEnabled()) return;
    GameUser* user = GameUser::currentUser();
    // The number is used for the event name alone: current index 3 reports To_Slots_5, and no user
    // reports To_Slots_0.
    const int next = user ? user->getCurrentSlotsIndex() + 2 : 0;
    vantorel::VnUmengHelper::event("Go_To_Next_Slots", ("To_Slots_" + std::to_string(next)).c_str());
    playEffect(SoundEffectButton);
    // Set before dismiss(), so the choice is already in place when the closing is announced.
    gotoNextSlots_ = true;
    dismiss(true);
}

void LevelUpAlert::onCloseCallback(engine::Ref*) {
    if (!isEnabled()) return;
    vantorel::VnUmengHelper::event("Go_To_Next_Slots", "Not Enter New Game");
    playEffect(SoundEffectButton);
    gotoNextSlots_ = false;
    dismiss(true);
}

// On the reward page the back key acts as the collect button, so it too can lead to the unlock
// page. There it closes the alert.
void LevelUpAlert::keyBackClicked() {
    if (!isEnabled()) return;
    if (unlockShown_)
        dismiss(true);
    else
        onOkCallback(nullptr);
}
