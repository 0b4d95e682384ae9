#pragma once
// The scene of one slot machine: background, five reels in their frame, line plaques, level
// bar, tip strip, bottom bar, the spin button and the menu button. It runs the play loop
// (single spins, auto-spin by a long press, free spins, quick stop), settles each spin through
// the profile when the reels have stopped, hands the result to the win presentation and reacts
// to what the spin leads to: effects, the bonus game, free spins, level-up, double-up, running
// out of coins. It opens the pause menu, the store and the double-up, and leaves for the lobby
// or the next machine.
//
// Game states: 1 idle -> 3 reels turning -> 4 settled, result on screen -> 1. A level-up holds
// the spin in state 3 until its alert closes, then settles it (1 -> 4).

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "scenes/common/GameLayerServices.h"
#include "scenes/game/GameBottomHubLayer.h"
#include "scenes/reels/EffectLayer.h"
#include "scenes/reels/EffectType.h"
#include "scenes/reels/PayLineDrawNode.h"
#include "scenes/reels/ReelSprite.h"
#include "scenes/reels/ReelSpriteDelegate.h"
#include "scenes/reels/ResultLayer.h"
#include "scenes/reels/TipSprite.h"
#include "store/screens/StoreAlertTypes.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/CoinsRainNode.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/menu/CCLongTouchItemToggle.h"
#include "ui/menu/CCLongTouchMenu.h"

enum GameLayerStatus : int {
    GameLayerStatusIdle = 1,
    GameLayerStatusSpinning = 3,  // reels turning
    GameLayerStatusResult = 4,    // spin settled, result on screen
};

enum SpinButtonState : int {
    SpinButtonStateSpin = 1,      // spin face; a tap spins once
    SpinButtonStateAuto = 2,      // spin face; a tap starts auto-spin
    SpinButtonStateStop = 3,      // stop face; a tap stops the reels
    SpinButtonStateStopAuto = 4,  // stop-auto (or free-spin) face; a tap stops and ends auto-spin
    SpinButtonStateDisabled = 5,
};

