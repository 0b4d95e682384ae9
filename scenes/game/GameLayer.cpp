/*
 * Builds and runs one slot machine's game scene, from loading its atlases to leaving for another
 * machine or the lobby. A tap or the auto-spin timer leads to spin(), which takes the bet and
 * starts the reels; the last reel to stop moves the state to Result, where settleSpin() pays and
 * showSpinResult() starts the win presentation or goes on after a loss. gameState_ says where the
 * spin stands, spinButtonState_ what the next tap means. Effects, alerts and the bonus game
 * interrupt the presentation, and their finish callbacks resume it. The atlases must be loaded
 * before createView(), which makes sprites by frame name.
 */
#include "scenes/game/GameLayer.h"

#include <algorithm>
#include <string>

#include "config/AppSetting.h"
#include "config/LocalizedNames.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/run/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/LogUtil.h"
#include "kit/VnGameCommon.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "model/rules/SpinResult.h"
#include "scenes/bonus/BonusGameALert.h"
#include "scenes/common/DesignerButton.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/game/ButtonFaces.h"
#include "scenes/game/GameLayout.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/game/LevelUpAlert.h"
#include "scenes/game/PauseAlert.h"
#include "store/screens/StoreAlert.h"
#include "ui/effect/FlyingStarsNode.h"

using game_layout::number;
using game_layout::point;
using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;
using vantorel::kVnResolutionBaseVariant1;
using vantorel::kVnResolutionBaseVariant2;

namespace {

// Keys of the one-shot timers. Cancelling and asking whether a timer is pending both go by these
// keys, so scheduling and unscheduling must use the same one.
constexpr const char* kAutoSpinKey = "GameLayer.autoSpin";
constexpr const char* kBonusAlertKey = "GameLayer.addBonusLayer";
constexpr const char* kLeaveKey = "GameScene.leave";
constexpr int kLayerMenuZ = 2001;
constexpr int kTopZ = 2000;       // level bar, reel frame, result layer
constexpr int kOverlayZ = 2001;   // bottom bar, tip strip, line plaques
// One below kTopZ, so the pay lines are drawn over the reel background at 0 but under the reel
// frame.
constexpr int kPayLineZ = 1999;
constexpr int kSpinMenuZ = 2002;  // on the bottom bar
constexpr int kFreeSpinFace = 3;

GameUser* user() { return GameUser::currentUser(); }
// Gives 0 when there is no player, so callers can test the count without a null check. The methods
// that use user() directly rely on initWithSlotsIndex() having refused to build the layer without
// a player.
int freeSpinsLeft() { return user() ? user()->getFreeSpinCount() : 0; }
float backgroundScale() { return vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale(); }

std::string machineAtlas(int resource, const char* name) {
    // Resource 3 and "hero" give "SlotScene_0/slots_3/hero". The number is the machine's resource
    // ID, which need not equal its index.
    return "SlotScene_0/slots_" + std::to_string(resource) + "/" + name;
}

// The atlases of the scene, the per-machine ones under the machine's resource number.
std::vector<std::string> sceneAtlases(int resource) {
    // load() and unload() both walk this list, so an atlas added here is also dropped when the
    // scene is left. The resource number must stay the same between the two calls.
    return {machineAtlas(resource, "bg_gamelayer"), machineAtlas(resource, "hero"), machineAtlas(resource, "bg_reel"),
            "GameLayer/GameLayer", machineAtlas(resource, "frame_reel"),
            vantorel::getLocalizedFileName("GameLayer/GameLayer"), "GameLayer/EffectABC", "Common/LevelPrompt"};
}

// The level bar reads the player's level from the profile.
void readLevelFromProfile() {
    // The reader captures nothing and looks the player up at each call, so it stays valid after
    // this layer is gone. Without a player it returns a default LevelProgress.
    LevelPromptNode::setLevelProgressReader([] {
        LevelProgress progress;
        if (GameUser* player = GameUser::currentUser()) {
            progress.level = player->getLevel();
            progress.currentLevelExp = player->getCurrentLevelExp();
            progress.nextLevelMaxExp = player->getNextLevelMaxExp();
        }
        return progress;
    });
}

}  // namespace

// ---- Making --------------------------------------------------------------------------------

engine::Scene* GameLayer::sceneWithSlotsIndex(int machineIndex) {
    engine::Scene* scene = engine::Scene::create();
    if (GameLayer* layer = createWithSlotsIndex(machineIndex)) {
        scene->addChild(layer);
        return scene;
    }
    // An empty scene would strand the player without a menu or a back key: back to the lobby
    // as soon as the scene runs.
    LogUtil::error("the game scene of machine %d cannot be built; back to the lobby", machineIndex);
    scene->scheduleOnce([](float) { game_openers::openLobbyScene(); }, kLeaveKey, 0);
    return scene;
}

