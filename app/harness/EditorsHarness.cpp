// The designer's screens on their own, in editor mode with the test data (the harness's own
// temporary profile, never a person's save): --scene stats (the simulation screen), --scene
// money-test (the running-out-of-money test with its level-up chart), --scene editor (the reel
// editor pushed over the machine's game scene, whose editor button the script presses; Return
// pops back), --scene paytable-editor and --scene bonus-editor (the reel editor with that editor
// open), --scene events (the event editor over the lobby, opened as its designer button opens it).
// Each has a script of the same name that works the screen through real taps and typing and
// marks a picture at each named moment.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/ScreenOpeners.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "tools/screens/MoneyTestAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/TestLevelupAlert.h"
#include "tools/screens/BonusEditorAlert.h"
#include "tools/screens/EventItem.h"
#include "tools/screens/EventLayer.h"
#include "tools/screens/ResultItem.h"
#include "tools/screens/PayTableEditorAlert.h"
#include "tools/screens/SymbolItem.h"
#include "tools/screens/VisualEditorLayer.h"
#include "ui/menu/CustomDropDownListBox.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Value.h"
#include "config/GameConfig.h"
#include "model/rules/Reel.h"
#include "tools/SlotsTester.h"

namespace slots::harness {

namespace {

// Frames between a step's picture and its action, and between steps: an alert slides in
// within half a second.
constexpr unsigned kStepFrames = 40;

// Types into a box as the host keyboard would.
void type(engine::EditBox* box, const std::string& text) {
    // The text goes in between the start and the end of an edit session, so the box passes through
    // the same stages as with typed input. Scripts rely on this to have a value entered before
    // they press the next button.
    box->beginEditing();
    box->setTextFromKeyboard(text);
    box->endEditing(true);
}

// One designer screen over the backdrop; a script is a list of steps, one every kStepFrames,
// each checking what the step before it did.
class EditorsRun : public app::Application {
public:
    using Opener = std::function<engine::Node*(engine::Scene*)>;
    // A picture of what the steps before did (none when empty), then the step's action.
    struct Step {
        std::string picture;
        std::function<bool()> act;  // false: the script failed here
    };

    // What the screen opens over: a plain backdrop, the machine's game scene or the lobby.
    enum class Under { Backdrop, Game, Lobby };
    EditorsRun(std::string name, Opener open, std::vector<Step> steps, int machine = 0, Under under = Under::Backdrop)
        : name_(std::move(name)), open_(std::move(open)), steps_(std::move(steps)), machine_(machine), under_(under) {}

    // Prepares the player, switches to editor mode, picks the machine, and only then builds the
    // scene and opens the screen over it. The order matters: the screens read the current user and
    // its machine as they open. Any stage that yields nothing ends the launch with false.
    bool applicationDidFinishLaunching() override {
        if (!prepareHarnessPlayer()) return false;
        // The designer's screens exist in editor mode only: --editor or not, they run in it.
        GameUser* user = app::enterEditorMode();
        if (!user) return false;
        // The tools work on the player's current machine.
        user->setCurrentSlotsIndex(machine_);
        engine::Scene* scene = nullptr;
        if (under_ == Under::Backdrop) {
            scene = runBackdropScene();
        } else {
            // The game's own hooks: the editor buttons of the game scene and the lobby.
            app::installScreenOpeners();
            // Done before the game scene is built, so that the scene already finds the server time
            // marked as received.
            if (under_ == Under::Game) assumeServerTimeReceived();
            scene = under_ == Under::Game ? GameLayer::sceneWithSlotsIndex(machine_) : LobbyLayer::scene();
            engine::Director::getInstance()->runWithScene(scene);
        }
        // The opener gets the scene underneath and returns the screen, or null to make the launch
        // fail.
        screen_ = open_(scene);
        return screen_ != nullptr;
    }

