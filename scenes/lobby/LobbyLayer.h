#pragma once
// The home scene: the level map over three parallax backgrounds, and a top bar with the level
// bar, the coin balance and its buy button, the settings and the hourly free coins. Entering
// replays the level circles up to the player's level while the map scrolls along; the first
// entry opens the daily wheel when today's bonus is due, else a return from a machine may show
// an interstitial or the rate-us request. Tapping a machine enters it, offers its download, or
// tells the level that unlocks it. Back leaves the app.

#include "engine/core/Array.h"
#include "engine/scene/Scene.h"
#include "scenes/lobby/BonusPromptNode.h"
#include "scenes/lobby/CheckPointLayer.h"
#include "store/screens/StoreAlertTypes.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/scroll/VnScrollLayer.h"

class LobbyLayer : public CCLayerBoard,
                   public vantorel::VnScrollLayerDelegate,
                   public CheckPointEnterNodeDelegate,
                   public CCAlertBaseDelegate,
                   public StoreAlertDelegate {
public:
    static constexpr float kMapMoveSeconds = 0.5f;
    static constexpr float kDailyWheelDelay = 0.5f;
    static constexpr int kMapMoveActionTag = 8101;

    static engine::Scene* scene();
    static LobbyLayer* create();
    ~LobbyLayer() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    bool load() override;
    void unload() override;
    bool createView() override;
    void scrollLayerDidScroll(vantorel::VnScrollLayer* layer) override;
    void scrollLayerWillBeginDragging(vantorel::VnScrollLayer* layer) override {}
    void scrollLayerDidEndDragging(vantorel::VnScrollLayer* layer, bool decelerate) override {}
    void CheckPointEnterNodeDidAcitve(CheckPointEnterNode* node) override;
    void alertDidDismiss(CCAlertBase* alert) override;
    void purchaseSuccessful(StoreAlert* alert) override { updateCoinsNum(); }

    void showDailySlots();
    // Scrolls the map so that the machine stands in the middle of the window (as far as the map
    // reaches) in 0.5 s.
    void moveToSlots(int machine);
    void showLevelCircle();
    void stopShowingLevelCircle();
    void updateCoinsNum();
    // The parallax step: every frame.
    void update(float dt) override;

    [[nodiscard]] vantorel::VnScrollLayer* getScrollLayer() const { return scrollLayer_; }
    [[nodiscard]] CheckPointLayer* getLevelMap() const { return levelMap_; }
    [[nodiscard]] BonusPromptNode* getBonusPrompt() const { return bonusPrompt_; }
    [[nodiscard]] CCAnimateLabel* getCoinsLabel() const { return coinsLabel_; }
    [[nodiscard]] LevelPromptNode* getLevelPrompt() const { return levelPrompt_; }
    [[nodiscard]] engine::Array* getBackgroundLayers() const { return backgrounds_; }
    [[nodiscard]] engine::MenuItem* getSettingsButton() const { return settingsButton_; }
    [[nodiscard]] engine::MenuItem* getCoinsBar() const { return coinsBar_; }
    [[nodiscard]] engine::MenuItem* getBuyButton() const { return buyButton_; }
    // The designer buttons of editor mode (null outside it): the money-run test and the event editor.
    [[nodiscard]] engine::MenuItem* getMoneyTestButton() const { return moneyTestButton_; }
    [[nodiscard]] engine::MenuItem* getEventEditorButton() const { return eventEditorButton_; }
    [[nodiscard]] int getMapTarget() const { return mapTarget_; }
    [[nodiscard]] bool isDailyChecked() const { return dailyChecked_; }
    // The alert last opened by the lobby (store, settings, prompts, daily wheel), or null.
    [[nodiscard]] CCAlertBase* getLastAlert() const { return lastAlert_; }

private:
    LobbyLayer() = default;
    void checkDailyBonus();
    void buildBackgrounds();
    void buildTopBar();
    void openStore(engine::Ref* sender);
    void openSettings(engine::Ref* sender);
    void openMoneyTest(engine::Ref* sender);
    void openEventEditor(engine::Ref* sender);
    void didPurchase(engine::Ref* product);
    void showAlert(CCAlertBase* alert);
    [[nodiscard]] int revealCount() const;

    engine::Array* backgrounds_ = nullptr;  // retained
    vantorel::VnScrollLayer* scrollLayer_ = nullptr;
    CCAnimateLabel* coinsLabel_ = nullptr;
    LevelPromptNode* levelPrompt_ = nullptr;
    BonusPromptNode* bonusPrompt_ = nullptr;
    CheckPointLayer* levelMap_ = nullptr;
    engine::MenuItem* settingsButton_ = nullptr;
    engine::MenuItem* coinsBar_ = nullptr;
    engine::MenuItem* buyButton_ = nullptr;
    engine::MenuItem* moneyTestButton_ = nullptr;    // in the top bar's menu, editor mode only
    engine::MenuItem* eventEditorButton_ = nullptr;  // the same
    bool entered_ = false;
    bool dailyChecked_ = false;
    int mapTarget_ = 0;
    CheckPointEnterNode* pendingEntry_ = nullptr;  // not retained: a child of the map
    CCAlertBase* lastAlert_ = nullptr;             // not retained
};