// A layer that fails to initialise is deleted here and null is returned, so the destructor must
// cope with a half-built object: it tests both retained members before releasing them.
GameLayer* GameLayer::createWithSlotsIndex(int machineIndex) {
    auto* layer = new GameLayer();
    if (!layer->initWithSlotsIndex(machineIndex)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

GameLayer::~GameLayer() {
    if (bonusAlert_) bonusAlert_->release();
    if (reels_) reels_->release();
}

bool GameLayer::initWithSlotsIndex(int machineIndex) {
    if (!CCLayerBoard::init()) return false;
    // The machine and the player are checked before anything is loaded. The resource ID has to be
    // stored before load(), because the atlas paths are made from it.
    Slots* machine = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(machineIndex);
    if (!machine || !user()) return false;
    machineID_ = machineIndex;
    machineResID_ = machine->getSlotsResID();
    if (!load()) return false;
    return createView();
}

bool GameLayer::load() {
    for (const std::string& atlas : sceneAtlases(machineResID_)) loadTextureForKey(atlas.c_str());
    return true;
}

void GameLayer::unload() {
    vantorel::VnGameCommon::appliationIdelTimer(false);
    for (const std::string& atlas : sceneAtlases(machineResID_)) unloadTextureForKey(atlas.c_str());
}

// Makes one face of the spin button from two pictures, each with its caption as a child. A missing
// button picture gives null, which makes createView() fail; a missing caption is just left out.
// With captionAt null the caption is centred on the picture; the free-spin face passes a point so
// that the count fits beside it.
engine::MenuItem* GameLayer::spinFace(const char* normal, const char* selected, const char* captionNormal,
                                      const char* captionSelected, const engine::Point* captionAt) {
    engine::Sprite* up = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* down = engine::Sprite::createWithSpriteFrameName(selected);
    if (!up || !down) return nullptr;
    for (auto [face, caption] : {std::pair{up, captionNormal}, std::pair{down, captionSelected}}) {
        engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption);
        if (!text) continue;
        const engine::Size size = face->getContentSize();
        text->setPosition(captionAt ? *captionAt : engine::Point(size.width / 2, size.height / 2));
        face->addChild(text);
    }
    return engine::MenuItemSprite::create(up, down, nullptr, nullptr, nullptr);
}

// Builds the scene from back to front and returns true at once when it has been built already.
// Parts the game cannot run without return false when they fail; the level bar, the tip strip, the
// free-spin label and the editor button may be missing, so later code tests those pointers before
// use.
bool GameLayer::createView() {
    if (getLayerCreated()) return true;
    if (!CCLayerBoard::createView()) return false;
    GameUser* player = user();
    setTag(kGameLayerTag);
    setKeypadEnabled(true);
    // The current machine must be set before getCurrentSlots() is asked for it, here and in
    // createReelSprite() and addLinePlaques().
    player->setCurrentSlotsIndex(machineID_);
    Slots* machine = player->getCurrentSlots();
    if (!machine) return false;
    readLevelFromProfile();

    const engine::Size win = getWinSize();
    const float scale = backgroundScale();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("bg_gamelayer.png");
    if (!background) return false;
    background->setScale(scale);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0);

    getMenu()->setZOrder(kLayerMenuZ);
    menuItem_ = game_faces::menuButton(this, menu_selector(GameLayer::onMenuCallback));
    if (!menuItem_) return false;
    menuItem_->setAnchorPoint({0, 1});
    menuItem_->setPosition(0, win.height);
    // On the smallest phone the bar's buy button opens the menu instead. The corner button is
    // hidden but still created, because setEnable() and keyBackClicked() use its enabled flag.
    menuItem_->setVisible(!game_layout::isSmallPhone());
    getMenu()->addChild(menuItem_);

    levelPrompt_ = LevelPromptNode::create();
    if (levelPrompt_) {
        levelPrompt_->setAnchorPoint({0, 0});
        levelPrompt_->setPosition(point({{kVnResolution1536x2048, {10, 0}}, {kVnResolutionBaseDesign, {10, 0}},
                                         {kVnResolutionBaseVariant1, {-2, 0}}}));
        addChild(levelPrompt_, kTopZ);
    }

    bottomHub_ = GameBottomHubLayer::create();
    if (!bottomHub_) return false;
    bottomHub_->setPosition(0, 0);
    if (game_layout::isSmallPhone())
        bottomHub_->setBuyTarget(this, menu_selector(GameLayer::onMenuCallback));
    else
        bottomHub_->setBuyTarget(this, menu_selector(GameLayer::onBuyCallBack));
    bottomHub_->setDoubleTarget(this, menu_selector(GameLayer::onDoubleCallback));
    bottomHub_->setTarget(this, callfuncO_selector(GameLayer::resetResultLayerFromBar));
    addChild(bottomHub_, kOverlayZ);
    // The bar covers the bottom edge from side to side, so the level bar stands on top of it.
    if (levelPrompt_) levelPrompt_->setPositionY(levelPrompt_->getPositionY() + bottomHub_->getContentSize().height);

    const float reelY = number({{kVnResolution1536x2048, 870}, {kVnResolutionBaseDesign, 728}});
    engine::Sprite* reelBackground = engine::Sprite::createWithSpriteFrameName("bg_reel.png");
    engine::Sprite* reelFrame = engine::Sprite::createWithSpriteFrameName("frame_reel.png");
    if (!reelBackground || !reelFrame) return false;
    reelBackground->setScale(scale);
    reelBackground->setPosition(win.width / 2, reelY);
    addChild(reelBackground, 0);
    reelFrame->setPosition(win.width / 2, reelY);
    addChild(reelFrame, kTopZ);

    // The spin button: spin, stop, stop-auto and the free-spin face with its count.
    const engine::Point freeCaptionAt = point({{kVnResolution1536x2048, {250, 115}}, {kVnResolutionBaseDesign, {250, 115}}});
    engine::MenuItem* spinFace0 = spinFace("GameLayer/btn_spin_nor.png", "GameLayer/btn_spin_dow.png",
                                           "GameLayer/str_spin_nor.png", "GameLayer/str_spin_dow.png", nullptr);
    engine::MenuItem* stopFace = spinFace("GameLayer/btn_stop_nor.png", "GameLayer/btn_stop_dow.png",
                                          "GameLayer/str_stop_nor.png", "GameLayer/str_stop_dow.png", nullptr);
    engine::MenuItem* stopAutoFace = spinFace("GameLayer/btn_stop_nor.png", "GameLayer/btn_stop_dow.png",
                                              "GameLayer/str_stopauto_nor.png", "GameLayer/str_stopauto_dow.png", nullptr);
    engine::MenuItem* freeFace = spinFace("GameLayer/btn_free_nor.png", "GameLayer/btn_free_dow.png",
                                          "GameLayer/str_freespin_nor.png", "GameLayer/str_freespin_dow.png", &freeCaptionAt);
    if (!spinFace0 || !stopFace || !stopAutoFace || !freeFace) return false;
    freeSpinLabel_ = CCAnimateLabel::create("9", "GameLayer/NumFreeSpin/", "GameLayer/GameLayer.pvr.ccz");
    if (freeSpinLabel_) {
        freeSpinLabel_->setLabelFormat(LabelFormatInteger);
        freeSpinLabel_->setPerfectWidth(number({{kVnResolution1536x2048, 117}, {kVnResolutionBaseDesign, 117}}));
        freeSpinLabel_->setPosition(point({{kVnResolution1536x2048, {120, 115}}, {kVnResolutionBaseDesign, {120, 115}}}));
        freeFace->addChild(freeSpinLabel_, 1);
    }
    // The order of the faces fixes the indexes used with setSelectedIndex(): 0 spin, 1 stop, 2
    // stop auto, 3 free spins. kFreeSpinFace must follow if the order changes.
    spinItem_ = CCLongTouchItemToggle::createWithTarget(this, menu_selector(GameLayer::onSpinCallback), spinFace0,
                                                        stopFace, stopAutoFace, freeFace);
    if (!spinItem_) return false;
    spinItem_->setTouchBeginIndexes({0});
    spinItem_->setAnchorPoint({1, 0});
    spinItem_->setPosition(win.width, 0);
    spinMenu_ = CCLongTouchMenu::createWithItem(spinItem_);
    spinMenu_->setPosition(point({{kVnResolutionBaseVariant1, {4, 2}}}));
    // The button's picture reaches its own right edge: a shift to the right would cut it off.
    spinMenu_->setPositionX(std::min(spinMenu_->getPositionX(), 0.0f));
    // Our bar is one picture across the whole width: the spin button stands on it, at its right
    // end, and the double-up button moves in beside it.
    addChild(spinMenu_, kSpinMenuZ);
    if (engine::MenuItem* twice = bottomHub_->getDoubleItem()) {
        // The button's position is relative to the bar's background, while the spin button's left
        // edge is a screen position, so the background's own left edge is subtracted. With a
        // screen 1536 wide, a spin button of 300, a double-up button of 200 and the background
        // starting at 0, x becomes 1536 - 300 - 150 = 1086.
        const float hubLeft = bottomHub_->getHubBackground()->convertToWorldSpace({0, 0}).x;
        const float spinLeft = win.width - spinItem_->getContentSize().width;
        twice->setPositionX(spinLeft - hubLeft - twice->getContentSize().width * 0.75f);
    }

    tipSprite_ = TipSprite::create();
    if (tipSprite_) {
        tipSprite_->setPosition(win.width / 2, number({{kVnResolution1536x2048, 260}, {kVnResolutionBaseDesign, 210}}));
        addChild(tipSprite_, kOverlayZ);
    }

    createReelSprite();
    // createReelSprite() skips a reel it cannot make, so a failure shows up here as a short count.
    // Later code takes the last reel at kReelCount - 1 and depends on this check.
    if (!reels_ || reels_->count() != kReelCount) return false;

    resultLayer_ = ResultLayer::create();
    if (!resultLayer_) return false;
    resultLayer_->setAnchorPoint({0, 0});
    resultLayer_->setPosition(0, 0);
    resultLayer_->setDelegate(this);
    resultLayer_->setTipSprite(tipSprite_);
    addChild(resultLayer_, kTopZ);
    payLineNode_ = PayLineDrawNode::create();
    if (!payLineNode_) return false;
    addChild(payLineNode_, kPayLineZ);

    addLinePlaques();

    if (AppSetting::currentAppSetting()->getIsEditerModeOn()) {
        editorItem_ = scenes::designerButton("Editor", this, menu_selector(GameLayer::onVECallback));
        if (editorItem_) {
            editorItem_->setAnchorPoint({1, 1});
            editorItem_->setPosition(win.width, win.height);
            getMenu()->addChild(editorItem_);
        }
    }

    if (freeSpinsLeft() > 0 && tipSprite_) tipSprite_->updataTips(TipTypeFreeSpins, freeSpinsLeft(), 0, kSymbolNone);
    // With free spins left the next tap runs them all as an auto run.
    setSpinButtonState(freeSpinsLeft() > 0 ? SpinButtonStateAuto : SpinButtonStateSpin);
    return true;
}

