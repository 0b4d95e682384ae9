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
#include <memory>
#include <optional>

#include "app/harness/GameSteps.h"
#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/ResultStops.h"
#include "app/harness/ScriptSteps.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "kit/DateUtil.h"
#include "kit/ProcessRandom.h"
#include "model/data/GameUser.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "store/screens/StoreAlert.h"

namespace slots::harness {

namespace {

constexpr int kLongPressFinger = 8;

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
            const bool failed = GameSteps::layer() == nullptr;
            if (failed) std::fprintf(stderr, "vantorel-slots: the game scene of machine %d cannot be built\n", machine_);
            std::printf("vantorel-slots: back to the lobby, which is not built yet: the run ends\n");
            status_ = failed || script_.status() == StepScript::Status::Failed ? 1 : 0;
            ended_ = true;
        });
        engine::Director::getInstance()->runWithScene(GameLayer::sceneWithSlotsIndex(machine_));
        if (scripted_) buildScript();
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || ended_) return;
        steps_.watch(frame);
        if (script_.play(frame) == StepScript::Status::Failed) {
            status_ = 1;
            ended_ = true;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return ended_; }
    [[nodiscard]] int exitStatus() const override { return status_; }

private:
    static GameLayer* layer() { return GameSteps::layer(); }
    static GameUser* user() { return GameUser::currentUser(); }
    static bool idle() { return GameSteps::idle(); }

    void buildScript() {
        script_.shot("game-idle", 90, idle);
        steps_.spin(std::nullopt, "game-spinning", "game-spun");
        script_.add("raise the bet", 0, nullptr, [] { tapNode(layer()->getBottomHub()->getPlusItem()); });
        script_.shot("game-bet-change", 20);

        // A line win, then its double-up, collected at once.
        steps_.lineWinAndDoubleUp("game", false);

        // Auto-spin by a long press, stopped by hand after a few spins.
        script_.add("long press", 30, idle, [this] {
            engine::Node* item = layer()->getAutoSpinMenuItem();
            const engine::Size size = item->getContentSize();
            pressAt_ = item->convertToWorldSpace({size.width / 2, size.height / 2});
            engine::Director::getInstance()->getTouchDispatcher()->touchBegan(kLongPressFinger, pressAt_);
            spinsBefore_ = user()->getSpinCountForInterference();
        });
        script_.add("lift the finger", CCLongTouchMenu::kLongTouchFrames + 10, nullptr,
                    [this] { engine::Director::getInstance()->getTouchDispatcher()->touchEnded(kLongPressFinger, pressAt_); });
        script_.shot("game-auto-spin", 60);
        script_.add("stop auto", 0, [this] { return user()->getSpinCountForInterference() >= spinsBefore_ + 3; },
                    [this] { steps_.tapSpin(); });
        script_.shot("game-auto-stopped", 30, idle);

        // A forced free-spin run, which plays by itself.
        script_.add("free spins", 30, idle, [this] {
            steps_.force(WantedResult::FreeSpins);
            steps_.tapSpin();
        });
        script_.shot("game-free-spins-banner", 60, [] {
            EffectLayer* effect = layer()->getEffectLayer();
            return effect && effect->getEffectType() == EffectTypeFreeSpins;
        });
        script_.shot("game-free-spins", 240, [] { return layer()->getGameState() == GameLayerStatusSpinning; });
        script_.shot("game-free-spins-over", 60, [] { return user()->getFreeSpinCount() == 0 && idle(); });

        steps_.bonusGame("game-bonus");
        steps_.levelUp("game");
        steps_.pauseMenu("game");

        // The buy button, then running out of coins.
        steps_.store("game", false);
        script_.add("out of coins", 40, idle, [this] {
            coinsBefore_ = user()->getCoinsCount();
            user()->setCoinsCount(0);
            steps_.tapSpin();
        });
        script_.shot("game-out-of-coins", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
        script_.add("close the store", 0, nullptr, [this] {
            pressBackKey();
            user()->setCoinsCount(coinsBefore_);
        });

        // Back to the lobby, which ends the run.
        steps_.backToLobby();
    }

    int machine_;
    bool scripted_;
    StepScript script_{"game script"};
    GameSteps steps_{script_, nullptr};
    engine::Point pressAt_;
    int spinsBefore_ = 0;
    int coinsBefore_ = 0;
    bool ended_ = false;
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
