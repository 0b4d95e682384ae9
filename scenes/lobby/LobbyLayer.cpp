/*
 * Runs the lobby: it loads the atlases, builds three background layers, the scrolling machine map
 * and the buttons, then answers taps, scrolling and closed alerts. Loading comes before building,
 * because the view looks up its sprites by frame name. When the enter transition ends, the
 * player's path lights up entry by entry while the map scrolls along; a drag, leaving the scene or
 * unloading ends that show early. Alerts go out through one helper and come back through one
 * dismissal handler, which finishes what the alert started.
 */
#include "scenes/lobby/LobbyLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "config/LocalizedNames.h"
#include "config/VnLocalizedString.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/StringFormat.h"
#include "engine/run/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "kit/DateUtil.h"
#include "kit/VnGameCommon.h"
#include "kit/VnUmengHelper.h"
#include "model/data/AppInfo.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/common/DesignerButton.h"
#include "scenes/lobby/LobbyLayout.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "scenes/lobby/LobbyRules.h"
#include "scenes/wheel/DailySlotsLayer.h"
#include "store/IAPHelper.h"
#include "scenes/lobby/LobbyAds.h"
#include "store/screens/DownloadAlert.h"
#include "store/screens/PromtAlert.h"
#include "store/screens/RateUsAlert.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"

namespace {
constexpr const char* kDailyWheelKey = "LobbyLayer.showDailySlots";
constexpr const char* kLobbyTexture = "LobbyLayer/LobbyLayer.pvr.ccz";
// The share of the map's movement each background takes, farthest first. With the map at x = -1000
// the layers stand at -100, -250 and -700, which gives the impression of depth.
constexpr float kParallax[3] = {0.1f, 0.25f, 0.7f};
constexpr int kBackgroundZ = -5;  // above the board's own background, below the map
constexpr int kTopBarZ = 1;

GameUser* user() { return GameUser::currentUser(); }
// Without a user the lobby behaves as for a level 1 player.
int playerLevel() { return user() ? user()->getLevel() : 1; }

// The text with its first "%d" replaced by `value`: the text comes from a data file, so it is
// never used as a format.
std::string withNumber(std::string text, int value) {
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }
}  // namespace

engine::Scene* LobbyLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LobbyLayer* layer = create()) scene->addChild(layer);
    return scene;
}

