// The game scene of a machine. Without a script it is the game a person plays (until the lobby
// exists): the save in the writable folder, the desktop host's simulated purchases and the
// time servers; leaving for the lobby ends the program. The "game" script plays a fresh
// profile through every path of the scene: single spins, a bet change, a line win and its
// double-up, an auto-spin run stopped by hand, a forced free-spin run, a forced bonus game
// played to its settlement, a level-up, the pause menu with the pay table, the store and the
// settings, the buy button, running out of coins, and back to the lobby. Forced results go
// through the profile's stop override with stops found by the designer tools' evaluator.
//
// Moments: game-idle, game-spinning, game-spun, game-bet-change, game-line-win, game-doubleup,
// game-auto-spin, game-auto-stopped, game-free-spins-banner, game-free-spins, game-free-spins-over,
// game-bonus-banner, game-bonus, game-bonus-settlement, game-bonus-over, game-level-up,
// game-level-up-unlock, game-pause, game-paytable, game-paytable-symbols, game-paytable-lines,
// game-pause-store, game-pause-settings, game-store, game-out-of-coins.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/ResultStops.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/TouchDispatcher.h"
#include "kit/DateUtil.h"
#include "kit/LogUtil.h"
#include "kit/ProcessRandom.h"
#include "model/data/GameUser.h"
#include "model/rules/BonusA.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/game/AjustBetAlert.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/game/LevelUpAlert.h"
#include "scenes/game/PauseAlert.h"
#include "scenes/game/PayTableAlert.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"

namespace slots::harness {

namespace {

constexpr unsigned kStepTimeout = 60 * 90;  // frames a step may wait before the script gives up
constexpr int kLongPressFinger = 8;
constexpr unsigned kPickEvery = 40;         // frames between two picks in the bonus game

// The first node of type T under `root`, depth first.
template <class T>
T* findUnder(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* hit = dynamic_cast<T*>(child)) return hit;
        if (T* deeper = findUnder<T>(child)) return deeper;
    }
    return nullptr;
}

template <class T>
T* shownAlert(engine::Node* root) {
    T* alert = findUnder<T>(root);
    return alert && alert->isDidShow() && alert->isEnabled() ? alert : nullptr;
}

void backKey() { engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }

class GameRun : public app::Application {
public:
    GameRun(int machine, bool scripted) : machine_(machine), scripted_(scripted) {}
    ~GameRun() override { game_openers::setLobbySceneOpener(nullptr); }

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        if (scripted_) {
            // The same draws on every run, so the tour repeats frame for frame.
            vantorel::seedProcessRandom(7);
            assumeServerTimeReceived();
            // Machine 1 opens at level 20; the script's level-up unlocks the next machine.
            Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(machine_);
            if (slots && user->getLevel() < slots->getUnlockLevel()) user->setLevel(slots->getUnlockLevel());
        } else {
            vantorel::DateUtil::sharedDateUtil()->requestServerTimeStamp();
        }
        // No lobby yet: leaving for it ends the run; a game scene that could not be built
        // ends it with a failure.
        game_openers::setLobbySceneOpener([this] {
            const bool failed = layer() == nullptr;
            if (failed) std::fprintf(stderr, "vantorel-slots: the game scene of machine %d cannot be built\n", machine_);
            std::printf("vantorel-slots: back to the lobby, which is not built yet: the run ends\n");
            status_ = failed ? 1 : (failed_ ? 1 : 0);
            ended_ = true;
        });
        engine::Director::getInstance()->runWithScene(GameLayer::sceneWithSlotsIndex(machine_));
        if (scripted_) buildScript();
        return true;
    }

    void beforeFrame(unsigned frame) override {
        frame_ = frame;
        if (!scripted_ || ended_ || next_ >= steps_.size()) return;
        // A level reached on the way (the free spins' bets count too) is collected, except where
        // the script looks at the level-up itself.
        if (collectLevelUps_ && frame % 30 == 0)
            if (LevelUpAlert* alert = shownAlert<LevelUpAlert>(layer()))
                tapNode(alert->isUnlockShown() ? alert->getCloseButton() : alert->getCollectButton());
        // A bonus game won on the way (in a free-spin run, say) is played and collected too.
        if (!inBonusStep_) {
            pickUntilOver();
            auto* settlement = findUnder<WinningSettlementAlert>(layer());
            if (settlement && settlement->isCountFinished() && frame % 30 == 0) {
                settlement->onCollect(nullptr);
                pick_ = 0;
            }
        }
        Step& step = steps_[next_];
        if (frame < stepStart_ + step.delay) return;
        if (!step.ready || step.ready()) {
            if (step.act) step.act();
            ++next_;
            stepStart_ = frame;
            return;
        }
        if (frame > stepStart_ + kStepTimeout) {
            std::fprintf(stderr, "vantorel-slots: game script: step '%s' never came\n", step.name.c_str());
            failed_ = true;
            status_ = 1;
            ended_ = true;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return ended_; }
    [[nodiscard]] int exitStatus() const override { return status_; }

private:
    struct Step {
        std::string name;
        unsigned delay = 0;            // frames after the previous step before this one may act
        std::function<bool()> ready;   // null: ready at once
        std::function<void()> act;
    };

    static GameLayer* layer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(GameLayerServices::kGameLayerTag)) : nullptr;
    }
    static GameUser* user() { return GameUser::currentUser(); }

    // An alert of the layer on screen (the bar's hidden adjust-bet panel does not count).
    static bool alertOpen(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            auto* alert = dynamic_cast<CCAlertBase*>(child);
            if (alert && alert->isVisible() && !dynamic_cast<AjustBetAlert*>(alert)) return true;
            if (alertOpen(child)) return true;
        }
        return false;
    }
    // Nothing going on: reels at rest, no effect, no alert, no auto-spin waiting.
    static bool idle() {
        GameLayer* game = layer();
        return game && game->getGameState() != GameLayerStatusSpinning && !game->getEffectLayer() &&
               !alertOpen(game) && !game->isAutoSpinScheduled() &&
               game->getAutoSpinMenuItem()->isEnabled() && game->getSpinMenu()->isEnabled();
    }

    void add(std::string name, unsigned delay, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(name), delay, std::move(ready), std::move(act)});
    }
    void shot(const std::string& moment, unsigned delay = 20, std::function<bool()> ready = nullptr) {
        add(moment, delay, std::move(ready), [moment] { engine::requestScreenshot(moment); });
    }
    void force(WantedResult wanted) {
        std::string error;
        auto stops = findStopsFor(wanted, user()->getCurrentSlots(), &error, ++seed_);
        if (stops)
            user()->setNextSpinStops(*stops);
        else
            LogUtil::error("game script: no stops for %s: %s", wantedResultName(wanted), error.c_str());
    }
    void tapSpin() { tapNode(layer()->getAutoSpinMenuItem()); }

    void buildScript() {
        shot("game-idle", 90, idle);
        add("spin", 0, nullptr, [this] { tapSpin(); });
        shot("game-spinning", 40);
        shot("game-spun", 30, idle);
        add("raise the bet", 0, nullptr, [] { tapNode(layer()->getBottomHub()->getPlusItem()); });
        shot("game-bet-change", 20);

        // A line win, then its double-up, collected at once.
        add("line win", 200, idle, [this] {
            force(WantedResult::LineWin);
            tapSpin();
        });
        shot("game-line-win", 150, [] { return layer()->getGameState() == GameLayerStatusResult || idle(); });
        add("double up", 60, [] { return layer()->getBottomHub()->getDoubleItem()->isEnabled(); },
            [] { tapNode(layer()->getBottomHub()->getDoubleItem()); });
        shot("game-doubleup", 30, [] { return shownAlert<DoubleUpAlert>(layer()) != nullptr; });
        add("collect the double-up", 10, nullptr, [] {
            if (DoubleUpAlert* gamble = shownAlert<DoubleUpAlert>(layer())) gamble->onClaimCallback(nullptr);
        });

        // Auto-spin by a long press, stopped by hand after a few spins.
        add("long press", 30, idle, [this] {
            engine::Node* item = layer()->getAutoSpinMenuItem();
            const engine::Size size = item->getContentSize();
            pressAt_ = item->convertToWorldSpace({size.width / 2, size.height / 2});
            engine::Director::getInstance()->getTouchDispatcher()->touchBegan(kLongPressFinger, pressAt_);
            spinsBefore_ = user()->getSpinCountForInterference();
        });
        add("lift the finger", CCLongTouchMenu::kLongTouchFrames + 10, nullptr,
            [this] { engine::Director::getInstance()->getTouchDispatcher()->touchEnded(kLongPressFinger, pressAt_); });
        shot("game-auto-spin", 60);
        add("stop auto", 0, [this] { return user()->getSpinCountForInterference() >= spinsBefore_ + 3; },
            [this] { tapSpin(); });
        shot("game-auto-stopped", 30, idle);

        // A forced free-spin run, which plays by itself.
        add("free spins", 30, idle, [this] {
            force(WantedResult::FreeSpins);
            tapSpin();
        });
        shot("game-free-spins-banner", 60, [] {
            EffectLayer* effect = layer()->getEffectLayer();
            return effect && effect->getEffectType() == EffectTypeFreeSpins;
        });
        shot("game-free-spins", 240, [] { return layer()->getGameState() == GameLayerStatusSpinning; });
        shot("game-free-spins-over", 60, [] { return user()->getFreeSpinCount() == 0 && idle(); });

        // A forced bonus game, picked to its end and collected.
        add("bonus game", 30, idle, [this] {
            inBonusStep_ = true;
            pick_ = 0;
            force(WantedResult::BonusGame);
            tapSpin();
        });
        shot("game-bonus-banner", 40, [] {
            EffectLayer* effect = layer()->getEffectLayer();
            return effect && effect->getEffectType() == EffectTypeBonusGame;
        });
        shot("game-bonus", 60, [] { return shownAlert<BonusGameALert>(layer()) != nullptr; });
        add("pick", 0, [this] { return pickUntilOver(); }, nullptr);
        shot("game-bonus-settlement", 60, [] {
            auto* settlement = findUnder<WinningSettlementAlert>(layer());
            return settlement && settlement->isCountFinished();
        });
        add("collect the bonus", 30, nullptr, [this] {
            if (auto* settlement = findUnder<WinningSettlementAlert>(layer())) settlement->onCollect(nullptr);
            inBonusStep_ = false;
        });
        shot("game-bonus-over", 60, idle);

        // A level-up on the next spin.
        add("level up", 30, idle, [this] {
            collectLevelUps_ = false;
            user()->setCurrentLevelExp(user()->getNextLevelMaxExp() - 1);
            tapSpin();
        });
        shot("game-level-up", 60, [] { return shownAlert<LevelUpAlert>(layer()) != nullptr; });
        add("collect the level", 0, nullptr,
            [] { tapNode(shownAlert<LevelUpAlert>(layer())->getCollectButton()); });
        add("unlock page", 60, nullptr, [] {
            LevelUpAlert* alert = shownAlert<LevelUpAlert>(layer());
            if (!alert || !alert->isUnlockShown()) return;
            engine::requestScreenshot("game-level-up-unlock");
        });
        add("close the level-up", 20, nullptr, [this] {
            LevelUpAlert* alert = shownAlert<LevelUpAlert>(layer());
            if (alert && alert->getCloseButton()) tapNode(alert->getCloseButton());
            collectLevelUps_ = true;
        });

        // The pause menu and what opens inside it.
        add("menu", 60, idle, [] { tapNode(layer()->getMenuButton()); });
        shot("game-pause", 20, [] { return shownAlert<PauseAlert>(layer()) != nullptr; });
        add("pay table", 0, nullptr, [] { tapNode(shownAlert<PauseAlert>(layer())->getRow(2)); });
        shot("game-paytable", 20, [] { return shownAlert<PayTableAlert>(layer()) != nullptr; });
        add("next page", 0, nullptr, [] { tapNode(shownAlert<PayTableAlert>(layer())->getRightArrow()); });
        shot("game-paytable-symbols", 60);
        add("next page", 0, nullptr, [] { tapNode(shownAlert<PayTableAlert>(layer())->getRightArrow()); });
        shot("game-paytable-lines", 60);
        add("close the pay table", 0, nullptr, backKey);
        add("store in the menu", 40, [] { return shownAlert<PauseAlert>(layer()) != nullptr; },
            [] { tapNode(shownAlert<PauseAlert>(layer())->getRow(0)); });
        shot("game-pause-store", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
        add("close the store", 0, nullptr, backKey);
        add("settings", 40, [] { return shownAlert<PauseAlert>(layer()) != nullptr; },
            [] { tapNode(shownAlert<PauseAlert>(layer())->getRow(1)); });
        shot("game-pause-settings", 20, [] { return shownAlert<SettingAlert>(layer()) != nullptr; });
        add("close the settings", 0, nullptr, backKey);
        add("close the menu", 40, [] { return shownAlert<PauseAlert>(layer()) != nullptr; },
            [] { tapNode(shownAlert<PauseAlert>(layer())->getCloseButton()); });

        // The buy button, then running out of coins.
        add("buy", 40, idle, [] { tapNode(layer()->getBottomHub()->getBuyItem()); });
        shot("game-store", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
        add("close the store", 0, nullptr, backKey);
        add("out of coins", 40, idle, [this] {
            coinsBefore_ = user()->getCoinsCount();
            user()->setCoinsCount(0);
            tapSpin();
        });
        shot("game-out-of-coins", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
        add("close the store", 0, nullptr, [this] {
            backKey();
            user()->setCoinsCount(coinsBefore_);
        });

        // Back to the lobby, which ends the run.
        add("menu again", 40, idle, [] { tapNode(layer()->getMenuButton()); });
        add("back to the lobby", 20, [] { return shownAlert<PauseAlert>(layer()) != nullptr; },
            [] { tapNode(shownAlert<PauseAlert>(layer())->getRow(3)); });
    }

    // One pick every kPickEvery frames; true once the bonus game is decided.
    bool pickUntilOver() {
        GameLayer* game = layer();
        if (auto* jars = shownAlert<BonusGameAAlert>(game)) {
            BonusA* rules = jars->getBonusModel();
            if (!rules || rules->isGameOver()) return true;
            if (frame_ % kPickEvery == 0 && pick_ < BonusGameAAlert::kJarCount) tapNode(jars->getJar(pick_++));
            return false;
        }
        if (auto* chests = shownAlert<BonusGameBAlert>(game)) {
            if (chests->isEnded()) return true;
            if (frame_ % kPickEvery != 0 || !chests->getChestMenu()->isEnabled()) return false;
            for (int i = 0; i < BonusGameBAlert::kChestCount; ++i)
                if (Chest* chest = chests->getChest(i); chest && chest->isEnabled()) {
                    tapNode(chest);
                    break;
                }
            return false;
        }
        // The game has closed (or was never shown): its settlement is next.
        return findUnder<WinningSettlementAlert>(game) != nullptr;
    }

    int machine_;
    bool scripted_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    unsigned stepStart_ = 0;
    unsigned frame_ = 0;
    unsigned seed_ = 0;
    engine::Point pressAt_;
    int spinsBefore_ = 0;
    int coinsBefore_ = 0;
    int pick_ = 0;
    bool collectLevelUps_ = true;
    bool inBonusStep_ = false;  // the script plays the bonus game itself
    bool ended_ = false;
    bool failed_ = false;
    int status_ = 0;
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "game",
    .help = "the game scene of a machine, on the player's own save (the game itself until the lobby exists)",
    .options = {{"--machine", "N", "machine to play (0 or 1, default 0)"}},
    .scripts = {{"game", "spins, auto-spin, forced free spins and bonus game, level-up and every alert, on a fresh profile"}},
    .frameWidth = 1280,
    .frameHeight = 768,
    .ownProfile = true,
    .standInRank = 3,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        int machine = 0;
        if (!run.intOption("--machine", 0, 1, &machine, error)) return nullptr;
        return std::make_unique<GameRun>(machine, !run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