    // Each step takes two slots of kStepFrames: its picture, then (in a later frame, so the
    // picture never shows a half-done action) its action.
    void beforeFrame(unsigned frame) override {
        // Slot n falls due at frame 40 * (n + 1). Step 1 is pictured at frame 40 and acts at 80,
        // step 2 is pictured at 120 and acts at 160. Without steps the screen simply stays open
        // for use by hand.
        if (steps_.empty() || finished_ || frame < kStepFrames * (slot_ + 1)) return;
        const std::size_t step = slot_ / 2;
        const bool acting = slot_ % 2 == 1;
        // Moved on before the action runs, so a step that fails is not tried again on the next
        // frame.
        ++slot_;
        // One slot after the last action: a script of three steps ends at frame 280. The verdict
        // is printed once, because finished_ stops later calls.
        if (step >= steps_.size()) {
            std::printf("%s script: %s\n", name_.c_str(), ok_ ? "passed" : "FAILED");
            finished_ = true;
            return;
        }
        if (!acting) {
            if (!steps_[step].picture.empty()) engine::requestScreenshot(steps_[step].picture.c_str());
            return;
        }
        // A failure is reported with the step counted from 1 and remembered in ok_, but the
        // remaining steps still run. Nothing sets ok_ back to true.
        if (!steps_[step].act()) {
            std::fprintf(stderr, "%s script: step %zu failed\n", name_.c_str(), step + 1);
            ok_ = false;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }
    // A script that failed a step ends the program with status 1, so a run can be checked.
    [[nodiscard]] int exitStatus() const override { return ok_ ? 0 : 1; }

private:
    std::string name_;
    Opener open_;
    std::vector<Step> steps_;
    int machine_;
    Under under_;
    // Holds a reference to the opened screen for as long as the run lasts.
    engine::RefPtr<engine::Node> screen_;
    // Half-steps taken so far: even ones take the picture, odd ones act.
    std::size_t slot_ = 0;
    bool ok_ = true;
    bool finished_ = false;
};

// Returns the alert in its own type, so an opener can store it and return it in one expression.
// Null passes through and makes the launch fail.
template <class Alert>
Alert* showAlert(Alert* alert, engine::Node* host) {
    if (alert) alert->showInNode(host, true);
    return alert;
}

std::unique_ptr<app::Application> statsRun(bool scripted) {
    // The steps are written before the screen exists, so they share this cell instead of the
    // pointer itself. The opener fills it at launch, and each step reads it when it runs. The
    // other runs below use the same arrangement.
    auto screen = std::make_shared<ResultAlert*>(nullptr);
    std::vector<EditorsRun::Step> steps;
    if (scripted)
        steps = {
            {"stats-open", [screen] {
                type((*screen)->getSpinsBox(), "2000");
                tapNode((*screen)->getTestButton());
                // The figures are checked through the spin count in the result text, so these
                // steps depend on that label's exact wording.
                return (*screen)->getResultText().find("spin次数: 2000") != std::string::npos;
            }},
            {"stats-test", [screen] {
                // A second press adds to the first run: 2000 + 2000 = 4000.
                tapNode((*screen)->getTestButton());
                return (*screen)->getResultText().find("spin次数: 4000") != std::string::npos;
            }},
            {"stats-test-again", [screen] {
                // The retest button starts counting afresh, so the total is back at 2000 and not
                // 6000.
                tapNode((*screen)->getRetestButton());
                return (*screen)->getResultText().find("spin次数: 2000") != std::string::npos;
            }},
            {"stats-retest", [screen] {
                // Eleven digits exceed what a 32-bit integer can hold. The step passes when the
                // screen answers with a message.
                type((*screen)->getSpinsBox(), "99999999999");
                tapNode((*screen)->getTestButton());
                return !(*screen)->getMessage().empty();
            }},
            {"stats-refused", [] {
                // Nothing left to do: this step is there for its picture of the message. Closing
                // steps that only return true serve the same purpose in the other scripts.
                return true;
            }},
        };
    return std::make_unique<EditorsRun>(
        "stats", [screen](engine::Scene* scene) { return *screen = showAlert(ResultAlert::create(), scene); },
        std::move(steps));
}

std::unique_ptr<app::Application> moneyTestRun(bool scripted) {
    auto screen = std::make_shared<MoneyTestAlert*>(nullptr);
    // Filled by the second step, when the chart is opened from the test screen, and used by the
    // steps after it.
    auto chart = std::make_shared<TestLevelupAlert*>(nullptr);
    std::vector<EditorsRun::Step> steps;
    if (scripted)
        steps = {
            {"money-test-open", [screen] {
                (*screen)->onRun();
                // The run must both be marked as done and have spun at least once; an empty report
                // fails the step.
                return (*screen)->getReport().ran && (*screen)->getReport().spins > 0;
            }},
            {"money-test-run", [screen, chart] {
                *chart = (*screen)->onLevelup();
                return *chart != nullptr;
            }},
            {"levelup-spin", [chart] {
                (*chart)->selectSeries(TestLevelupAlert::SeriesMoney);
                // A line needs at least two points, so a single point or none counts as nothing
                // drawn.
                return (*chart)->getPolyline().size() > 1;
            }},
            {"levelup-money", [chart] {
                // The limits are typed before the series is selected, so the chart is asked to
                // draw with the range 10 to 60 already in its boxes.
                type((*chart)->getFromBox(), "10");
                type((*chart)->getToBox(), "60");
                (*chart)->selectSeries(TestLevelupAlert::SeriesTime);
                return (*chart)->getPolyline().size() > 1;
            }},
            {"levelup-time", [] {
                return true;
            }},
        };
    return std::make_unique<EditorsRun>(
        "money-test",
        [screen](engine::Scene* scene) { return *screen = showAlert(MoneyTestAlert::create(), scene); },
        std::move(steps));
}

// The reel editor pushed over the scene under it, as the game scene's editor button pushes it.
VisualEditorLayer* pushEditor(engine::Scene*, int machine) {
    engine::Scene* scene = VisualEditorLayer::sceneWithSlotsIndex(machine);
    // Pushing keeps the scene below on the director's stack, which is what lets the editor's
    // Return button go back to it.
    engine::Director::getInstance()->pushScene(scene);
    // The scene is what gets pushed, but callers need the editor layer, so it is picked out of the
    // scene's direct children by type.
    for (engine::Node* child : scene->getChildren())
        if (auto* editor = dynamic_cast<VisualEditorLayer*>(child)) return editor;
    return nullptr;
}

// Reads a text two levels down, as in the pay of "13" for "5". A null dictionary, a missing key or
// an inner value of another type all give an empty string, so callers can compare without checking
// first.
std::string textAt(engine::Dictionary* d, const char* a, const char* b) {
    auto* inner = d ? dynamic_cast<engine::Dictionary*>(d->objectForKey(a)) : nullptr;
    const engine::String* s = inner ? inner->stringForKey(b) : nullptr;
    return s ? s->getCString() : "";
}

// Serves three screens that all start from the reel editor; the scene name picks both the opening
// and the list of steps. Each cell below is filled by the opener or by an earlier step, so the
// order of the steps matters.
std::unique_ptr<app::Application> editorRun(const std::string& scene, bool scripted, int machine) {
    auto editor = std::make_shared<VisualEditorLayer*>(nullptr);
    auto pay = std::make_shared<PayTableEditorAlert*>(nullptr);
    auto bonus = std::make_shared<BonusEditorAlert*>(nullptr);
    auto stats = std::make_shared<ResultAlert*>(nullptr);
    auto shortBefore = std::make_shared<int>(0);
    auto game = std::make_shared<engine::Scene*>(nullptr);
    EditorsRun::Opener open = [editor, pay, bonus, scene, machine, game, scripted](engine::Scene* backdrop) -> engine::Node* {
        *game = backdrop;
        // Over the game scene the script presses its editor button; without a script the
        // editor opens at once.
        if (scene == "editor" && scripted) return backdrop;
        *editor = pushEditor(backdrop, machine);
        // The pay-table and bonus editors are opened from the reel editor, so without it there is
        // nothing to go on with.
        if (!*editor) return nullptr;
        if (scene == "paytable-editor") *pay = (*editor)->onPayTable();
        if (scene == "bonus-editor") *bonus = (*editor)->onBonus();
        return *editor;
    };
    std::vector<EditorsRun::Step> steps;
    if (scripted && scene == "paytable-editor")
        steps = {
            {"paytable-open", [pay] {
                // The step passes when the value is refused, hence the negation. The alert has to
                // stay open, since the next step types into the same box.
                type((*pay)->boxOf(13, 5), "99999999999");
                return !(*pay)->onReturnCallback();
            }},
            {"paytable-refused", [pay] {
                type((*pay)->boxOf(13, 5), "800");
                return (*pay)->onReturnCallback();
            }},
            {"paytable-applied", [] {
                // Looks at the current machine's own reward table, not at the text box, to show
                // that the accepted 800 really arrived there.
                Slots* slots = GameUser::currentUserSlots();
                return textAt(slots->getRewardCfg(), "13", "5") == "800";
            }},
        };
    if (scripted && scene == "bonus-editor")
        steps = {
            {"bonus-open", [bonus] {
                // The pair of steps tests both sides of a limit: 4 in this box must be refused, 5
                // must be accepted.
                type((*bonus)->colourBox(4, 0), "4");
                return !(*bonus)->onTest();
            }},
            {"bonus-refused", [bonus] {
                type((*bonus)->colourBox(4, 0), "5");
                return (*bonus)->onTest();
            }},
            {"bonus-tested", [] {
                return true;
            }},
        };
    if (scripted && scene == "editor")
        steps = {
            {"editor-game", [game] {
                GameLayer* layer = nullptr;
                for (engine::Node* child : (*game)->getChildren())
                    if (auto* found = dynamic_cast<GameLayer*>(child)) layer = found;
                // Without a game layer or its button there is nothing to tap, so the step fails
                // here.
                if (!layer || !layer->getEditorButton()) return false;
                tapNode(layer->getEditorButton());
                return true;
            }},
            {"", [editor] {
                // The button's tap gives back no pointer, so the editor is looked up in the
                // running scene. This is a step of its own to give the tap time to bring the new
                // scene up. The steps that follow all use the pointer found here.
                for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
                    if (auto* found = dynamic_cast<VisualEditorLayer*>(child)) *editor = found;
                return *editor != nullptr;
            }},
            {"editor-open", [editor, shortBefore] {
                *shortBefore = GameUser::currentUserSlots()->getReel(1)->getSymbolCount();
                // Empties the first strip. Pressing the button must then leave the machine's reel
                // with as many symbols as before, which shows the empty strip was not taken over.
                for (int k = 1; k <= VisualEditorLayer::kSymbolTypes; ++k) (*editor)->itemAt(1, k)->setSymbolCount(0);
                tapNode((*editor)->getButton("生成"));
                return GameUser::currentUserSlots()->getReel(1)->getSymbolCount() == *shortBefore;
            }},
            {"editor-refused", [editor] {
                // Symbols 1 to 3 stay at zero from the step before, and each one from 4 up gets 3.
                // The rebuilt machine is later expected to have 30 symbols on this reel, which is
                // ten kinds of 3.
                for (int k = 4; k <= VisualEditorLayer::kSymbolTypes; ++k) (*editor)->itemAt(1, k)->setSymbolCount(3);
                // Two real taps change the second strip through its add button. The final check
                // compares this count with the rebuilt machine's.
                tapNode((*editor)->itemAt(2, 9)->getAddButton());
                tapNode((*editor)->itemAt(2, 9)->getAddButton());
                tapNode((*editor)->getButton("PayTable"));
                return true;
            }},
            {"editor-paytable", [editor, pay] {
                *pay = dynamic_cast<PayTableEditorAlert*>((*editor)->getChildByTag(CCAlertBase::kAlertTag));
                // The tap in the step before should have left the pay table as the editor's alert.
                // Any other alert, or none, gives null and fails the step.
                if (!*pay) return false;
                // The 4000 typed here is looked for again in the machine rebuilt from the export.
                type((*pay)->boxOf(12, 5), "4000");
                return true;
            }},
            {"editor-paytable-typed", [pay] { return (*pay)->onReturnCallback(); }},
            {"", [editor, bonus] {
                *bonus = (*editor)->onBonus();
                return *bonus != nullptr;
            }},
            {"editor-bonus", [bonus] {
                // Changes one bonus setting; the step passes only if the bonus editor accepts it
                // on returning.
                type((*bonus)->colourBox(2, 1), "12");
                return (*bonus)->onReturn();
            }},
            {"", [editor, stats] {
                // The same button as in the refused attempt, now with a filled strip. This time
                // the statistics screen should open; if it does not, the cast gives null and the
                // step fails.
                tapNode((*editor)->getButton("生成"));
                auto* alert = dynamic_cast<ResultAlert*>(
                    (*editor)->getChildByTag(CCAlertBase::kAlertTag));
                *stats = alert;
                if (!alert) return false;
                type(alert->getSpinsBox(), "5000");
                return alert->onTest(true);
            }},
            {"editor-stats", [stats] {
                (*stats)->onReturn();
                return true;
            }},
            {"", [editor] { return (*editor)->onExport(); }},
            {"editor-exported", [editor] {
                // The machine built again from the exported files plays the edited strips.
                Slots* rebuilt = Slots::createWithSlotsID(0);
                if (!rebuilt) return false;
                rebuilt->initSlots();
                // Compares what was built from the files with the edits: the first reel by its
                // total, the second by its count of symbol 9 as the editor still shows it.
                const bool strips = rebuilt->getReel(1)->getSymbolCount() == 30 &&
                                    rebuilt->getReel(2)->getSymbolCount(9) == (*editor)->itemAt(2, 9)->getSymbolCount();
                const bool pays = textAt(rebuilt->getRewardCfg(), "12", "5") == "4000";
                // The 2000 test spins run only when the edits are present. Playing then counts as
                // proven if a testing result exists for the rebuilt machine.
                if (strips && pays) slots::tools::debugSpin(rebuilt, 2000, true);
                const bool played = strips && pays && slots::tools::testingResultOf(rebuilt) != nullptr;
                std::printf("editor script: the machine rebuilt from the export %s\n",
                            played ? "plays the edited strips and pay table" : "does NOT have the edits");
                return played;
            }},
            {"", [editor] {
                // The next step, a full step later, checks that the scene the run began with is
                // running again.
                tapNode((*editor)->getButton("Return"));
                return true;
            }},
            {"editor-returned", [game] { return engine::Director::getInstance()->getRunningScene() == *game; }},
        };
    // Only the reel editor's own script needs the game scene, for its button and for the way back.
    // The other two editors open over the plain backdrop.
    return std::make_unique<EditorsRun>(scene, std::move(open), std::move(steps), machine,
                                        scene == "editor" ? EditorsRun::Under::Game : EditorsRun::Under::Backdrop);
}

// Both lists of the event editor scrolled to their last rows, where the blank rows the script
// fills stand; true, so a step can end with it.
bool showLastRows(EventLayer* layer) {
    // Jumps without animation, so a picture taken afterwards does not catch the list in motion. A
    // list that does not exist is passed over.
    for (vantorel::VnScrollLayer* list : {layer->getResultList(), layer->getEventList()})
        if (list) list->setContentOffset({0, 0}, false);
    return true;
}

std::unique_ptr<app::Application> eventsRun(bool scripted) {
    auto layer = std::make_shared<EventLayer*>(nullptr);
    // The id of the result the script designs. It is noted while the row is being filled, typed
    // into the event step, and looked up after saving.
    auto designed = std::make_shared<int>(0);
    std::vector<EditorsRun::Step> steps;
    if (scripted)
        steps = {
            {"events-choice", [layer] {
                (*layer)->onNormal();
                // Besides checking the chosen kind of play, this brings the last rows into view
                // for the next picture.
                return (*layer)->getControlEvent() == kGameEventNormal && showLastRows(*layer);
            }},
            {"events-loaded", [layer, designed] {
                // The blank row is the last one in the list. Its id is read before anything is
                // typed, and its limits are then set to 2 and 8.
                ResultItem* blank = (*layer)->getResults().back();
                *designed = blank->getResultID();
                blank->stageToggle(0)->setSelectedIndex(1);
                type(blank->box(ResultItem::kMinTag), "2");
                type(blank->box(ResultItem::kMaxTag), "8");
                return true;
            }},
            {"events-result-typed", [layer] {
                return (*layer)->getResults().back()->onCheckCallback() && showLastRows(*layer);
            }},
            {"events-result-found", [layer, designed] {
                // The last event row is made to refer to the new result by typing its id. The row
                // must then list exactly that one id, so leftovers from another entry would fail
                // the step.
                EventItem* step = (*layer)->getEvents().back();
                type(step->getAddBox(), std::to_string(*designed));
                type(step->box(EventItem::kLowerTag), "2");
                type(step->box(EventItem::kUpperTag), "6");
                return step->getResultIds() == std::vector<int>{*designed} && showLastRows(*layer);
            }},
            {"events-step-typed", [layer] { return (*layer)->getEvents().back()->onCheckCallback() && showLastRows(*layer); }},
            {"events-step-saved", [layer] {
                tapNode((*layer)->getSaveButton());
                // rfind with position 0 tests only the beginning, so the message has to start with
                // "Saved " and may go on with anything.
                return (*layer)->getLastMessage().rfind("Saved ", 0) == 0;
            }},
            {"", [layer, designed] {
                // Asks the shared configuration, not the editor, for the designed result, so the
                // check covers more than what the screen displays.
                engine::Dictionary* details = GameConfig::sharedGameConfig()->getWinningDetails(0, kGameEventNormal);
                return details && details->objectForKey(std::to_string(*designed)) != nullptr;
            }},
        };
    // Opened over the lobby through the opener its designer button calls.
    EditorsRun::Opener open = [layer](engine::Scene* scene) -> engine::Node* {
        // The lobby layer is expected to be the scene's first child; an empty scene or another
        // first child makes the launch fail.
        auto* lobby = scene->getChildren().empty() ? nullptr : dynamic_cast<LobbyLayer*>(scene->getChildren().front());
        if (!lobby || !lobby_openers::openEventEditor(lobby)) return nullptr;
        *layer = dynamic_cast<EventLayer*>(lobby->getChildByTag(CCAlertBase::kAlertTag));
        // The opener only reports success, so the editor is fetched by the alert tag. If it is not
        // of the expected type, null is returned and the launch fails.
        return *layer;
    };
    return std::make_unique<EditorsRun>("events", std::move(open), std::move(steps), 0, EditorsRun::Under::Lobby);
}

// Like the registrations below, this one happens while the constant is initialised. The factory
// passes on only whether a script was named; without one the screen opens with no steps.
[[maybe_unused]] const bool statsRegistered = registerHarness({
    .name = "stats",
    .help = "the simulation screen of machine 0: spins typed, run, figures listed, per-symbol returns",
    .scripts = {{"stats", "run, add a run, start again and refuse a too-long count, a picture of each"}},
    .autoScript = "stats",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return statsRun(!run.script.empty()); },
});

[[maybe_unused]] const bool moneyTestRegistered = registerHarness({
    .name = "money-test",
    .help = "the running-out-of-money test and its level-up chart (reset the run's profile)",
    .scripts = {{"money-test", "run the test, open the level-up chart and draw each series"}},
    .autoScript = "money-test",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return moneyTestRun(!run.script.empty()); },
});

[[maybe_unused]] const bool editorRegistered = registerHarness({
    .name = "editor",
    .help = "the reel editor of a machine pushed over its game scene (Return pops back to it)",
    .options = {{"--machine", "N", "with --scene editor: the machine edited (0 or 1, default 0)"}},
    .scripts = {{"editor", "refuse a short strip, edit strips, pay table and bonus, run the statistics, export, "
                           "rebuild the machine from the export and play it"}},
    .autoScript = "editor",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        int machine = 0;
        // A number outside 0 to 1 gives no application.
        if (!run.intOption("--machine", 0, 1, &machine, error)) return nullptr;
        // The script's last checks rebuild machine 0, so a scripted run on machine 1 is turned
        // down with a message. By hand, either machine can be edited.
        if (!run.script.empty() && machine != 0) {
            error = "the editor script edits machine 0";
            return nullptr;
        }
        return editorRun("editor", !run.script.empty(), machine);
    },
});

