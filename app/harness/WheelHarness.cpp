// The daily wheel over a plain backdrop, on either face: the free face (today's bonus due) or
// the paid face (today's already claimed in this run's profile). The "wheel" script spins the
// free face and claims the summary, marking "wheel-ready", "wheel-spinning", "wheel-stopped",
// "wheel-summary" and "wheel-claimed".

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/ScriptSteps.h"
#include "app/harness/WheelSteps.h"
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
        if (scripted_) addDailyWheelSteps(script_, [this] { return wheel_.get(); }, nullptr);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        finished_ = script_.play(frame) != StepScript::Status::Playing || frame >= kLongestRun;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }
    [[nodiscard]] int exitStatus() const override { return script_.status() == StepScript::Status::Failed ? 1 : 0; }

private:
    bool free_;
    bool scripted_;
    engine::RefPtr<DailySlotsLayer> wheel_;
    StepScript script_{"wheel script"};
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
