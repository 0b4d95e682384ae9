// The lobby on its own, at a chosen player level, with the trusted time assumed answered (so the
// hourly bonus and the daily wheel can be reached): --scene lobby [--level N]. Machines open
// their game scenes through the openers every launch installs.
//
// The "lobby" script reveals the map, taps a locked machine, opens the store and the settings
// through their buttons, collects the hourly coins and opens machine 0, marking "lobby-map",
// "lobby-locked", "lobby-store", "lobby-settings", "lobby-hourly", "lobby-collected" and
// "lobby-machine-0" (its game scene).

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "engine/render/ScreenshotRequests.h"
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
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        auto dismissLast = [this] {
            if (CCAlertBase* alert = lobby_->getLastAlert()) alert->dismiss(false);
        };
        switch (frame) {
            case 240: engine::requestScreenshot("lobby-map"); break;
            case 250:
                if (CheckPointEnterNode* locked = lockedMachine()) lobby_->CheckPointEnterNodeDidAcitve(locked);
                break;
            case 290: engine::requestScreenshot("lobby-locked"); break;
            case 300: dismissLast(); tapNode(lobby_->getCoinsBar()); break;
            case 360: engine::requestScreenshot("lobby-store"); break;
            case 370: dismissLast(); tapNode(lobby_->getSettingsButton()); break;
            case 430: engine::requestScreenshot("lobby-settings"); break;
            case 440: dismissLast(); break;
            case 480: engine::requestScreenshot("lobby-hourly"); break;
            case 490: tapNode(lobby_->getBonusPrompt()); break;
            case 520: engine::requestScreenshot("lobby-collected"); break;
            case 600:
                if (CheckPointEnterNode* first = lobby_->getLevelMap()->getEnterNode(0))
                    lobby_->CheckPointEnterNodeDidAcitve(first);
                break;
            case 720: engine::requestScreenshot("lobby-machine-0"); break;
            case 730: finished_ = true; break;
            default: break;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    CheckPointEnterNode* lockedMachine() const {
        engine::Array* nodes = lobby_->getLevelMap()->getSlotsNodes();
        for (std::size_t i = 0; i < nodes->count(); ++i) {
            auto* node = static_cast<CheckPointEnterNode*>(nodes->objectAtIndex(i));
            if (node->getEnterType() == CPEnterNodeTypeLocked) return node;
        }
        return nullptr;
    }

    int level_;
    bool scripted_;
    engine::RefPtr<LobbyLayer> lobby_;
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