[[maybe_unused]] const bool payTableRegistered = registerHarness({
    .name = "paytable-editor",
    .help = "the pay-table editor of machine 0 over the reel editor",
    .scripts = {{"paytable-editor", "refuse a letter, then take an edited pay over"}},
    .autoScript = "paytable-editor",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) {
        // The machine is fixed at 0, because the script types into and checks particular entries
        // of that machine's pay table.
        return editorRun("paytable-editor", !run.script.empty(), 0);
    },
});

[[maybe_unused]] const bool bonusRegistered = registerHarness({
    .name = "bonus-editor",
    .help = "the bonus editor of machine 0 (the jar game) over the reel editor",
    .scripts = {{"bonus-editor", "refuse a colour below its end count, then test accepted settings"}},
    .autoScript = "bonus-editor",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return editorRun("bonus-editor", !run.script.empty(), 0); },
});

// Takes no machine option: the run uses machine 0, and the script's last step looks up its saved
// result there too.
[[maybe_unused]] const bool eventsRegistered = registerHarness({
    .name = "events",
    .help = "the win-control event editor over the lobby, as its designer button opens it",
    .scripts = {{"events", "choose normal play, design a result and a step, check both and save"}},
    .autoScript = "events",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) { return eventsRun(!run.script.empty()); },
});

}  // namespace

}  // namespace slots::harness
