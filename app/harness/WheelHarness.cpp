// The daily wheel over a plain backdrop, on either face: the free face (today's bonus due) or
// the paid face (today's already claimed in this run's profile). The "wheel" script spins the
// free face and claims the summary, marking "wheel-ready", "wheel-spinning", "wheel-stopped",
// "wheel-summary" and "wheel-claimed".

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "scenes/wheel/DailySlotsLayer.h"

namespace slots::harness {

namespace {

constexpr unsigned kLongestRun = 60 * 40;  // frames: a run that never ends stops after 40 s

class WheelRun : public app::Application {
public:
    WheelRun(bool freeFace, bool scripted) : free_(freeFace), scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        assumeServerTimeReceived();
        // The paid face shows when today's bonus is gone; the free face when it is due.
        if (!free_ && user->checkDailyBonus()) user->claimTodaysBonus(0, 0);
        engine::Scene* scene = runBackdropScene();
        wheel_ = DailySlotsLayer::create();
        if (!wheel_) return false;
        wheel_->showInNode(scene, true);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        TurnTableNode* table = wheel_->getTurnTable();
        switch (step_) {
            case 0:
                if (frame >= 120) {
                    engine::requestScreenshot("wheel-ready");
                    tapNode(wheel_->getSpinButton());
                    step_ = 1;
                    spunAt_ = frame;
                }
                break;
            case 1:
                if (frame == spunAt_ + 90) engine::requestScreenshot("wheel-spinning");
                if (table->getTableState() == TableStateStopped) {
                    stoppedAt_ = frame;
                    step_ = 2;
                }
                break;
            case 2:
                if (frame == stoppedAt_ + 20) engine::requestScreenshot("wheel-stopped");
                if (wheel_->getBonusAlert()->isDidShow() && frame >= stoppedAt_ + 200) {
                    engine::requestScreenshot("wheel-summary");
                    tapNode(wheel_->getBonusAlert()->getClaimButton());
                    step_ = 3;
                    claimedAt_ = frame;
                }
                break;
            case 3:
                if (frame == claimedAt_ + 60) {
                    engine::requestScreenshot("wheel-claimed");
                    finished_ = true;
                }
                break;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    bool free_;
    bool scripted_;
    engine::RefPtr<DailySlotsLayer> wheel_;
    int step_ = 0;
    unsigned spunAt_ = 0, stoppedAt_ = 0, claimedAt_ = 0;
    bool finished_ = false;
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "wheel",
    .help = "the daily bonus wheel",
    .options = {{"--face", "free|paid", "which face of the wheel (default free)"}},
    .scripts = {{"wheel", "spin the free face and claim the bonus, a picture at each step"}},
    .autoScript = "wheel",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        const std::string face = run.option("--face", "free");
        if (face != "free" && face != "paid") {
            error = "--face takes free or paid, not '" + face + "'";
            return nullptr;
        }
        if (!run.script.empty() && face != "free") {
            error = "the wheel script spins the free face";
            return nullptr;
        }
        return std::make_unique<WheelRun>(face == "free", !run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
