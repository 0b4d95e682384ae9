// The desktop program itself, run offscreen as CI runs it: it draws, writes its pictures where it
// is told, emulates the device frame it is given, plays the game and the demo script, and refuses
// bad options.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/codec/ImageCodec.h"
#include "tests/support/TempDir.h"

namespace {

int runProgram(const std::string& arguments) {
    const std::string command = std::string("'") + SLOTS_DESKTOP_PROGRAM + "' " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<engine::Image> picture(const std::string& path) {
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    return bytes ? engine::image::decode(*bytes) : std::nullopt;
}

TEST(DesktopProgram, DrawsOffscreenAtTheEmulatedFrame) {
    slots::test::TempDir dir;
    const std::string common = " --offscreen --no-audio --data-dir '" + dir.path() + "' --resources '" + dir.path() + "'";
    struct Case {
        const char* resolution;
        int width, height;
    };
    for (const Case& c : {Case{"768x1280", 768, 1280}, Case{"480x854", 480, 854}}) {
        const std::string shot = dir.file(std::string("shot-") + c.resolution + ".png");
        ASSERT_EQ(runProgram(std::string("--scene demo --resolution ") + c.resolution + " --frames 3 --screenshot '" + shot +
                             "'" + common),
                  0);
        auto p = picture(shot);
        ASSERT_TRUE(p) << shot;
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        // Something was drawn: the demo's background is not the black outside the design area.
        const std::uint8_t* middle = &p->rgba[(std::size_t(p->height / 2) * std::size_t(p->width) + 2) * 4];
        EXPECT_GT(int(middle[0]) + middle[1] + middle[2], 30);
    }
}

TEST(DesktopProgram, ScriptedSessionsMarkTheirMomentsAndEndByThemselves) {
    slots::test::TempDir dir;
    // Each scene plays the script of its own name.
    struct Case {
        const char* scene;
        std::vector<std::string> pictures;
    };
    std::vector<Case> cases = {{"demo", {"demo-start", "demo-spin", "demo-result", "final"}}};
#ifdef SLOTS_HAVE_UI_GALLERY
    cases.push_back({"gallery", {"gallery-alerts", "gallery-effects", "final"}});
#endif
    for (const Case& c : cases) {
        const std::string shots = dir.file(std::string("shots-") + c.scene);
        ASSERT_EQ(runProgram(std::string("--offscreen --no-audio --scene ") + c.scene + " --script " + c.scene +
                             " --screenshot-dir '" + shots + "' --data-dir '" + dir.path() + "' --resources '" + dir.path() + "'"),
                  0)
            << c.scene;
        for (const std::string& name : c.pictures)
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(shots + "/" + name + ".png")) << c.scene << " " << name;
    }
}

TEST(DesktopProgram, RefusesBadOptions) {
    EXPECT_EQ(runProgram("--resolution huge"), 2);
    EXPECT_EQ(runProgram("--help"), 0);
}

}  // namespace

namespace {

// Every scene the program can show asks only for resources the build generated: a missing file
// or frame is written to the log as "missing ...".
TEST(DesktopProgram, ScenesFindEveryResourceTheyAskFor) {
    slots::test::TempDir dir;
    std::vector<std::string> scenes = {"demo"};
#ifdef SLOTS_HAVE_UI_GALLERY
    scenes.push_back("gallery");
#endif
    for (const std::string& scene : scenes) {
        const std::string log = dir.file(scene + ".log");
        const std::string command = std::string("'") + SLOTS_DESKTOP_PROGRAM + "' --offscreen --no-audio --scene " + scene +
                                    " --script " + scene + " --screenshot-dir '" + dir.file("shots-" + scene) + "' --data-dir '" +
                                    dir.path() + "' > '" + log + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << scene;
        auto text = engine::FileUtils::getInstance()->getStringFromFile(log);
        ASSERT_TRUE(text) << log;
        EXPECT_EQ(text->find("missing "), std::string::npos) << scene << " asked for resources that do not exist:\n" << *text;
    }
}

}  // namespace

