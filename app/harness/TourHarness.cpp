// The whole game as a scripted session (--script tour): the game's own launch (splash, then the
// lobby, with the time servers answering), played through the real director with taps through
// the real dispatchers. It spins the daily wheel the first lobby offers, opens machine 0 by its
// map node, spins, gambles a forced line win, plays a forced bonus game, levels up to the level
// that opens machine 1, buys coins through the platform's billing, opens the pay table and the
// settings, goes back to the lobby, collects the hourly coins, opens machine 1 and plays its
// bonus game, and quits from the lobby.
//
// A picture is marked at each named moment (splash, lobby..., wheel-..., game-..., bonus-a...,
// bonus-b...). The run fails, naming the step, when a step never comes, a resource is missing or
// a coin moves that no event paid: every coin is booked in a ledger, printed at the end, that
// must balance against the balance, and the save the run leaves must load with that balance.
//
// --time-server URL asks that server (both of the game's servers) instead of the build's.

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/GameApplication.h"
#include "app/SplashLayer.h"
#include "app/harness/CoinLedger.h"
#include "app/harness/GameSteps.h"
#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/LobbySteps.h"
#include "app/harness/ScriptSteps.h"
#include "app/harness/WheelSteps.h"
#include "engine/core/ResourceLog.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "kit/DateUtil.h"
#include "kit/ProcessRandom.h"
#include "kit/VnDateKitHelper.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/wheel/DailySlotsLayer.h"

namespace slots::harness {

namespace {

constexpr double kServerTimeSeconds = 12;  // the request's own time-out is 10 s
constexpr unsigned kFramesPerLook = 60;    // a picture a second after a screen has settled

GameUser* user() { return GameUser::currentUser(); }

class TourRun : public app::GameApplication {
public:
    explicit TourRun(std::string timeServer) : timeServer_(std::move(timeServer)) {}

    // The time servers are asked first and the game is launched once they have answered (frames
    // run meanwhile, so the browser's requests complete too): the first lobby then always knows
    // the trusted time and every run plays alike.
    bool applicationDidFinishLaunching() override {
        started_ = std::chrono::steady_clock::now();
        // The same draws on every run, so the tour repeats frame for frame.
        vantorel::seedProcessRandom(7);
        if (!timeServer_.empty()) vantorel::VnDateKitHelper::sharedDateKitHelper()->setTimeServers(timeServer_, timeServer_);
        vantorel::DateUtil::sharedDateUtil()->requestServerTimeStamp();
        // Frames run without a scene until then; each one delivers what the requests brought.
        engine::Director::getInstance()->startAnimation();
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (ended_) return;
        if (!launched_) return launchOnceTheTimeIsKnown();
        ++frames_;
        if (!engine::ResourceLog::getInstance()->empty()) {
            for (const auto& entry : engine::ResourceLog::getInstance()->entries())
                std::fprintf(stderr, "vantorel-slots: tour: missing resource %s\n", entry.name.c_str());
            script_.fail("a resource is missing");
        }
        steps_.watch(frame);
        if (script_.play(frame) != StepScript::Status::Playing) ended_ = true;
    }

    [[nodiscard]] bool scriptFinished() const override { return ended_; }

    // Runs once, after the scenes are gone: the ledger against the balance, then the save read
    // back from its file.
    [[nodiscard]] int exitStatus() const override {
        if (!status_) status_ = finalCheck();
        return *status_;
    }

private:
    bool fail(const char* step, const std::string& why) {
        std::fprintf(stderr, "vantorel-slots: tour: step '%s' failed: %s\n", step, why.c_str());
        status_ = 1;
        return false;
    }

    void launchOnceTheTimeIsKnown() {
        vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
        const vantorel::RequestServerTimeStatus status = clock->getRequestServerTimeStatus();
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (status == vantorel::RequestServerTimeStatusRequesting && waited < kServerTimeSeconds) return;
        ended_ = true;
        if (status != vantorel::RequestServerTimeStatusReceived) {
            fail("server time", "no answer from the time servers" +
                                    (timeServer_.empty() ? std::string(" (start slots-timeserver --port 18081 --port 18082, as "
                                                                       "make run does, or give --time-server URL)")
                                                         : " at " + timeServer_));
            return;
        }
        // The launch asks for the time as well; the answer has just come, so it is not asked
        // again (a second request still out when the lobby opens would keep the wheel away).
        clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusRequesting);
        const bool launched = GameApplication::applicationDidFinishLaunching();
        clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
        if (!launched) return (void)fail("launch", "the game did not launch");
        GameUser* player = user();
        if (!player) return (void)fail("launch", "no player profile");
        ledger_.start(player->getCoinsCount());
        buildScript();
        launched_ = true;
        ended_ = false;
    }