// Fills the retained array with the machine's reels, left to right, and makes the layer their
// delegate. An existing array is emptied and used again, so reels_ keeps pointing to the same
// object.
void GameLayer::createReelSprite() {
    if (reels_)
        reels_->removeAllObjects();
    else
        engine::assignRetained(reels_, engine::Array::create());
    Slots* machine = user()->getCurrentSlots();
    for (int i = 0; i < kReelCount; ++i) {
        ReelSprite* reel = ReelSprite::create(i, machine->getReelSymbolsCount(i));
        if (!reel) continue;
        // Reels stand one reel width apart, while the height is asked for per reel. With a first
        // position of 300 and a width of 200, reel 2 stands at x = 700.
        reel->setPosition(machine->getSlotsPositionx() + float(i) * machine->getSlotsReelWidth(),
                          machine->getSlotsReelPostionY(i));
        reel->setDelegate(this);
        addChild(reel, kReelsZ);
        reels_->addObject(reel);
    }
}

// Puts a plaque with the line count at each side of the reels, for machines 0 and 1 and no others.
// It takes its positions from the first and last reel, so the reels must exist already.
void GameLayer::addLinePlaques() {
    if (machineID_ != 0 && machineID_ != 1) return;
    Slots* machine = user()->getCurrentSlots();
    const float reelWidth = machine->getSlotsReelWidth();
    const float base = machine->getSlotsSymbolBaseHeight();
    const vantorel::VnResolutionType type = game_layout::resolutionType();
    float left = 0, right = 0, y = 0, charOffset = 0;
    engine::Point labelAt;
    const char* pictures[2];
    if (machineID_ == 0) {
        pictures[0] = pictures[1] = "hero/bg_box.png";
        left = number({{kVnResolution1536x2048, -8}, {kVnResolutionBaseDesign, -8}});
        right = number({{kVnResolution1536x2048, 2}, {kVnResolutionBaseDesign, 2}});
        y = 1.5f * base;
        labelAt = point({{kVnResolution1536x2048, {57, 51}}, {kVnResolutionBaseDesign, {57, 49}}});
        charOffset = number({{kVnResolution1536x2048, -8}, {kVnResolutionBaseDesign, -7}, {kVnResolutionBaseVariant1, -6}});
    } else {
        pictures[0] = "hero/bg_box_left.png";
        pictures[1] = "hero/bg_box_right.png";
        // A few phones of the base design's family have their own offsets.
        float baseLeft = -9.8f, baseRight = 5.7f;
        if (type == vantorel::kVnResolution480x854) baseLeft = -9.4f, baseRight = 6.5f;
        if (type == vantorel::kVnResolution750x1334) baseLeft = -10.1f, baseRight = 4.3f;
        if (type == vantorel::kVnResolution640x1136) baseLeft = -12.0f, baseRight = 3.0f;
        left = number({{kVnResolution1536x2048, -8}, {kVnResolutionBaseVariant2, -7}, {kVnResolutionBaseVariant1, -7.4f},
                       {kVnResolutionBaseDesign, baseLeft}});
        right = number({{kVnResolution1536x2048, 2.5f}, {kVnResolutionBaseVariant2, 5.1f}, {kVnResolutionBaseVariant1, 4.2f},
                        {kVnResolutionBaseDesign, baseRight}});
        y = 2 * base + number({{kVnResolution1536x2048, 4}, {kVnResolutionBaseDesign, 4.3f}, {kVnResolutionBaseVariant2, 2},
                               {kVnResolutionBaseVariant1, 1}});
        labelAt = point({{kVnResolution1536x2048, {72, 200}}, {kVnResolutionBaseDesign, {64, 210}}});
        charOffset = number({{kVnResolution1536x2048, -8}, {kVnResolutionBaseDesign, -8}, {kVnResolutionBaseVariant2, -4}});
    }
    auto* first = static_cast<ReelSprite*>(reels_->objectAtIndex(0));
    auto* last = static_cast<ReelSprite*>(reels_->objectAtIndex(kReelCount - 1));
    // The count is read once while the scene is built; the labels are not kept in a member, so
    // nothing here updates them later.
    const int lines = user()->getLineCount();
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* plaque = engine::Sprite::createWithSpriteFrameName(pictures[side]);
        if (!plaque) continue;
        const engine::Point reelAt = side == 0 ? first->getPosition() : last->getPosition();
        // Starts at the outer edge of the first or last reel, half a reel width from its position,
        // and adds the side's own offset. With a first reel at 300, a width of 200 and an offset
        // of -8, the left plaque stands at 300 - 100 - 8 = 192.
        plaque->setPosition(reelAt.x + reelWidth * (side == 0 ? -0.5f : 0.5f) + (side == 0 ? left : right), reelAt.y + y);
        if (CCAnimateLabel* label = CCAnimateLabel::create("0", "GameLayer/NumLines/", "GameLayer/GameLayer.pvr.ccz")) {
            label->setLabelFormat(LabelFormatInteger);
            label->setCharacterOffset({charOffset, 0});
            label->setPosition(labelAt);
            label->updateLabelNumber(0, lines, false);
            plaque->addChild(label);
        }
        addChild(plaque, kOverlayZ);
    }
}