namespace {

// What the program printed and its exit status.
std::pair<int, std::string> runProgramOutput(const std::string& environment, const std::string& arguments,
                                             const std::string& log) {
    const std::string command =
        environment + " '" + SLOTS_DESKTOP_PROGRAM + "' " + arguments + " > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    auto text = engine::FileUtils::getInstance()->getStringFromFile(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text ? *text : std::string()};
}

// Scenes and scripts are the harness's: unknown ones end the program with status 2 and the names
// it knows; --help lists every entry with its scripts.
TEST(DesktopProgram, UnknownScenesAndScriptsNameTheKnownOnes) {
    slots::test::TempDir dir;
    struct Case {
        const char* arguments;
        int status;
        std::vector<std::string> said;
    };
    for (const Case& c : {Case{"--scene nowhere", 2, {"no scene 'nowhere'", "demo", "gallery"}},
                          Case{"--script nowhere", 2, {"no script 'nowhere'", "demo", "tour"}},
                          Case{"--scene demo --script tour", 2, {"plays no script 'tour'"}},
                          Case{"--help", 0, {"--scene NAME", "gallery", "demo", "--script gallery", "--script demo"}}}) {
        auto [status, output] = runProgramOutput("", c.arguments, dir.file("out.log"));
        EXPECT_EQ(status, c.status) << c.arguments;
        for (const std::string& part : c.said) EXPECT_NE(output.find(part), std::string::npos) << c.arguments << "\n" << output;
    }
}

// The reels harness shows either machine with every resource it asks for, and refuses a machine
// it has no reels for.
TEST(DesktopProgram, ReelsHarnessShowsEitherMachine) {
    slots::test::TempDir dir;
    for (const char* machine : {"0", "1"}) {
        auto [status, output] = runProgramOutput("", std::string("--offscreen --no-audio --scene reels --frames 30 --machine ") + machine,
                                                 dir.file("reels.log"));
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("missing "), std::string::npos) << "machine " << machine << ":\n" << output;
    }
    auto [status, output] = runProgramOutput("", "--offscreen --no-audio --scene reels --machine 2", dir.file("reels.log"));
    EXPECT_EQ(status, 2) << output;
    EXPECT_NE(output.find("--machine"), std::string::npos) << output;
}

// Without a scene or script the program plays the game: the splash, then the lobby, in the
// landscape frame, saving into the folder it is given.
TEST(DesktopProgram, PlaysTheGameFromTheSplashIntoTheLobby) {
    slots::test::TempDir dir;
    const std::string shot = dir.file("game.png");
    ASSERT_EQ(runProgram("--offscreen --no-audio --frames 90 --data-dir '" + dir.path() + "' --screenshot '" + shot + "'"), 0);
    auto p = picture(shot);
    ASSERT_TRUE(p) << shot;
    EXPECT_EQ(p->width, 1280);
    EXPECT_EQ(p->height, 768);
    // The lobby's sky, not the black of an empty scene or of the fade.
    const std::uint8_t* sky = &p->rgba[(std::size_t(100) * std::size_t(p->width) + 100) * 4];
    EXPECT_GT(int(sky[0]) + sky[1] + sky[2], 30);
}

// Folders named relative to where the program starts: the lobby draws from the resources and the
// save lands in the data folder.
TEST(DesktopProgram, FoldersMayBeNamedRelativeToTheStartingFolder) {
    slots::test::TempDir dir;
    const std::filesystem::path resources(SLOTS_BUILT_RESOURCES);
    const std::string shot = dir.file("lobby.png");
    auto [status, output] = runProgramOutput(
        "cd '" + resources.parent_path().string() + "' &&",
        "--offscreen --no-audio --frames 90 --resources '" + resources.filename().string() + "' --data-dir '" +
            std::filesystem::relative(dir.file("data"), resources.parent_path()).string() + "' --screenshot '" + shot + "'",
        dir.file("out.log"));
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("missing "), std::string::npos) << output;
    auto p = picture(shot);
    ASSERT_TRUE(p) << shot;
    const std::uint8_t* sky = &p->rgba[(std::size_t(100) * std::size_t(p->width) + 100) * 4];
    EXPECT_GT(int(sky[0]) + sky[1] + sky[2], 30);
    EXPECT_TRUE(engine::FileUtils::isDirectoryExist(dir.file("data")));
}

// Without --data-dir a harness run, and the game in editor mode with its test data, write into a
// fresh temporary folder, never into the player's own data folder, and remove it at the end.
TEST(DesktopProgram, HarnessRunsUseAFreshTemporaryWritableFolder) {
    for (const std::string run : {"--scene demo", "--editor"}) {
        SCOPED_TRACE(run);
        slots::test::TempDir home;
        slots::test::TempDir temporary;
        const std::string environment = "XDG_DATA_HOME='" + home.path() + "' TMPDIR='" + temporary.path() + "'";
        auto [status, output] = runProgramOutput(
            environment, "--offscreen --no-audio " + run + " --frames 3 --resources '" + home.path() + "'",
            home.file("out.log"));
        ASSERT_EQ(status, 0) << output;
        const std::string marker = "writable folder ";
        const auto at = output.find(marker);
        ASSERT_NE(at, std::string::npos) << output;
        const std::string folder = output.substr(at + marker.size(), output.find('\n', at) - at - marker.size());
        EXPECT_EQ(folder.rfind(temporary.path() + "/vantorel-slots-", 0), 0u) << folder;
        EXPECT_FALSE(engine::FileUtils::isDirectoryExist(folder)) << folder;
        EXPECT_FALSE(engine::FileUtils::isDirectoryExist(home.file("vantorel-slots")));
    }
}

// Every designer screen's script works its screen through taps and typing, in editor mode and a
// temporary folder of its own, and ends with status 0 only when every step did what it checks.
TEST(DesktopProgram, DesignerScriptsPassInEditorMode) {
    for (const std::string run : {"--editor --scene editor --script editor", "--editor --scene events --script events",
                                  "--scene stats --script stats", "--scene money-test --script money-test",
                                  "--scene paytable-editor --script paytable-editor",
                                  "--scene bonus-editor --script bonus-editor"}) {
        SCOPED_TRACE(run);
        slots::test::TempDir temporary;
        const std::string script = run.substr(run.rfind(' ') + 1);
        auto [status, output] = runProgramOutput("TMPDIR='" + temporary.path() + "'", "--offscreen --no-audio " + run,
                                                 temporary.file("out.log"));
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find(script + " script: passed"), std::string::npos) << output;
        EXPECT_EQ(output.find("missing "), std::string::npos) << output;
    }
}

}  // namespace