    int finalCheck() const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (script_.status() == StepScript::Status::Failed) return 1;
        if (!script_.allStepsDone()) {
            std::fprintf(stderr, "vantorel-slots: tour: the program ended during step '%s'\n", script_.currentStep().c_str());
            return 1;
        }
        GameUser* player = user();
        const long long coins = player->getCoinsCount();
        const int level = player->getLevel();
        std::printf("vantorel-slots: tour: the coin ledger:\n%s", ledger_.report(coins).c_str());
        if (!ledger_.balances(coins)) {
            std::fprintf(stderr, "vantorel-slots: tour: the ledger does not balance: %lld booked, %lld held\n",
                         ledger_.expectedEnd(), coins);
            return 1;
        }
        // As a restart would: everything dropped, the save read from its file.
        DataSource::purgeSharedDataSource();
        GameUser* reloaded = DataSource::sharedDataSource()->getGameUser();
        if (!reloaded || reloaded->getCoinsCount() != coins || reloaded->getLevel() != level) {
            std::fprintf(stderr, "vantorel-slots: tour: the save reloads with %d coins at level %d, not %lld at level %d\n",
                         reloaded ? reloaded->getCoinsCount() : -1, reloaded ? reloaded->getLevel() : -1, coins, level);
            return 1;
        }
        std::printf("vantorel-slots: tour: the save reloads with %lld coins at level %d\n", coins, level);
        std::printf("vantorel-slots: tour: passed: %zu steps, %u frames in %.1f s\n", script_.stepCount(), frames_, seconds);
        return 0;
    }

    void buildScript() {
        script_.shot("splash", 2, [] { return runningLayer<app::SplashLayer>() != nullptr; });
        script_.shot("lobby", kFramesPerLook, [] { return enteredLobby() != nullptr; });

        // The first lobby of the day offers the daily wheel.
        addDailyWheelSteps(script_, [] { return findUnder<DailySlotsLayer>(runningLayer<LobbyLayer>()); }, &ledger_);
        // Once the coin label has counted up to the wheel's coins.
        script_.shot("lobby-after-wheel", 2 * kFramesPerLook,
                     [] { return enteredLobby() && !findUnder<DailySlotsLayer>(enteredLobby()); });

        openMachine(0);
        steps_.spin(WantedResult::NoWin, "game-spinning", "game-spun");
        steps_.lineWinAndDoubleUp("game", true);
        steps_.bonusGame("bonus-a");
        // Experience up to one short of the level that opens machine 1; the spin reaches it.
        steps_.levelUp("game", [this] {
            Slots* next = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(1);
            GameUser* player = user();
            if (!next || player->getNextLevelMaxExp() <= 0) return script_.fail("no level opens machine 1");
            while (player->getLevel() < next->getUnlockLevel() - 1)
                player->addExp(player->getNextLevelMaxExp() - player->getCurrentLevelExp());
            player->addExp(player->getNextLevelMaxExp() - player->getCurrentLevelExp() - 1);
            steps_.force(WantedResult::NoWin);
        });
        steps_.store("game", true);
        steps_.pauseMenu("game");
        steps_.backToLobby();

        script_.add("back in the lobby", 0, [this] { return enteredLobby(firstLobby_.get()) != nullptr; },
                    [this] { firstLobby_ = enteredLobby(); });
        script_.shot("lobby-back", kFramesPerLook);
        addHourlyCoinsSteps(script_, &ledger_, "lobby-hourly", "lobby-hourly-collected");

        // The level circles up to the player's level light one by one and the map follows them
        // to machine 1, which the level-up has opened.
        script_.shot("lobby-machine-1", kFramesPerLook, [] {
            LobbyLayer* lobby = enteredLobby();
            if (!lobby || lobby->getMapTarget() != 1) return false;
            if (lobby->getScrollLayer()->getContainer()->numberOfRunningActions() > 0) return false;
            CheckPointEnterNode* node = lobby->getLevelMap()->getEnterNode(1);
            const engine::Size size = node->getContentSize();
            const engine::Point middle = node->convertToWorldSpace({size.width / 2, size.height / 2});
            return middle.x > 0 && middle.x < engine::Director::getInstance()->getWinSize().width;
        });
        openMachine(1);
        steps_.bonusGame("bonus-b");
        steps_.backToLobby();
        script_.shot("lobby-end", kFramesPerLook, [this] { return enteredLobby(firstLobby_.get()) != nullptr; });
        // The lobby's back key saves and leaves the game.
        script_.add("quit", 0, nullptr, pressBackKey);
    }

    // Opens a machine from the lobby, noting the lobby left, which a return replaces.
    void openMachine(int machine) {
        script_.add("leave the lobby", 0, [] { return enteredLobby() != nullptr; },
                    [this] { firstLobby_ = enteredLobby(); });
        addOpenMachineSteps(script_, machine, "game-machine-" + std::to_string(machine));
    }

    std::string timeServer_;
    CoinLedger ledger_;
    StepScript script_{"tour"};
    GameSteps steps_{script_, &ledger_};
    engine::RefPtr<LobbyLayer> firstLobby_;  // the lobby a machine was opened from
    unsigned frames_ = 0;
    bool launched_ = false;  // the game's own launch has run
    bool ended_ = false;
    std::chrono::steady_clock::time_point started_;
    mutable std::optional<int> status_;
};

[[maybe_unused]] const bool registered = registerHarness({
    .kind = HarnessKind::Script,
    .name = "tour",
    .help = "the whole game from its launch: wheel, both machines, gamble, bonus games, level-up, purchase, "
            "pay table, settings, hourly coins; a picture at each step and a coin ledger that must balance",
    .options = {{"--time-server", "URL", "with --script tour: the time server to ask (default: the build's two)"}},
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        return std::make_unique<TourRun>(run.option("--time-server"));
    },
});

}  // namespace

}  // namespace slots::harness
