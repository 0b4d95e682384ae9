// The lobby on its own, at a chosen player level, with the trusted time assumed answered (so the
// hourly bonus and the daily wheel can be reached): --scene lobby [--level N]. Machines open
// their game scenes through the openers every launch installs.
//
// The "lobby" script reveals the map, taps a locked machine, opens the store and the settings
// through their buttons, collects the hourly coins and opens machine 0 by its start button
// (the same steps as the whole-game tour), marking "lobby-map",
// "lobby-locked", "lobby-store", "lobby-settings", "lobby-hourly", "lobby-collected" and
// "lobby-machine-0" (its game scene).

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/LobbySteps.h"
#include "app/harness/ScriptSteps.h"
#include "engine/run/Director.h"
#include "model/data/GameUser.h"
#include "scenes/lobby/LobbyLayer.h"

namespace slots::harness {

namespace {

constexpr unsigned kLongestRun = 60 * 40;  // frames: a run that never ends stops after 40 s

class LobbyRun : public app::Application {
public:
    LobbyRun(int level, bool scripted) : level_(level), scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        assumeServerTimeReceived();
        if (level_ > 0) user->setLevel(level_);
        // The script shows the lobby itself, not the wheel over it.
        if (scripted_ && user->checkDailyBonus()) user->claimTodaysBonus(0, 0);
        user->setFreeCoinsCountdown(0);  // the hourly coins are due
        engine::Scene* scene = LobbyLayer::scene();
        if (scene->getChildren().empty()) return false;
        lobby_ = static_cast<LobbyLayer*>(scene->getChildren().front());
        engine::Director::getInstance()->runWithScene(scene);
        if (scripted_) buildScript();
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        finished_ = script_.play(frame) != StepScript::Status::Playing || frame >= kLongestRun;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }
    [[nodiscard]] int exitStatus() const override { return script_.status() == StepScript::Status::Failed ? 1 : 0; }

private:
    CheckPointEnterNode* lockedMachine() const {
        engine::Array* nodes = lobby_->getLevelMap()->getSlotsNodes();
        for (std::size_t i = 0; i < nodes->count(); ++i) {
            auto* node = static_cast<CheckPointEnterNode*>(nodes->objectAtIndex(i));
            if (node->getEnterType() == CPEnterNodeTypeLocked) return node;
        }
        return nullptr;
    }

    void buildScript() {
        auto dismissLast = [this] {
            if (CCAlertBase* alert = lobby_->getLastAlert()) alert->dismiss(false);
        };
        script_.shot("lobby-map", 240, [] { return enteredLobby() != nullptr; });
        script_.add("tap a locked machine", 10, nullptr, [this] {
            if (CheckPointEnterNode* locked = lockedMachine()) tapNode(locked->getButton(CheckPointEnterNode::kLockButtonTag));
        });
        script_.shot("lobby-locked", 40);
        script_.add("store", 10, nullptr, [this, dismissLast] {
            dismissLast();
            tapNode(lobby_->getCoinsBar());
        });
        script_.shot("lobby-store", 60);
        script_.add("settings", 10, nullptr, [this, dismissLast] {
            dismissLast();
            tapNode(lobby_->getSettingsButton());
        });
        script_.shot("lobby-settings", 60);
        script_.add("close the settings", 10, nullptr, dismissLast);
        addHourlyCoinsSteps(script_, nullptr, "lobby-hourly", "lobby-collected");
        addOpenMachineSteps(script_, 0, "lobby-machine-0");
    }

    int level_;
    bool scripted_;
    engine::RefPtr<LobbyLayer> lobby_;
    StepScript script_{"lobby script"};
    bool finished_ = false;
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "lobby",
    .help = "the lobby: the level map, the top bar, the hourly coins",
    .options = {{"--level", "N", "the player's level (default: the profile's)"}},
    .scripts = {{"lobby", "reveal the map, tap a locked machine, open the store and settings, collect the hourly "
                          "coins, open machine 0"}},
    .autoScript = "lobby",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        int level = 0;
        if (!run.intOption("--level", 1, 999, &level, error)) return nullptr;
        return std::make_unique<LobbyRun>(level, !run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