LobbyLayer* LobbyLayer::create() {
    auto* layer = new LobbyLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

LobbyLayer::~LobbyLayer() {
    if (backgrounds_) backgrounds_->release();
}

bool LobbyLayer::init() {
    if (!CCLayerBoard::init()) return false;
    backgrounds_ = engine::Array::create();
    backgrounds_->retain();
    return load() && createView();
}

bool LobbyLayer::load() {
    loadTextureForKey("Common/Common");
    loadTextureForKey("SlotScene_0/hero_image_0");
    loadTextureForKey("SlotScene_0/hero_image_1");
    for (int layer = 0; layer < 3; ++layer)
        for (int half = 0; half < 2; ++half)
            loadTextureForKey(engine::stringf("SlotScene_0/bg_%d_%d", layer, half).c_str());
    loadTextureForKey(LevelPromptNode::kAtlas);
    loadTextureForKey("LobbyLayer/LobbyLayer");
    loadTextureForKey(vantorel::getLocalizedFileName("LobbyLayer/LobbyLayer").c_str());
    return true;
}

// Ends the reveal, then gives up the atlases named in load() and the hero picture of every
// configured entry, not just the two that load() names. A tap on an open machine calls this once
// the machine's scene has opened.
void LobbyLayer::unload() {
    stopShowingLevelCircle();
    GameConfig* config = GameConfig::sharedGameConfig();
    const int entries = config->getSlotsCount() + config->getComingSoonCount();
    for (int i = 0; i < entries; ++i) unloadTextureForKey(engine::stringf("SlotScene_0/hero_image_%d", i).c_str());
    for (int layer = 0; layer < 3; ++layer)
        for (int half = 0; half < 2; ++half)
            unloadTextureForKey(engine::stringf("SlotScene_0/bg_%d_%d", layer, half).c_str());
    unloadTextureForKey(LevelPromptNode::kAtlas);
    unloadTextureForKey("LobbyLayer/LobbyLayer");
    unloadTextureForKey(vantorel::getLocalizedFileName("LobbyLayer/LobbyLayer").c_str());
}

bool LobbyLayer::createView() {
    // A second call returns at once, so the map and the buttons are not built twice.
    if (getLayerCreated()) return true;
    if (!CCLayerBoard::createView()) return false;
    const engine::Size win = getWinSize();
    buildBackgrounds();

    levelMap_ = CheckPointLayer::createWithDelegate(this);
    if (!levelMap_) return false;
    levelMap_->setPosition(0, 0);
    // The window size is the visible part and the map's size the scrollable content, so the map
    // must exist before its scroll layer.
    scrollLayer_ = vantorel::VnScrollLayer::create(win, levelMap_->getContentSize());
    scrollLayer_->addChild(levelMap_);
    scrollLayer_->setMaxBounceDistance(lobby_layout::kScrollBounceDistance, lobby_layout::kScrollBounceDistance);
    scrollLayer_->setAnchorPoint({0.5f, 0.5f});
    scrollLayer_->setPosition(win.width / 2, win.height / 2);
    scrollLayer_->setStyle(vantorel::VnScrollLayerStyleHorizontal);
    scrollLayer_->setDelegate(this);
    addChild(scrollLayer_);

    buildTopBar();
    return true;
}

// Lays the two halves of each background side by side. The x position starts at the layout's
// offset and grows by each scaled width: halves 1000 wide at scale 0.5 stand 500 apart and give a
// layer width of 1000. update() compares that width with the view.
void LobbyLayer::buildBackgrounds() {
    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    for (int k = 0; k < 3; ++k) {
        engine::Layer* layer = engine::Layer::create();
        float x = lobby_layout::kFirstBackgroundOffset, height = 0;
        for (int half = 0; half < 2; ++half) {
            engine::Sprite* part = frame(engine::stringf("bg_%d_%d.png", k, half).c_str());
            // A missing half does not advance x, so the other half takes its place without a gap.
            if (!part) continue;
            part->setAnchorPoint({0, 0});
            part->setScale(scale);
            part->setPosition(x, 0);
            layer->addChild(part);
            x += part->getContentSize().width * scale;
            height = std::max(height, part->getContentSize().height * scale);
        }
        // The start offset is taken off again, so the content size holds only the width of the
        // pictures.
        layer->setContentSize({x - lobby_layout::kFirstBackgroundOffset, height});
        // Only the farthest layer gets stars and the flying land. The three emitters start at x =
        // 0, 900 and 1800, and each spreads by 900, so their fields overlap.
        if (k == 0) {
            for (int s = 0; s < 3; ++s) {
                engine::ParticleSystem* stars = engine::ParticleSystem::create("Particle/Scenestar01.plist");
                if (!stars) break;
                stars->setPositionType(engine::ParticlePositionType::Relative);
                stars->setPosVar({900, 200});
                stars->setPosition(900.0f * float(s), height - 100);
                stars->setScale(scale * 0.5f * 0.7f);
                layer->addChild(stars);
            }
            if (engine::Sprite* land = frame("LobbyLayer/flying_land.png")) {
                land->setPosition(layer->getContentSize().width / 2, 0.9f * height);
                layer->addChild(land);
            }
        }
        layer->setPosition(0, 0);
        // The layers get z -5, -4 and -3, so nearer ones cover farther ones and all stay below the
        // map.
        addChild(layer, kBackgroundZ + k);
        backgrounds_->addObject(layer);
    }
}

// Places the level prompt, coins bar and purchase button in a row, with x as the running left
// edge. With margin 10, a prompt 200 wide and a bar 300 wide, the bar starts at 210 and the button
// at 510. An element that cannot be made adds no width, so the next one moves up.
void LobbyLayer::buildTopBar() {
    const engine::Size win = getWinSize();
    const float m = lobby_layout::topBarMargin();
    engine::Menu* menu = getMenu();
    if (menu) reorderChild(menu, 10);

    // Settings, top right.
    engine::Sprite* settingsNormal = frame("common/btn_circle_nor.png");
    engine::Sprite* settingsPressed = frame("common/btn_circle_dow.png");
    if (settingsNormal && settingsPressed) {
        for (engine::Sprite* face : {settingsNormal, settingsPressed}) {
            // A node can have only one parent, so each face of the button needs a gear sprite of
            // its own.
            if (engine::Sprite* gear = frame("LobbyLayer/icon_setting.png")) {
                const engine::Size size = face->getContentSize();
                gear->setPosition(size.width / 2, size.height / 2 + 2);
                face->addChild(gear, 1);
            }
        }
        settingsButton_ = engine::MenuItemSprite::create(settingsNormal, settingsPressed, this,
                                                         menu_selector(LobbyLayer::openSettings));
        const engine::Size size = settingsButton_->getContentSize();
        settingsButton_->setPosition(win.width - m - size.width / 2, win.height - m - size.height / 2);
        menu->addChild(settingsButton_);
    }

    levelPrompt_ = LevelPromptNode::create();
    float x = m;
    if (levelPrompt_) {
        levelPrompt_->setAnchorPoint({0, 0});
        levelPrompt_->setPosition(m, m);
        addChild(levelPrompt_, kTopBarZ);
        x += levelPrompt_->getContentSize().width;
    }

    engine::Sprite* barNormal = frame("LobbyLayer/bg_coins.png");
    // The pressed face uses the same frame but must be a second sprite, because both become parts
    // of the same menu item.
    engine::Sprite* barPressed = frame("LobbyLayer/bg_coins.png");
    if (barNormal && barPressed) {
        coinsBar_ = engine::MenuItemSprite::create(barNormal, barPressed, this, menu_selector(LobbyLayer::openStore));
        coinsBar_->setAnchorPoint({0, 0});
        coinsBar_->setPosition(x, m);
        menu->addChild(coinsBar_);
        if (engine::Sprite* icon = frame("LobbyLayer/icon_coins.png")) {
            icon->setAnchorPoint({0, 0.5f});
            icon->setPosition(lobby_layout::coinsIcon());
            coinsBar_->addChild(icon, 1);
        }
        coinsLabel_ = CCAnimateLabel::create("0", "LobbyLayer/CoinsNum/", kLobbyTexture);
        if (coinsLabel_) {
            coinsLabel_->setLabelFormat(LabelFormatInteger);
            coinsLabel_->setCharacterOffset(engine::Point(-2, 0));
            coinsLabel_->setPerfectWidth(lobby_layout::coinsLabelWidth());
            coinsLabel_->setPosition(lobby_layout::coinsLabel());
            coinsLabel_->updateLabelNumber(user() ? user()->getCoinsCount() : 0, false);
            coinsBar_->addChild(coinsLabel_, 1);
        }
        x += coinsBar_->getContentSize().width;
    }

    engine::Sprite* buyNormal = frame("LobbyLayer/btn_purchase_nor.png");
    engine::Sprite* buyPressed = frame("LobbyLayer/btn_purchase_dow.png");
    engine::Sprite* buyDisabled = frame("LobbyLayer/btn_purchase_dis.png");
    if (buyNormal && buyPressed) {
        // The disabled face is optional: the loop skips it when its frame is missing, while the
        // button needs the other two.
        for (engine::Sprite* face : {buyNormal, buyPressed, buyDisabled}) {
            if (!face) continue;
            if (engine::Sprite* text = frame("LobbyLayer/str_purchase.png")) {
                const engine::Size size = face->getContentSize();
                text->setPosition(size.width / 2, size.height / 2);
                face->addChild(text);
            }
        }
        buyButton_ = engine::MenuItemSprite::create(buyNormal, buyPressed, buyDisabled, this,
                                                    menu_selector(LobbyLayer::openStore));
        buyButton_->setAnchorPoint({0, 0});
        buyButton_->setPosition(x, m);
        menu->addChild(buyButton_);
    }

    bonusPrompt_ = BonusPromptNode::create();
    if (bonusPrompt_) {
        bonusPrompt_->setAnchorPoint({1, 0});
        bonusPrompt_->setPosition(win.width, m);
        bonusPrompt_->setFlight(lobby_layout::hourlyFlightStart(), lobby_layout::hourlyFlightTarget(),
                                [this] { updateCoinsNum(); });
        menu->addChild(bonusPrompt_, 1);
    }

    AppSetting* setting = AppSetting::currentAppSetting();
    if (setting && setting->getIsEditerModeOn()) {
        // Each row carries the address of the member that will hold its button, so one loop can
        // build and store both. Outside editor mode neither button is made.
        const struct {
            float x;
            engine::SEL_MenuHandler action;
            engine::MenuItem** item;
            const char* caption;  // the designers' own word for the tool, on the button
        } tools[] = {{win.width / 2, menu_selector(LobbyLayer::openMoneyTest), &moneyTestButton_, "Money"},
                     {100, menu_selector(LobbyLayer::openEventEditor), &eventEditorButton_, "Events"}};
        for (const auto& tool : tools) {
            engine::MenuItemSprite* item = scenes::designerButton(tool.caption, this, tool.action);
            if (!item) continue;
            item->setAnchorPoint({0.5f, 1});
            item->setPosition(tool.x, win.height);
            menu->addChild(item);
            *tool.item = item;
        }
    }
}

// What is started here is undone in onExit, so the per-frame update and the purchase notification
// reach the lobby only while it is on stage. The coins are read again because the balance may have
// changed while the lobby was away.
void LobbyLayer::onEnter() {
    CCLayerBoard::onEnter();
    updateCoinsNum();
    scheduleUpdate();
    addNotification(callfuncO_selector(LobbyLayer::didPurchase), kNotificationDidPurchaseProduct);
}

void LobbyLayer::onEnterTransitionDidFinish() {
    CCLayerBoard::onEnterTransitionDidFinish();
    fadeToBackground(SoundBackgroundLobby, 1.0f);
    setKeypadEnabled(true);
    entered_ = true;
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    const vantorel::RequestServerTimeStatus status = clock->getRequestServerTimeStatus();
    // Asks for the time only when no request was made or the last one failed, so one still under
    // way is not repeated.
    if (status == vantorel::RequestServerTimeStatusNone || status == vantorel::RequestServerTimeStatusFailed)
        clock->requestServerTimeStamp();
    showLevelCircle();
    // The reveal above runs on each entry, but this check runs once in the life of the layer.
    if (!dailyChecked_) {
        dailyChecked_ = true;
        checkDailyBonus();
    }
    if (bonusPrompt_) bonusPrompt_->markVisible();
}

void LobbyLayer::onExit() {
    if (bonusPrompt_) bonusPrompt_->clearVisible();
    stopShowingLevelCircle();
    unscheduleUpdate();
    removeNotification(kNotificationDidPurchaseProduct);
    CCLayerBoard::onExit();
}

// Reads the map's position every frame, so the backgrounds follow it whether a finger or
// moveToSlots moves it.
void LobbyLayer::update(float) {
    if (!scrollLayer_) return;
    const float x = scrollLayer_->getContainer()->getPositionX();
    const float view = scrollLayer_->getBoundSize().width;
    for (std::size_t k = 0; k < backgrounds_->count() && k < 3; ++k) {
        auto* layer = static_cast<engine::Node*>(backgrounds_->objectAtIndex(k));
        // A background narrower than the view stays where it is, since it has no hidden part to
        // bring in.
        if (view <= layer->getContentSize().width) layer->setPositionX(x * kParallax[k]);
    }
}

// The number of entries to light, counted from entry 0. The player's level is itself an entry
// index, hence the extra one: level 12 lights entries 0 to 12, which is 13. The cap keeps a level
// beyond the map inside the array. Both the reveal and its stop use this count, so they cover the
// same entries. The map must exist.
int LobbyLayer::revealCount() const {
    const int count = int(levelMap_->getArrayForArrow()->count());
    return std::min(playerLevel() + 1, count);
}

void LobbyLayer::showLevelCircle() {
    if (!levelMap_) return;
    engine::Array* entries = levelMap_->getArrayForArrow();
    const int count = int(entries->count());
    const int level = playerLevel();
    const int begin = level < 1 ? level : 0;
    const int end = revealCount();
    const int machines = int(levelMap_->getSlotsNodes()->count());
    // Keeps the arrow off the map's last entry. With 7 machines and full arcs there are 61
    // entries: level 58 puts the arrow on 58, while level 59 and anything higher put it on 59, the
    // last circle before the final machine.
    const int arrowAt = level + 1 >= count - 1 ? count - 2 : level;
    float delay = 0;
    for (int i = std::max(0, begin); i < end; ++i) {
        auto* entry = dynamic_cast<ShowArrowInterface*>(entries->objectAtIndex(std::size_t(i)));
        if (!entry) continue;
        entry->activeNode(delay);
        // Every tenth entry is a machine. The scroll towards it starts 0.2 seconds before it
        // lights, but not before zero. Entry 0 needs no scroll. The waiting scrolls run on the
        // container, so stopping the container's actions cancels them too.
        if (i > 0 && i % 10 == 0 && i / 10 < machines) {
            const int machine = i / 10;
            scrollLayer_->getContainer()->runAction(engine::Sequence::create(
                {engine::DelayTime::create(std::max(0.0f, delay - 0.2f)),
                 engine::CallFunc::create([this, machine] { moveToSlots(machine); })}));
        }
        if (i == arrowAt) entry->showArrow(delay);
        // The wait shrinks from 0.3 to 0.075 seconds over ten entries and then starts again at the
        // next machine. Ten entries take 1.875 seconds, so entry 10 lights at 1.875 and its scroll
        // begins at 1.675.
        delay += 0.3f - float((i - begin) % 10) * 0.025f;
    }
}

// Jumps to the end of the show: the entries in range take their final look at once, and scrolls on
// the container, waiting or running, are dropped. Calling it again does no harm, which matters
// because a drag can report many scroll steps.
void LobbyLayer::stopShowingLevelCircle() {
    if (!levelMap_) return;
    engine::Array* entries = levelMap_->getArrayForArrow();
    const int end = revealCount();
    for (int i = 0; i < end; ++i)
        if (auto* entry = dynamic_cast<ShowArrowInterface*>(entries->objectAtIndex(std::size_t(i)))) entry->showNode(0);
    if (scrollLayer_) scrollLayer_->getContainer()->stopAllActions();
}

void LobbyLayer::moveToSlots(int machine) {
    if (!scrollLayer_ || !levelMap_) return;
    mapTarget_ = machine;
    engine::Node* container = scrollLayer_->getContainer();
    // To the position, not by a distance: a second scheduled scroll, or a drag before it,
    // must not push the map past its machine.
    const float x = lobby_rules::mapOffsetForMachine(levelMap_->getHeroPoint(machine).x,
                                                     scrollLayer_->getBoundSize().width,
                                                     scrollLayer_->getContentSize().width);
    // Removes the running move first, so two moves do not pull the container to different places.
    // Scrolls still waiting in the reveal carry no tag and stay.
    container->stopActionByTag(kMapMoveActionTag);
    engine::Action* move =
        engine::EaseSineIn::create(engine::MoveTo::create(kMapMoveSeconds, {x, container->getPositionY()}));
    move->setTag(kMapMoveActionTag);
    container->runAction(move);
}

void LobbyLayer::scrollLayerDidScroll(vantorel::VnScrollLayer*) {
    // Only a drag ends the show. If the reveal's own scrolling did so, its first move would cancel
    // the rest.
    if (scrollLayer_ && scrollLayer_->isDragging()) stopShowingLevelCircle();
}

// Offers one thing at most: the daily wheel if the server time has arrived and the user's bonus
// check passes, otherwise a rating request or an interstitial. The second path needs
// getEnterLobby() to be 2. The time status is taken as it stands, without waiting for a pending
// answer.
void LobbyLayer::checkDailyBonus() {
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    GameUser* player = user();
    if (!player) return;
    if (clock->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusReceived &&
        player->checkDailyBonus()) {
        // Scheduled under a key so that opening a machine during the delay can cancel the wheel.
        scheduleOnce([this](float) { showDailySlots(); }, kDailyWheelKey, kDailyWheelDelay);
        return;
    }
    if (player->getEnterLobby() != 2) return;
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    if (!info) return;
    const int played = info->getPlayGameTimes();
    const lobby_rules::ReturnAnswer answer =
        lobby_rules::answerReturnFromMachine(played, info->getDidRate(), info->getShowRatePlayTimes());
    // The answer above was worked out from the count before this step. The test stops the counter
    // at INT_MAX, where adding one would overflow.
    if (played != INT_MAX) info->setPlayGameTimes(played + 1);
    if (answer == lobby_rules::ReturnAnswer::RateUs) {
        if (RateUsAlert* alert = RateUsAlert::create()) showAlert(alert);
    } else {
        lobby_ads::showInterstitialAd();
    }
}

// Sets the delegates before the alert is shown, so that its dismissal reaches alertDidDismiss.
// Every alert the lobby opens itself goes through here.
void LobbyLayer::showAlert(CCAlertBase* alert) {
    alert->setLastKeypadDelegate(this);
    alert->setAlertDelegate(this);
    alert->showInNode(this, true);
    lastAlert_ = alert;
}

void LobbyLayer::showDailySlots() {
    DailySlotsLayer* wheel = DailySlotsLayer::create();
    if (!wheel) return;
    showAlert(wheel);
    // The bonus prompt does not count as visible under the wheel; alertDidDismiss marks it again
    // when the wheel closes.
    if (bonusPrompt_) bonusPrompt_->clearVisible();
}

void LobbyLayer::CheckPointEnterNodeDidAcitve(CheckPointEnterNode* node) {
    playEffect(SoundEffectButton);
    const int index = node->getCheckPointIndex();
    switch (node->getEnterType()) {
        case CPEnterNodeTypeLocked: {
            PromtAlert* alert = PromtAlert::create();
            if (!alert) return;
            Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(index);
            const std::string tip = vantorel::VnLocalizedString::sharedInstance()
                                        ->getLocalizedString("AutoSpinUnlockTip", "Text/GameText.plist")
                                        ->getString();
            // The unlock level replaces the placeholder in the localized tip, or 0 when the
            // machine has no Slots entry.
            alert->setString(withNumber(tip, slots ? slots->getUnlockLevel() : 0));
            showAlert(alert);
            break;
        }
        case CPEnterNodeTypeNeedDownload: {
            DownloadAlert* alert = DownloadAlert::create();
            if (!alert) return;
            alert->setString("Download this Slots!");
            // Remembers which machine the alert is about, because the dismissal reports only the
            // alert. The download starts in alertDidDismiss.
            pendingEntry_ = node;
            showAlert(alert);
            break;
        }
        case CPEnterNodeTypeOpen: {
            vantorel::VnUmengHelper::event("Slots_Sellected", engine::stringf("Sellect_Slots_Index_%d", index + 1).c_str());
            // A wheel still waiting for its delay must not open while the lobby is being left.
            unschedule(kDailyWheelKey);
            // Leaving: the lobby's atlases go only when the machine's scene really opens.
            retain();
            // Opening the scene may drop the last other reference to the lobby, so the extra
            // retain keeps it alive until unload() has finished.
            if (lobby_openers::openMachineScene(index)) unload();
            release();
            break;
        }
        default: break;
    }
}

// Picks the follow-up by the alert's type. A closed download alert moves the remembered node to
// downloading and clears it, so a later alert cannot start the same download again.
void LobbyLayer::alertDidDismiss(CCAlertBase* alert) {
    if (dynamic_cast<DownloadAlert*>(alert) && pendingEntry_) {
        pendingEntry_->setEnterNodeState(CPEnterNodeTypeDownloading);
        pendingEntry_ = nullptr;
    }
    if (dynamic_cast<DailySlotsLayer*>(alert) && bonusPrompt_) bonusPrompt_->markVisible();
    // Cleared only if this is the latest alert, so closing an older one does not lose track of a
    // newer one.
    if (alert == lastAlert_) lastAlert_ = nullptr;
    // Refreshed after any alert, since a visit to the store or the wheel may have changed the
    // balance.
    updateCoinsNum();
}

void LobbyLayer::keyBackClicked() {
    // Keys are switched off first so that a second press does not start the exit again, and the
    // data is saved before the game is told to quit.
    setKeypadEnabled(false);
    DataSource::saveDataSource();
    vantorel::VnGameCommon::gameExit();
}

void LobbyLayer::updateCoinsNum() {
    if (coinsLabel_ && user()) coinsLabel_->updateLabelNumber(user()->getCoinsCount(), true);
}

void LobbyLayer::didPurchase(engine::Ref*) { updateCoinsNum(); }

void LobbyLayer::openStore(engine::Ref*) {
    playEffect(SoundEffectButton);
    StoreAlert* store = StoreAlert::create(StoreAlertTabTypeCoins);
    if (!store) return;
    // The store gets this delegate in addition to the general ones that showAlert sets.
    store->setStoreAlertDelegate(this);
    showAlert(store);
}

void LobbyLayer::openSettings(engine::Ref*) {
    playEffect(SoundEffectButton);
    SettingAlert* settings = SettingAlert::create();
    if (!settings) return;
    // Hands over the same track that onEnterTransitionDidFinish fades to, so the settings work
    // with the lobby's music.
    settings->setBgm(SoundBackgroundLobby);
    showAlert(settings);
}

void LobbyLayer::openMoneyTest(engine::Ref*) {
    playEffect(SoundEffectButton);
    lobby_openers::openMoneyTest(this);
}

void LobbyLayer::openEventEditor(engine::Ref*) {
    playEffect(SoundEffectButton);
    lobby_openers::openEventEditor(this);
}