namespace {

// The store script buys a coins and a gems product through the desktop's billing simulator and
// sees a declined one; both purchases are in the save it leaves, and every picture was drawn
// with generated art only.
TEST(DesktopProgram, StoreScriptCreditsBothPurchasesIntoTheSave) {
    slots::test::TempDir dir;
    const std::string shots = dir.file("shots");
    auto [status, output] = runProgramOutput(
        "", "--offscreen --no-audio --script store --screenshot-dir '" + shots + "' --data-dir '" + dir.path() + "'",
        dir.file("out.log"));
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("store script: passed (2 purchases credited, 1 failed)"), std::string::npos) << output;
    EXPECT_EQ(output.find("missing "), std::string::npos) << output;
    for (const char* name : {"store-coins", "store-coins-bought", "store-gems", "store-gems-bought", "store-failed"})
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(shots + "/" + name + ".png")) << name;

    const std::string command = std::string("'") + SLOTS_ARCHIVE_PROGRAM + "' decode '" + dir.file("userdata.bin") +
                                "' --key save --compact > '" + dir.file("save.json") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto json = engine::FileUtils::getInstance()->getStringFromFile(dir.file("save.json"));
    ASSERT_TRUE(json);
    // 5,000 to start, 33,000 bought; 10 gems to start, 60 bought.
    EXPECT_NE(json->find("\"CoinsCount\":38000"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"GemsCount\":70"), std::string::npos) << *json;
}

}  // namespace

namespace {

// The program makes the folders it writes into, and a run that cannot write its pictures or use
// the folders it is given ends with status 1 and says which.
TEST(DesktopProgram, FoldersItCannotUseEndTheRunWithAReason) {
    slots::test::TempDir dir;
    const std::string run = " --offscreen --no-audio --frames 2 --scene demo";
    const std::string nested = dir.file("new/deeper/shot.png");
    auto [made, madeOutput] = runProgramOutput("", run + " --data-dir '" + dir.file("data") + "' --screenshot '" + nested + "'",
                                               dir.file("made.log"));
    EXPECT_EQ(made, 0) << madeOutput;
    EXPECT_TRUE(picture(nested).has_value()) << madeOutput;

    struct Case {
        std::string arguments;
        std::string said;
    };
    const Case cases[] = {
        {run + " --data-dir '" + dir.path() + "' --screenshot /proc/no-such/shot.png", "cannot make or write the picture folder"},
        {run + " --data-dir '" + dir.path() + "' --screenshot-dir /proc/no-such", "cannot make or write the picture folder"},
        {run + " --data-dir /proc/no-such", "(--data-dir)"},
        // The picture's name is a folder: the folder is there, the picture cannot be written.
        {run + " --data-dir '" + dir.path() + "' --screenshot '" + dir.path() + "'", "cannot write " + dir.path()},
        {run + " --data-dir '" + dir.path() + "' --resources '" + dir.file("no-such") + "'", "no resource folder"},
    };
    for (const Case& c : cases) {
        auto [status, output] = runProgramOutput("", c.arguments, dir.file("out.log"));
        EXPECT_EQ(status, 1) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.arguments << "\n" << output;
    }
}

}  // namespace

namespace {

// The game scene's tour plays every path of the scene on a fresh profile to the lobby, finding
// every resource it asks for and picturing each step.
TEST(DesktopProgram, TheGameTourPlaysThroughToTheLobby) {
    slots::test::TempDir dir;
    const std::string log = dir.file("game.log");
    const std::string shots = dir.file("shots");
    const std::string command = std::string("'") + SLOTS_DESKTOP_PROGRAM + "' --offscreen --no-audio --script game" +
                                " --screenshot-dir '" + shots + "' --data-dir '" + dir.path() + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << *engine::FileUtils::getInstance()->getStringFromFile(log);
    auto text = engine::FileUtils::getInstance()->getStringFromFile(log);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("missing "), std::string::npos) << *text;
    for (const char* moment : {"game-line-win", "game-auto-spin", "game-free-spins-over", "game-bonus-settlement",
                               "game-level-up", "game-paytable-lines", "game-out-of-coins"})
        EXPECT_TRUE(picture(shots + "/" + moment + ".png")) << moment;
}

// Without its art the game scene cannot be built: the program says so and fails, rather than
// showing an empty scene.
TEST(DesktopProgram, AGameSceneThatCannotBeBuiltEndsWithAFailure) {
    slots::test::TempDir dir;
    const std::string common = " --offscreen --no-audio --frames 30 --data-dir '" + dir.path() + "' --resources '" + dir.path() + "'";
    EXPECT_EQ(runProgram("--scene game --machine 1" + common), 1);
}

}  // namespace