// ---- Scene life ------------------------------------------------------------------------------

void GameLayer::onEnterTransitionDidFinish() {
    CCLayerBoard::onEnterTransitionDidFinish();
    fadeToBackground(SoundBackgroundGame, 0.8f);
}

void GameLayer::onExit() {
    // Both timers call back into this layer through a bare pointer, so neither is left pending
    // when the layer goes off stage.
    cancelAutoSpin();
    unschedule(kBonusAlertKey);
    CCLayerBoard::onExit();
}

void GameLayer::keyBackClicked() {
    if (leaving_) return;
    // Nothing while the reels turn or during free spins.
    if (spinMenu_->isEnabled() && spinItem_->isEnabled() && menuItem_->isEnabled()) onMenuCallback(nullptr);
}

// ---- Spin button and states ------------------------------------------------------------------

void GameLayer::onSpinCallback(engine::Ref*) {
    // There are two separate locks: spinMenu_ is closed during a free-spin run, spinItem_ while a
    // spin is being stopped or settled. A tap counts only with both open.
    if (!spinMenu_->isEnabled() || !spinItem_->isEnabled() || leaving_) return;
    vantorel::VnGameCommon::appliationIdelTimer(false);
    resultLayer_->setAutoSpin(false);
    SpinButtonState state = spinButtonState_;
    // A long press turns a plain spin into an auto run. On the stop faces it changes nothing, so
    // holding the button there still stops.
    if (spinMenu_->isLongTouchDone() && state != SpinButtonStateStop && state != SpinButtonStateStopAuto)
        state = SpinButtonStateAuto;
    switch (state) {
        case SpinButtonStateSpin:
            setSpinButtonState(SpinButtonStateStop);
            startSpin();
            break;
        case SpinButtonStateAuto:
            setSpinButtonState(SpinButtonStateStopAuto);
            startSpin();
            break;
        case SpinButtonStateStop:
            quickStop();
            setSpinButtonState(SpinButtonStateSpin);
            break;
        case SpinButtonStateStopAuto:
            quickStop();
            // Between two spins of an auto run the next one is only a pending timer, so it is
            // cancelled and the controls open at once. Result counts as well, because after a loss
            // showSpinResult() schedules the next spin without leaving that state. While the reels
            // turn, the state becomes Auto instead: follow-up spins are scheduled only under
            // StopAuto, and settleSpin() then turns Auto into Spin.
            if (gameState_ == GameLayerStatusIdle || gameState_ == GameLayerStatusResult) {
                cancelAutoSpin();
                setSpinButtonState(SpinButtonStateSpin);
                setEnable(true);
            } else {
                setSpinButtonState(SpinButtonStateAuto);
            }
            break;
        case SpinButtonStateDisabled: break;
    }
}