class GameLayer : public CCLayerBoard,
                  public ReelSpriteDelegate,
                  public EffectLayerDelegate,
                  public ResultLayerDelegate,
                  public CCAlertBaseDelegate,
                  public StoreAlertDelegate,
                  public GameLayerServices {
public:
    static constexpr float kAutoSpinAfterLoss = 0.5f;   // seconds from a losing spin to the next
    static constexpr float kBonusAlertDelay = 2.5f;     // from the bonus banner to the bonus game
    static constexpr float kSceneFadeSeconds = 0.5f;
    static constexpr float kCoinRainRemoveDelay = 3.0f;
    static constexpr int kCoinRainZ = 2501;
    static constexpr int kFlyingStarsZ = 2002;
    static constexpr int kEffectZ = 3000;
    static constexpr int kBonusEffectZ = 2501;
    static constexpr int kReelsZ = 1998;

    // A scene holding the machine's game layer. When the layer cannot be built the scene leaves
    // for the lobby at once (a log line names the machine), so the player is never stranded.
    static engine::Scene* sceneWithSlotsIndex(int machineIndex);
    // Null on failure.
    static GameLayer* createWithSlotsIndex(int machineIndex);
    ~GameLayer() override;

    virtual bool initWithSlotsIndex(int machineIndex);
    // Reels on screen.
    void reelSpriteDidStartSpinAction(ReelSprite* reel) override {}
    void reelSpriteDidStopSpinAction(ReelSprite* reel) override;
    void reelSpriteWillFixWild(ReelSprite* reel) override;
    // Effects and the win presentation.
    void effectLayerDidFinished(EffectLayer* layer) override;
    void resultLayerDidFinsished(ResultLayer* layer) override;
    void resultLayerDidGetDiamondReward(ResultLayer* layer) override {}
    void showBonusLayer(ResultLayer* layer) override;
    void showFreeSpinsLayer(ResultLayer* layer) override;
    void showLevelUpLayer(ResultLayer* layer) override;
    void showEffectLayer(ResultLayer* layer, EffectType type) override;
    void activeBtnSpin(ResultLayer* layer) override;
    // Store purchases while the store opened by this layer is up.
    void purchaseSuccessful(StoreAlert* store) override;
    // Alerts this layer opened.
    void alertWillShow(CCAlertBase* alert) override {}
    void alertWillDismiss(CCAlertBase* alert) override {}
    void alertDidShow(CCAlertBase* alert) override;
    void alertDidDismiss(CCAlertBase* alert) override;
    [[nodiscard]] virtual CCLongTouchItemToggle* getAutoSpinMenuItem() const { return spinItem_; }
    [[nodiscard]] virtual SpinButtonState getSpinButtonState() const { return spinButtonState_; }

    bool load() override;
    void unload() override;
    bool createView() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    // What other screens ask of the game layer.
    void addCoinsRain() override;
    void removeCoinsRain() override;
    void addParticleShadow() override;
    float addFlyingStars(const engine::Point& worldPoint) override;
    void updataLevelPrompt() override;
    void resetResultLayer() override;

    // Buttons.
    void onSpinCallback(engine::Ref* sender);
    void onMenuCallback(engine::Ref* sender);
    void onBuyCallBack(engine::Ref* sender);
    void onDoubleCallback(engine::Ref* sender);
    void onVECallback(engine::Ref* sender);

    void setSpinButtonState(SpinButtonState state);
    void setGameState(GameLayerStatus state);
    [[nodiscard]] GameLayerStatus getGameState() const { return gameState_; }
    void setEnable(bool enabled);
    void setBtnSpinEnabled(bool enabled);
    void spin();
    void quickStop();
    void showSpinResult();
    void autoSpin(float dt);
    void showLevelUpAlert();
    void addBonusLayer();

    // For tests and harnesses.
    [[nodiscard]] int getMachineID() const { return machineID_; }
    [[nodiscard]] int getMachineResID() const { return machineResID_; }
    [[nodiscard]] bool isInFreeSpinMode() const { return inFreeSpinMode_; }
    [[nodiscard]] GameBottomHubLayer* getBottomHub() const { return bottomHub_; }
    [[nodiscard]] LevelPromptNode* getLevelPrompt() const { return levelPrompt_; }
    [[nodiscard]] engine::Array* getReels() const { return reels_; }
    [[nodiscard]] TipSprite* getTipSprite() const { return tipSprite_; }
    [[nodiscard]] engine::MenuItem* getMenuButton() const { return menuItem_; }
    [[nodiscard]] engine::MenuItem* getEditorButton() const { return editorItem_; }
    [[nodiscard]] EffectLayer* getEffectLayer() const { return effectLayer_; }
    [[nodiscard]] ResultLayer* getResultLayer() const { return resultLayer_; }
    [[nodiscard]] PayLineDrawNode* getPayLineNode() const { return payLineNode_; }
    [[nodiscard]] CCLongTouchMenu* getSpinMenu() const { return spinMenu_; }
    [[nodiscard]] CCAnimateLabel* getFreeSpinLabel() const { return freeSpinLabel_; }
    [[nodiscard]] CCAlertBase* getPendingBonusAlert() const { return bonusAlert_; }
    [[nodiscard]] CoinsRainNode* getCoinsRain() const { return coinsRain_; }
    [[nodiscard]] bool isAutoSpinScheduled() const;
    [[nodiscard]] bool isLeaving() const { return leaving_; }

private:
    GameLayer() = default;
    void createReelSprite();
    void addLinePlaques();
    engine::MenuItem* spinFace(const char* normal, const char* selected, const char* captionNormal,
                               const char* captionSelected, const engine::Point* captionAt);
    void startSpin();
    void scheduleAutoSpin(float delay);
    void cancelAutoSpin();
    void showEffect(EffectType type, int zOrder);
    // Alerts the layer opens: the back key and the delegate go to this layer.
    void showAlert(CCAlertBase* alert, bool resetResult);
    // Pays and books the spin whose reels have stopped (game state 4).
    void settleSpin();
    // A spin held in state 3 by a level-up: settled now, exactly once.
    void settleDeferredSpin();
    // The level-up alert closed (or could not be made): the held spin settles, or the
    // presentation it interrupted goes on.
    void afterLevelUp();
    void starArrived(engine::Node* star);
    void resetResultLayerFromBar(engine::Ref* bar);
    // The spin is settled and its presentation over: change machine or go to the lobby.
    void goToMachine(int machineIndex);
    void leaveToLobby();
    // The bonus alert is let go once both its timer and its banner's end have happened.
    void releaseBonusAlertIfDone();

    CCLongTouchItemToggle* spinItem_ = nullptr;  // in the spin menu
    SpinButtonState spinButtonState_ = SpinButtonStateSpin;
    int machineID_ = 0;
    int machineResID_ = 0;
    bool inFreeSpinMode_ = false;
    GameLayerStatus gameState_ = GameLayerStatusIdle;
    LevelPromptNode* levelPrompt_ = nullptr;      // child
    GameBottomHubLayer* bottomHub_ = nullptr;     // child
    engine::Array* reels_ = nullptr;              // retained, the five ReelSprite (children)
    TipSprite* tipSprite_ = nullptr;              // child
    engine::MenuItem* menuItem_ = nullptr;        // in the layer's menu
    engine::MenuItem* editorItem_ = nullptr;      // in the layer's menu, editor mode only
    EffectLayer* effectLayer_ = nullptr;          // child while an effect is on screen
    ResultLayer* resultLayer_ = nullptr;          // child
    PayLineDrawNode* payLineNode_ = nullptr;      // child
    CCLongTouchMenu* spinMenu_ = nullptr;         // child
    CCAnimateLabel* freeSpinLabel_ = nullptr;     // on the free-spin face
    CCAlertBase* bonusAlert_ = nullptr;           // retained until its timer and its banner are over
    bool bonusTimerDone_ = false;
    bool bonusEffectDone_ = false;
    bool bonusInEffect_ = false;    // the banner on screen announces a bonus game that was made
    bool bonusPresented_ = false;   // the spin on screen has shown its bonus game
    bool deferredSettlement_ = false;  // a level-up alert holds the stopped spin unpaid
    CoinsRainNode* coinsRain_ = nullptr;          // child while raining
    int nextMachine_ = -1;   // set by a level-up's play-now while the spin's presentation finishes
    bool leaving_ = false;   // the scene is being replaced
};
