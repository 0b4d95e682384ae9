// The desktop program's command line and input handling, without a window.

#include <gtest/gtest.h>

#include "engine/core/ViewInfo.h"
#include "engine/scene/EditBox.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"

using namespace slots::desktop;

namespace {

// Runs the parser on a plain argument list. The message is copied out on success as well as on
// failure, so a caller that passes `error` sees exactly what the parser left in it.
std::optional<DesktopOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = parseDesktopOptions(args, e);
    if (error) *error = e;
    return o;
}

TEST(DesktopOptions, ReadsEveryOption) {
    // Mixes both spellings, `--frames=120` and `--frames 120` style pairs, in one command line, so
    // neither form may disturb the reading of its neighbours.
    auto o = parse({"--resolution", "480x854", "--offscreen", "--frames=120", "--screenshot", "/tmp/x.png",
                    "--screenshot-dir", "/tmp/shots", "--script", "demo", "--data-dir", "/tmp/data", "--resources",
                    "/tmp/res", "--no-audio", "--scene", "demo", "--next-purchase", "cancel"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 480);
    EXPECT_EQ(o->frameHeight, 854);
    EXPECT_TRUE(o->offscreen);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "/tmp/x.png");
    EXPECT_EQ(o->screenshotDir, "/tmp/shots");
    EXPECT_EQ(o->script, "demo");
    EXPECT_EQ(o->dataDir, "/tmp/data");
    EXPECT_EQ(o->resourceDir, "/tmp/res");
    EXPECT_FALSE(o->audio);
    EXPECT_EQ(o->scene, "demo");
    EXPECT_EQ(o->nextPurchase, "cancel");
    EXPECT_TRUE(o->isScripted());

    // An empty command line is valid and has to yield a runnable set of defaults, not an error.
    auto defaults = parse({});
    ASSERT_TRUE(defaults);
    // The game itself, in its landscape frame.
    EXPECT_EQ(defaults->frameWidth, 1280);
    EXPECT_EQ(defaults->frameHeight, 768);
    EXPECT_FALSE(defaults->isScripted());
    EXPECT_EQ(defaults->harness.entry, nullptr);
    EXPECT_FALSE(defaults->testScreen);
    auto testScreen = parse({"--test-screen"});
    ASSERT_TRUE(testScreen);
    EXPECT_TRUE(testScreen->testScreen);
    // The test screen is a plain switch of the options: it leaves the harness entry null, just as
    // the defaults do.
    EXPECT_EQ(testScreen->harness.entry, nullptr);
    EXPECT_FALSE(defaults->editor);
    // Editor mode is the program's, for the game and for every harness entry alike.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--editor"}, {"--editor", "--scene", "demo"}}) {
        auto editor = parse(args);
        ASSERT_TRUE(editor) << args.size();
        EXPECT_TRUE(editor->editor);
        // The program consumes `--editor` itself; if it leaked into the context, a harness scene
        // would receive an option it never declared.
        EXPECT_FALSE(editor->harness.context.has("--editor"));
    }
}