// The start of a spin by tap. It clears the reels' line results and, outside an auto run, puts the
// tip strip back to its normal text. Later rounds of an auto run come from autoSpin() and go
// straight to spin().
void GameLayer::startSpin() {
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) reel->endLinesResult();
    if (spinButtonState_ != SpinButtonStateStopAuto && tipSprite_) tipSprite_->updataTips(TipTypeNormal, 0, 0, kSymbolNone);
    spin();
}

// Stores what the next tap means and shows the matching face. Spin and Auto share face 0, so the
// picture alone does not tell them apart. The state does not start or stop anything by itself;
// callers do that.
void GameLayer::setSpinButtonState(SpinButtonState state) {
    spinButtonState_ = state;
    switch (state) {
        case SpinButtonStateSpin:
        case SpinButtonStateAuto: spinItem_->setSelectedIndex(0); break;
        case SpinButtonStateStop:
            if (freeSpinsLeft() > 0) {
                // A free-spin run always plays as an auto run.
                setSpinButtonState(SpinButtonStateStopAuto);
                return;
            }
            spinItem_->setSelectedIndex(1);
            break;
        case SpinButtonStateStopAuto:
            // Set for the length of an auto run. The next accepted tap and unload() set it back to
            // false.
            vantorel::VnGameCommon::appliationIdelTimer(true);
            spinItem_->setSelectedIndex(2);
            if (freeSpinsLeft() > 0) {
                spinItem_->setSelectedIndex(kFreeSpinFace);
                if (freeSpinLabel_) freeSpinLabel_->updateLabelNumber(0, freeSpinsLeft(), false);
                spinMenu_->setEnabled(false);
            }
            break;
        case SpinButtonStateDisabled: spinItem_->setEnabled(false); break;
    }
    // With free spins left the menu stays as it was: the Auto state chosen in createView() leaves
    // it open for the first tap, while StopAuto has just closed it.
    if (freeSpinsLeft() <= 0) spinMenu_->setEnabled(true);
}

// Takes one spin from the player and, if it is accepted, sets the reels going. A refused spin ends
// the auto run; when the coins are short the controls open again and the store is shown.
void GameLayer::spin() {
    resultLayer_->finish(false);
    GameUser* player = user();
    const int r = player->spin();
    // Must come after player->spin(), because the bar counts to the balance that is left once the
    // bet is taken.
    bottomHub_->spin();
    if (r == kSpinStatusOutOfCoins) {
        cancelAutoSpin();
        spinItem_->setSelectedIndex(0);
        setSpinButtonState(SpinButtonStateSpin);
        setEnable(true);
        onBuyCallBack(nullptr);
        return;
    }
    if (r == kSpinStatusNoMachine) {
        cancelAutoSpin();
        return;
    }
    setGameState(GameLayerStatusSpinning);
    // The experience just earned flies to the level bar.
    const engine::Size size = spinItem_->getContentSize();
    // Starts at the middle of the spin button, passed as a world position because addFlyingStars()
    // converts it itself.
    addFlyingStars(spinItem_->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// Only hurries the reels: the spin still settles through reelSpriteDidStopSpinAction(). The button
// is closed until the settlement or the presentation opens it again, so a further tap cannot start
// a spin in between.
void GameLayer::quickStop() {
    if (gameState_ != GameLayerStatusSpinning) return;
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) reel->stopSpinAction();
    setBtnSpinEnabled(false);
}

// Moves the spin on and does the work of the new state. Result does not always take effect at
// once: with a level-up pending, gameState_ stays Spinning until the alert has closed and
// afterLevelUp() asks for Result again.
void GameLayer::setGameState(GameLayerStatus state) {
    GameUser* player = user();
    switch (state) {
        case GameLayerStatusSpinning:
            if (freeSpinsLeft() > 0 && tipSprite_) tipSprite_->updataTips(TipTypeFreeSpins, freeSpinsLeft(), 0, kSymbolNone);
            setEnable(false);
            gameState_ = state;
            for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) reel->startSpinAction(false);
            break;
        case GameLayerStatusResult:
            // settleSpin() sets this state itself, so asking for Result a second time returns here
            // and the same spin is not paid twice.
            if (gameState_ == GameLayerStatusResult) return;
            setBtnSpinEnabled(false);
            if (player->isLevelUp()) {
                // The level-up alert first; the spin is settled when it closes.
                deferredSettlement_ = true;
                // deferredSettlement_ must be set before this call. If the alert cannot be built,
                // showLevelUpAlert() runs afterLevelUp() at once, which reads the flag and enters
                // this method again.
                showLevelUpAlert();
                return;
            }
            deferredSettlement_ = false;
            settleSpin();
            showSpinResult();
            break;
        case GameLayerStatusIdle: gameState_ = state; break;
        default: break;  // 2 is never used
    }
}

