// The designer's screens on their own, over a plain backdrop, in editor mode (the harness's own
// temporary profile, never a person's save): --scene stats (the simulation screen),
// --scene money-test (the running-out-of-money test with its level-up chart). Each has a script
// of the same name that works the screen through real taps and typing and marks a picture at
// each named moment.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "config/AppSetting.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "tools/screens/MoneyTestAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/TestLevelupAlert.h"

namespace slots::harness {

namespace {

// Frames between script steps: an alert slides in within half a second.
constexpr unsigned kStepFrames = 40;

// Types into a box as the host keyboard would.
void type(engine::EditBox* box, const std::string& text) {
    box->beginEditing();
    box->setTextFromKeyboard(text);
    box->endEditing(true);
}

// One designer screen over the backdrop; a script is a list of steps, one every kStepFrames,
// each checking what the step before it did.
class EditorsRun : public app::Application {
public:
    using Opener = std::function<CCAlertBase*(engine::Scene*)>;
    using Step = std::function<bool()>;  // false: the script failed here

    EditorsRun(std::string name, Opener open, std::vector<Step> steps)
        : name_(std::move(name)), open_(std::move(open)), steps_(std::move(steps)) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        // The designer's screens exist in editor mode only.
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
        // The tools work on the player's current machine: machine 0 unless one was chosen.
        if (!user->getCurrentSlots()) user->setCurrentSlotsIndex(0);
        engine::Scene* scene = runBackdropScene();
        screen_ = open_(scene);
        return screen_ != nullptr;
    }

    void beforeFrame(unsigned frame) override {
        if (steps_.empty() || finished_ || frame < kStepFrames * (next_ + 1)) return;
        if (next_ >= steps_.size()) {
            std::printf("%s script: %s\n", name_.c_str(), ok_ ? "passed" : "FAILED");
            finished_ = true;
            return;
        }
        if (!steps_[next_]()) {
            std::fprintf(stderr, "%s script: step %zu failed\n", name_.c_str(), next_ + 1);
            ok_ = false;
        }
        ++next_;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    std::string name_;
    Opener open_;
    std::vector<Step> steps_;
    engine::RefPtr<CCAlertBase> screen_;
    std::size_t next_ = 0;
    bool ok_ = true;
    bool finished_ = false;
};

template <class Alert>
Alert* showAlert(Alert* alert, engine::Node* host) {
    if (alert) alert->showInNode(host, true);
    return alert;
}

std::unique_ptr<app::Application> statsRun(bool scripted) {
    auto screen = std::make_shared<ResultAlert*>(nullptr);
    std::vector<EditorsRun::Step> steps;
    if (scripted)
        steps = {
            [screen] {
                engine::requestScreenshot("stats-open");
                type((*screen)->getSpinsBox(), "2000");
                tapNode((*screen)->getTestButton());
                return (*screen)->getResultText().find("spin次数: 2000") != std::string::npos;
            },
            [screen] {
                engine::requestScreenshot("stats-test");
                tapNode((*screen)->getTestButton());
                return (*screen)->getResultText().find("spin次数: 4000") != std::string::npos;
            },
            [screen] {
                engine::requestScreenshot("stats-test-again");
                tapNode((*screen)->getRetestButton());
                return (*screen)->getResultText().find("spin次数: 2000") != std::string::npos;
            },
            [screen] {
                engine::requestScreenshot("stats-retest");
                type((*screen)->getSpinsBox(), "99999999999");
                tapNode((*screen)->getTestButton());
                return !(*screen)->getMessage().empty();
            },
            [] {
                engine::requestScreenshot("stats-refused");
                return true;
            },
        };
    return std::make_unique<EditorsRun>(
        "stats", [screen](engine::Scene* scene) { return *screen = showAlert(ResultAlert::create(), scene); },
        std::move(steps));
}

std::unique_ptr<app::Application> moneyTestRun(bool scripted) {
    auto screen = std::make_shared<MoneyTestAlert*>(nullptr);
    auto chart = std::make_shared<TestLevelupAlert*>(nullptr);
    std::vector<EditorsRun::Step> steps;
    if (scripted)
        steps = {
            [screen] {
                engine::requestScreenshot("money-test-open");
                (*screen)->onRun();
                return (*screen)->getReport().ran && (*screen)->getReport().spins > 0;
            },
            [screen, chart] {
                engine::requestScreenshot("money-test-run");
                *chart = (*screen)->onLevelup();
                return *chart != nullptr;
            },
            [chart] {
                engine::requestScreenshot("levelup-spin");
                (*chart)->selectSeries(TestLevelupAlert::SeriesMoney);
                return (*chart)->getPolyline().size() > 1;
            },
            [chart] {
                engine::requestScreenshot("levelup-money");
                type((*chart)->getFromBox(), "10");
                type((*chart)->getToBox(), "60");
                (*chart)->selectSeries(TestLevelupAlert::SeriesTime);
                return (*chart)->getPolyline().size() > 1;
            },
            [] {
                engine::requestScreenshot("levelup-time");
                return true;
            },
        };
    return std::make_unique<EditorsRun>(
        "money-test",
        [screen](engine::Scene* scene) { return *screen = showAlert(MoneyTestAlert::create(), scene); },
        std::move(steps));
}

const std::vector<HarnessOption> kEditorOptions = {
    {"--editor", "", "editor mode (always on for the designer's screens, in the run's own folder)"}};

[[maybe_unused]] const bool statsRegistered = registerHarness({
    .name = "stats",
    .help = "the simulation screen of machine 0: spins typed, run, figures listed, per-symbol returns",
    .options = kEditorOptions,
    .scripts = {{"stats", "run, add a run, start again and refuse a too-long count, a picture of each"}},
    .autoScript = "stats",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return statsRun(!run.script.empty()); },
});

[[maybe_unused]] const bool moneyTestRegistered = registerHarness({
    .name = "money-test",
    .help = "the running-out-of-money test and its level-up chart (reset the run's profile)",
    .options = kEditorOptions,
    .scripts = {{"money-test", "run the test, open the level-up chart and draw each series"}},
    .autoScript = "money-test",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return moneyTestRun(!run.script.empty()); },
});

}  // namespace

}  // namespace slots::harness