TEST(DesktopOptions, RejectsWhatItCannotUse) {
    // Covers malformed and zero sizes, bad frame counts, missing or empty values, values given to
    // flags, unknown options, stray words and unknown names. The last row also holds pairs that
    // exclude each other: `--test-screen` with `--scene`, and `--editor` with `--test-screen`.
    const std::vector<std::vector<std::string>> cases = {
        {"--resolution", "480"}, {"--resolution", "0x800"},  {"--resolution", "x800"}, {"--resolution", "480x-8"},
        {"--resolution", "99999x5"}, {"--frames", "ten"},    {"--frames", "-3"},       {"--frames"},
        {"--screenshot"},         {"--data-dir="},           {"--offscreen=yes"},      {"--fullscreen"},
        {"stray"},                {"--scene", "lobbies"},    {"--next-purchase", "maybe"}, {"--next-purchase"},
        {"--test-screen", "--scene", "demo"}, {"--test-screen=yes"}, {"--editor=yes"}, {"--editor", "--test-screen"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// A harness scene of this test with options of its own: the parser learns them from the registry.
[[maybe_unused]] const bool registeredProbe = slots::harness::registerHarness({
    .name = "shell-probe",
    .help = "a scene of the option parser's test",
    .options = {{"--probe-level", "N", "a number"}, {"--probe-flag", "", "a flag"}},
    .factory = [](const slots::harness::HarnessContext&, std::string&) -> std::unique_ptr<slots::app::Application> {
        // The tests here stop at parsing, so the entry is needed for its name and option list and
        // has no application to make.
        return nullptr;
    },
});

TEST(DesktopOptions, HarnessEntriesBringTheirOwnOptions) {
    auto o = parse({"--scene", "shell-probe", "--probe-level", "3", "--probe-flag"});
    ASSERT_TRUE(o);
    ASSERT_NE(o->harness.entry, nullptr);
    EXPECT_EQ(o->harness.entry->name, "shell-probe");
    // Compares the whole map, so `--scene` must not appear in it. Values stay text ("3"), and a
    // flag is stored with an empty value.
    EXPECT_EQ(o->harness.context.options,
              (std::map<std::string, std::string>{{"--probe-level", "3"}, {"--probe-flag", ""}}));
    // The entry's option comes before the scene that declares it, so the parser cannot judge
    // `--probe-level` until it knows the chosen entry.
    auto joined = parse({"--probe-level=4", "--scene=shell-probe"});
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->harness.context.option("--probe-level"), "4");

    const std::vector<std::vector<std::string>> wrong = {
        {"--scene", "shell-probe", "--probe-level"},        // no value
        {"--scene", "shell-probe", "--probe-flag=yes"},     // a flag takes none
        {"--scene", "demo", "--probe-level", "3"},          // another entry's option
        {"--scene", "shell-probe", "--script", "demo"},     // a script it does not play
    };
    for (const auto& args : wrong) {
        std::string error;
        // Labelled by the last argument, because all four lists start with `--scene` and the first
        // would not tell them apart.
        EXPECT_FALSE(parse(args, &error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
    // --help lists the entries without choosing one.
    auto help = parse({"--help", "--scene", "nowhere"});
    // "nowhere" is no registered entry, yet asking for help must still succeed.
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    EXPECT_NE(desktopUsage().find("--probe-level N"), std::string::npos);
}

TEST(DesktopOptions, ScreenshotsOfMomentsGoBesideTheFileOrIntoTheFolder) {
    DesktopOptions o;
    o.screenshot = "/tmp/shot.png";
    // An empty moment name means the plain file, with no suffix.
    EXPECT_EQ(screenshotPaths(o, ""), (std::vector<std::string>{"/tmp/shot.png"}));
    EXPECT_EQ(screenshotPaths(o, "lobby"), (std::vector<std::string>{"/tmp/shot-lobby.png"}));
    o.screenshotDir = "/tmp/dir";
    // The space, both slashes and both dots each become an underscore, so "/../" turns into four
    // of them and a moment's name cannot lead out of the folder. The file's path comes before the
    // folder's.
    EXPECT_EQ(screenshotPaths(o, "spin result/../x"),
              (std::vector<std::string>{"/tmp/shot-spin_result____x.png", "/tmp/dir/spin_result____x.png"}));
    // In the folder there is no base name to fall back on, so an unnamed picture is called
    // "final".
    EXPECT_EQ(screenshotPaths(o, "").back(), "/tmp/dir/final.png");
    // With neither a file nor a folder set there is nowhere to write, and the list is empty.
    EXPECT_TRUE(screenshotPaths(DesktopOptions{}, "x").empty());
}

TEST(DesktopInput, WindowPointsBecomeDesignPointsThroughTheShownFrame) {
    engine::ViewInfo* view = engine::ViewInfo::getInstance();
    view->setFrameSize({768, 1366});
    view->setDesignResolutionSize({768, 1280});  // show-all: 43 pixels of border above and below
    // The window shows the frame at half size.
    const WindowGeometry g{384, 683, 768, 1366};
    struct Case {
        float x, y;
        engine::Point design;
    };
    // Window y runs down, design y runs up. The middle case doubles (192, 341.5) to frame pixels
    // (384, 683); flipped, y is 1366 - 683 = 683, and less the 43 of border it is 640. The last
    // case gives 1366 - 43 - 43 = 1280, the design's top edge.
    const Case cases[] = {
        {0, 683, {0, -43}},     // the window's bottom-left: in the border below the design area
        {192, 341.5f, {384, 640}},
        {384, 21.5f, {768, 1280}},
    };
    for (const Case& c : cases) {
        const engine::Point p = windowToDesign(g, c.x, c.y);
        EXPECT_NEAR(p.x, c.design.x, 0.01f);
        EXPECT_NEAR(p.y, c.design.y, 0.01f);
    }
    // The view is a shared singleton that outlives this test, so the bordered frame must not stay
    // behind for later ones.
    view->setFrameSize({768, 1280});
}

TEST(DesktopInput, TheWindowKeepsTheDevicesShapeAndFitsTheScreen) {
    struct Case {
        int frameW, frameH, screenW, screenH;
        std::pair<int, int> window;
    };
    // One scale serves both sides, the smaller of the two fits and at most 1. First case: 1080 *
    // 0.92 = 993.6, a scale of 0.776, so 768 becomes 596. In the last case width is the tighter
    // limit: 1024 * 0.92 = 942, and 2048 shrinks by the same 0.613 to 1256.
    const Case cases[] = {
        {768, 1280, 1920, 1080, {596, 994}},   // 0.92 of the screen's height
        {480, 800, 1920, 1200, {480, 800}},    // small enough: never larger than the device
        {768, 1280, 0, 0, {768, 1280}},        // no display size known
        {1536, 2048, 1024, 1400, {942, 1256}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitWindowToDisplay(c.frameW, c.frameH, c.screenW, c.screenH), c.window) << c.frameW << "x" << c.frameH;
}

TEST(DesktopInput, KeysMeanTheBackKeyUnlessABoxIsEditing) {
    struct Case {
        DesktopKey key;
        bool editing;
        KeyAction action;
    };
    // The same key changes meaning with the editing state: Backspace leaves the screen or deletes
    // a character, and the purchase letters must do nothing while they could be text being typed.
    const Case cases[] = {
        {DesktopKey::Escape, false, KeyAction::Back},
        {DesktopKey::Backspace, false, KeyAction::Back},
        {DesktopKey::AndroidBack, false, KeyAction::Back},
        {DesktopKey::Return, false, KeyAction::None},
        {DesktopKey::Other, false, KeyAction::None},
        {DesktopKey::Escape, true, KeyAction::CancelEditing},
        {DesktopKey::Backspace, true, KeyAction::DeleteBackward},
        {DesktopKey::Return, true, KeyAction::FinishEditing},
        {DesktopKey::LetterF, false, KeyAction::FailNextPurchase},
        {DesktopKey::LetterC, false, KeyAction::CancelNextPurchase},
        {DesktopKey::LetterF, true, KeyAction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(keyAction(c.key, c.editing), c.action);
    // The last character takes three bytes in UTF-8; dropping a single byte would leave a broken
    // one. Empty text stays empty.
    EXPECT_EQ(withoutLastCharacter("ab中"), "ab");
    EXPECT_EQ(withoutLastCharacter(""), "");
}

TEST(DesktopInput, TypingGoesToTheEditingBoxUntilItEnds) {
    engine::EditBox* box = engine::EditBox::create({200, 40}, nullptr);
    box->setPosition(100, 100);
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    EditingSession session;
    // The box is put into editing before the session takes it, here and in the second round below.
    box->beginEditing();
    session.begin(box);
    session.typed("1");
    session.typed("x");
    session.typed("2");
    // The "x" was dropped by the numeric mode, while the digits around it arrived in order.
    EXPECT_EQ(box->getText(), "12");
    session.deleteBackward();
    EXPECT_EQ(box->getText(), "1");
    session.touchedAt({150, 110});  // inside: still editing
    EXPECT_TRUE(session.active());
    // A box 40 high placed at y 100 reaches 140 at most, so 300 misses it. The session and the box
    // must both stop editing.
    session.touchedAt({150, 300});  // elsewhere: the editing ends
    EXPECT_FALSE(session.active());
    EXPECT_FALSE(box->isEditing());
    session.typed("9");  // nobody listens now
    EXPECT_EQ(box->getText(), "1");

    // The same session is used again after it ended. This time nothing is called on it when the
    // box stops, so `active()` has to follow the box's own state.
    box->beginEditing();
    session.begin(box);
    box->endEditing(false);  // ended by the game itself
    EXPECT_FALSE(session.active());
}

}  // namespace