void GameLayer::showSpinResult() {
    SpinResult* result = user()->getSpinResult();
    // A result of type 1 goes to the result layer, which reports back through its delegate calls.
    // Any other type ends the spin here: a waiting machine change comes first, then the next round
    // of an auto run, then idle controls.
    if (result && result->getResultType() == 1) {
        bonusPresented_ = false;
        resultLayer_->setReelsArray(reels_);
        resultLayer_->setPayLineNode(payLineNode_);
        resultLayer_->setBaseResultDic(result->getBaseResultDic());
        resultLayer_->begin(spinButtonState_ == SpinButtonStateStopAuto);
        return;
    }
    if (nextMachine_ >= 0) {
        goToMachine(nextMachine_);
        return;
    }
    if (spinButtonState_ == SpinButtonStateStopAuto) {
        scheduleAutoSpin(kAutoSpinAfterLoss);
    } else {
        setEnable(true);
        setGameState(GameLayerStatusIdle);
    }
    setBtnSpinEnabled(true);
}

void GameLayer::scheduleAutoSpin(float delay) {
    // Cancelling first keeps at most one auto-spin pending, even when a second report arrives for
    // the same spin.
    cancelAutoSpin();
    scheduleOnce([this](float dt) { autoSpin(dt); }, kAutoSpinKey, delay);
}

void GameLayer::cancelAutoSpin() { unschedule(kAutoSpinKey); }

bool GameLayer::isAutoSpinScheduled() const { return isScheduled(kAutoSpinKey); }

// Runs one further round of an auto run. The button state is StopAuto already, so only the face is
// refreshed, as free spins may have been won or used up since the last round. The menu is closed
// during free spins and open otherwise, so that a paid run can be stopped.
void GameLayer::autoSpin(float) {
    if (leaving_) return;
    spinItem_->setSelectedIndex(2);
    if (freeSpinsLeft() > 0) {
        spinItem_->setSelectedIndex(kFreeSpinFace);
        if (freeSpinLabel_) freeSpinLabel_->updateLabelNumber(0, freeSpinsLeft(), false);
        spinMenu_->setEnabled(false);
    } else {
        spinMenu_->setEnabled(true);
    }
    spin();
}

void GameLayer::setEnable(bool enabled) {
    // During an auto run the menu and bar buttons stay off even when enabled is true. The
    // double-up button does not follow that rule: it needs a win and no free spins left. So
    // setEnable(true) after a win in a paid auto run opens double-up alone.
    const bool a = enabled && spinButtonState_ != SpinButtonStateStopAuto;
    menuItem_->setEnabled(a);
    bottomHub_->setEnable(a);
    GameUser* player = user();
    bottomHub_->setDoubelEnable(enabled && player->getWinCount() > 0 && freeSpinsLeft() <= 0);
}

void GameLayer::setBtnSpinEnabled(bool enabled) { spinItem_->setEnabled(enabled); }

// ---- Reels -----------------------------------------------------------------------------------

void GameLayer::reelSpriteDidStopSpinAction(ReelSprite*) {
    // Only a spin under way settles: a report at any other time would pay the last spin again.
    if (gameState_ != GameLayerStatusSpinning) return;
    // Each reel reports its own stop, and the reports return here until no reel is still moving.
    // With five reels the first four reports do nothing and the fifth brings the result.
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_))
        if (reel->getReelStatus() != ReelStatusIdle) return;
    setGameState(GameLayerStatusResult);
}

void GameLayer::reelSpriteWillFixWild(ReelSprite*) {
    // Holds the reels until all of them wait in FixWild, then releases them together. One reel in
    // any other state keeps the rest waiting.
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_))
        if (reel->getReelStatus() != ReelStatusFixWild) return;
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) reel->fixWild();
}

// ---- The win presentation ----------------------------------------------------------------------

void GameLayer::resultLayerDidFinsished(ResultLayer* layer) {
    // While the reels turn no presentation is on (the spin finished it): a late report would
    // open the controls, or schedule a second spin, under the turning reels.
    if (effectLayer_ || gameState_ == GameLayerStatusSpinning) return;
    if (nextMachine_ >= 0) {
        goToMachine(nextMachine_);
        return;
    }
    if (spinButtonState_ == SpinButtonStateStopAuto) {
        setGameState(GameLayerStatusIdle);
        // The pause comes from the result layer. effectLayerDidFinished() may report without a
        // layer, and then a short fixed pause is used.
        scheduleAutoSpin(layer ? layer->getTimeWaitForNextSpin() : 0.1f);
        setEnable(false);
    }
    setGameState(GameLayerStatusIdle);
    setBtnSpinEnabled(true);
    if (spinButtonState_ != SpinButtonStateStopAuto) setEnable(true);
}

void GameLayer::showEffect(EffectType type, int zOrder) {
    // There is one effect layer at a time. A further effect is queued on it and keeps the z-order
    // of the first, so zOrder matters only when the layer is made.
    if (effectLayer_) {
        effectLayer_->pushANewEffect(type);
        return;
    }
    effectLayer_ = EffectLayer::createWithType(type);
    if (!effectLayer_) return;
    effectLayer_->setAnchorPoint({0, 0});
    effectLayer_->setPosition(0, 0);
    effectLayer_->setDelegate(this);
    addChild(effectLayer_, zOrder);
}

void GameLayer::showEffectLayer(ResultLayer*, EffectType type) {
    showEffect(type, kEffectZ);
    setBtnSpinEnabled(false);
}

void GameLayer::showFreeSpinsLayer(ResultLayer*) {
    // The free spins run as an auto run.
    setSpinButtonState(SpinButtonStateStopAuto);
    showEffect(EffectTypeFreeSpins, kEffectZ);
    spinMenu_->setEnabled(false);
}

// Runs the bonus banner and a timer side by side; either may end first. The alert is retained
// because until addBonusLayer() shows it nothing else here holds it. releaseBonusAlertIfDone()
// gives that reference up once both bonusTimerDone_ and bonusEffectDone_ are set. bonusInEffect_
// tells effectLayerDidFinished() to leave the presentation waiting for the bonus game.
void GameLayer::showBonusLayer(ResultLayer*) {
    bonusPresented_ = true;
    showEffect(EffectTypeBonusGame, kBonusEffectZ);
    if (bonusAlert_) bonusAlert_->release();
    bonusAlert_ = BonusGameALert::createWithIndex(machineID_);
    if (bonusAlert_) bonusAlert_->retain();
    bonusInEffect_ = bonusAlert_ != nullptr;
    bonusTimerDone_ = false;
    bonusEffectDone_ = !effectLayer_;  // a banner that could not be made has ended already
    scheduleOnce([this](float) { addBonusLayer(); }, kBonusAlertKey, kBonusAlertDelay);
}

void GameLayer::addBonusLayer() {
    bonusTimerDone_ = true;
    if (bonusAlert_ && !bonusAlert_->getParent() && !leaving_) {
        if (bonusAlert_->createView()) {
            bonusAlert_->setLastKeypadDelegate(this);
            bonusAlert_->setAlertDelegate(this);
            bonusAlert_->showInNode(this, true);
        } else {
            // The bonus game cannot be shown: the presentation goes on without it.
            bonusInEffect_ = false;
            // If the banner has ended, nothing else would resume the presentation, so it is done
            // here. If it is still running, the cleared bonusInEffect_ lets
            // effectLayerDidFinished() resume it, and showResult() is not called twice.
            if (bonusEffectDone_) resultLayer_->showResult();
        }
    }
    releaseBonusAlertIfDone();
}

void GameLayer::releaseBonusAlertIfDone() {
    if (!bonusAlert_ || !bonusTimerDone_ || !bonusEffectDone_) return;
    bonusAlert_->release();
    bonusAlert_ = nullptr;
}

// Reached from a running presentation, when the spin is already settled. deferredSettlement_ is
// false then, so afterLevelUp() resumes the presentation without paying again.
void GameLayer::showLevelUpLayer(ResultLayer*) { showLevelUpAlert(); }

void GameLayer::activeBtnSpin(ResultLayer*) {
    const bool enabled = !effectLayer_ || effectLayer_->isEffectQueueEmpty();
    setBtnSpinEnabled(enabled);
    setEnable(enabled);
}

void GameLayer::effectLayerDidFinished(EffectLayer*) {
    if (!effectLayer_) return;
    EffectLayer* layer = effectLayer_;
    // The pointer is cleared before the presentation goes on, because showResult() may ask for
    // another effect, which then needs a new layer, and resultLayerDidFinsished() ignores reports
    // while an effect layer is set.
    effectLayer_ = nullptr;
    layer->removeFromParentAndCleanup(true);
    if (bonusInEffect_) {
        // The bonus game goes on from here (its own timer shows it); the presentation continues
        // only when its settlement closes.
        bonusInEffect_ = false;
        bonusEffectDone_ = true;
        releaseBonusAlertIfDone();
        return;
    }
    if (resultLayer_)
        resultLayer_->showResult();
    else
        resultLayerDidFinsished(nullptr);
}

// ---- Services for other screens --------------------------------------------------------------

void GameLayer::addCoinsRain() {
    coinsRain_ = CoinsRainNode::create();
    if (coinsRain_) addChild(coinsRain_, kCoinRainZ);
}

void GameLayer::removeCoinsRain() {
    if (!coinsRain_) return;
    // The rain stops and the node stays for the delay, so drops already falling can finish before
    // it removes itself. The pointer is cleared at once, so a second call or addParticleShadow()
    // does not touch a node on its way out.
    coinsRain_->stopParticle();
    coinsRain_->runAction(engine::Sequence::create(engine::DelayTime::create(kCoinRainRemoveDelay), engine::RemoveSelf::create()));
    coinsRain_ = nullptr;
}

void GameLayer::addParticleShadow() {
    if (coinsRain_) coinsRain_->addShadow();
}

// Sends stars from a world position to the level bar's star; starArrived() then updates the bar.
// Returns the time until the last star lands: one flight plus a stagger for each star after the
// first. With no level bar or no stars it returns 0, so a caller that waits for it goes on at
// once.
float GameLayer::addFlyingStars(const engine::Point& worldPoint) {
    if (!levelPrompt_) return 0;
    FlyingStarsNode* stars = FlyingStarsNode::createNode(convertToNodeSpace(worldPoint),
                                                         convertToNodeSpace(levelPrompt_->getStarWorldPosition()), 0, false);
    if (!stars) return 0;
    stars->setTarget(this, callfuncN_selector(GameLayer::starArrived));
    addChild(stars, kFlyingStarsZ);
    return stars->getDuration() + float(FlyingStarsNode::kStarCount - 1) * FlyingStarsNode::kStarStagger;
}

void GameLayer::starArrived(engine::Node*) { updataLevelPrompt(); }

void GameLayer::updataLevelPrompt() {
    if (levelPrompt_) levelPrompt_->updateLevel(true);
}

void GameLayer::resetResultLayer() {
    // The bar's bet callback is connected before the result layer is made in createView(), so the
    // pointer can still be null.
    if (resultLayer_) resultLayer_->resetAllSymbol(true);
}

void GameLayer::resetResultLayerFromBar(engine::Ref*) { resetResultLayer(); }

// ---- Alerts ------------------------------------------------------------------------------------

void GameLayer::showAlert(CCAlertBase* alert, bool resetResult) {
    if (!alert) return;  // a screen that cannot be built is simply not shown
    alert->setLastKeypadDelegate(this);
    alert->setAlertDelegate(this);
    alert->showInNode(this, true);
    if (resetResult) resetResultLayer();
}

void GameLayer::onMenuCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    showAlert(PauseAlert::create(), true);
}

void GameLayer::onBuyCallBack(engine::Ref*) {
    playEffect(SoundEffectButton);
    StoreAlert* store = StoreAlert::create(StoreAlertTabTypeCoins);
    if (store) store->setStoreAlertDelegate(this);
    showAlert(store, true);
}

void GameLayer::onDoubleCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    // The gamble takes the win: no auto-spin goes on under it.
    cancelAutoSpin();
    // The state must leave StopAuto before setEnable(true), which would otherwise keep the menu
    // and the bar closed.
    setSpinButtonState(SpinButtonStateSpin);
    setGameState(GameLayerStatusIdle);
    setEnable(true);
    showAlert(DoubleUpAlert::create(), true);
}

void GameLayer::onVECallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    game_openers::openReelEditor(machineID_);
}

void GameLayer::showLevelUpAlert() {
    GameUser* player = user();
    // Cleared before anything else, so when afterLevelUp() asks for Result again the spin settles
    // instead of raising the same alert once more.
    player->setLevelUp(false);
    LevelUpAlert* alert = LevelUpAlert::create();
    if (!alert) {
        // Without its alert the level still pays, and the spin still settles.
        LogUtil::error("the level-up alert cannot be built; level %d paid without it", player->getLevel());
        player->levelUp();
        DataSource::saveDataSource();
        afterLevelUp();
        return;
    }
    // The level's coins were paid as the alert was built; the level itself is already saved.
    DataSource::saveDataSource();
    showAlert(alert, false);
}

void GameLayer::afterLevelUp() {
    // Two ways lead here. If the alert held back the settlement, the spin is now paid and
    // presented. If it came up in the middle of a presentation, the result layer still has its
    // result and simply goes on.
    if (deferredSettlement_) {
        setGameState(GameLayerStatusIdle);
        setGameState(GameLayerStatusResult);
    } else if (resultLayer_->getBaseResultDic()) {
        resultLayer_->showResult();
    }
    setBtnSpinEnabled(true);
}

// Pays the finished spin and brings the button and the bar up to date. The free-spin count is read
// after spinDone(), and the bar is updated last so that it counts to the settled figures.
// gameState_ is set directly, because setGameState() would call this method again.
void GameLayer::settleSpin() {
    GameUser* player = user();
    player->spinDone();
    if (freeSpinsLeft() > 0) inFreeSpinMode_ = true;
    if (spinButtonState_ != SpinButtonStateStopAuto && freeSpinsLeft() <= 0) setSpinButtonState(SpinButtonStateSpin);
    // inFreeSpinMode_ remembers that the run had free spins. When the count reaches 0 the button
    // returns to Spin, so an auto run ends with its free spins and does not carry on with paid
    // ones.
    if (freeSpinsLeft() <= 0 && inFreeSpinMode_) {
        inFreeSpinMode_ = false;  // the free-spin run is over
        setSpinButtonState(SpinButtonStateSpin);
    }
    player->updateSpinResult();
    bottomHub_->updateHubNumber();
    gameState_ = GameLayerStatusResult;
}

void GameLayer::settleDeferredSpin() {
    if (!deferredSettlement_) return;
    deferredSettlement_ = false;
    settleSpin();
}

void GameLayer::alertDidShow(CCAlertBase* alert) {
    if (dynamic_cast<DoubleUpAlert*>(alert)) spinItem_->setSelectedIndex(0);
}

void GameLayer::alertDidDismiss(CCAlertBase* alert) {
    if (auto* levelUp = dynamic_cast<LevelUpAlert*>(alert)) {
        if (levelUp->isGotoNextSlots()) {
            GameUser* player = user();
            const int unlocked = player->getUnlockSlotsIndex();
            // The machine the level unlocked, or the next one in order if none is recorded: on
            // machine 0, an unlocked index of 3 leads to 3 and -1 leads to 1.
            const int target = unlocked >= 0 ? unlocked : machineID_ + 1;
            // The spin the alert held is paid before the machine changes.
            settleDeferredSpin();
            SpinResult* result = player->getSpinResult();
            if (result && result->getBonusGameCount() > 0 && !bonusPresented_) {
                // Its bonus game is still owed: present the spin, then change machine.
                nextMachine_ = target;
                if (resultLayer_->getBaseResultDic())
                    resultLayer_->showResult();
                else
                    showSpinResult();
                return;
            }
            goToMachine(target);
            return;
        }
        afterLevelUp();
    } else if (dynamic_cast<WinningSettlementAlert*>(alert)) {
        // The settlement alert closes the bonus game. effectLayerDidFinished() left the
        // presentation waiting for this moment, so it resumes here.
        resultLayer_->showResult();
    } else if (auto* pause = dynamic_cast<PauseAlert*>(alert)) {
        if (pause->isReturnLobbyLayer()) {
            user()->setEnterLobby(static_cast<EnterLobby>(2));
            leaveToLobby();
            return;
        }
    } else if (dynamic_cast<DoubleUpAlert*>(alert)) {
        bottomHub_->setDoubelEnable(false);
    }
    if (!leaving_) bottomHub_->updateHubNumber();
}

void GameLayer::purchaseSuccessful(StoreAlert*) { bottomHub_->updateHubNumber(); }

// ---- Leaving -------------------------------------------------------------------------------------

void GameLayer::goToMachine(int machineIndex) {
    if (leaving_) return;
    leaving_ = true;
    nextMachine_ = -1;
    cancelAutoSpin();
    // Unloading comes before the new scene is made, because both scenes use shared atlases such as
    // GameLayer/GameLayer. In the other order this scene would drop what the next one had just
    // loaded.
    unload();
    replaseScene(sceneWithSlotsIndex(machineIndex));
}

void GameLayer::leaveToLobby() {
    if (leaving_) return;
    // Asked before anything is torn down. Without a lobby the player stays in this scene, which
    // still needs its atlases and must not be marked as leaving.
    if (!game_openers::hasLobbySceneOpener()) {
        game_openers::openLobbyScene();  // logs that there is no lobby; the player plays on
        bottomHub_->updateHubNumber();
        return;
    }
    leaving_ = true;
    cancelAutoSpin();
    unload();
    game_openers::openLobbyScene();
}
