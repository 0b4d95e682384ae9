// The desktop program itself, run offscreen as CI runs it: it draws, writes its pictures where it
// is told, emulates the device frame it is given, plays the demo script, and refuses bad options.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/scene/ImageCodec.h"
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
        ASSERT_EQ(runProgram(std::string("--resolution ") + c.resolution + " --frames 3 --screenshot '" + shot + "'" + common), 0);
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
        ASSERT_EQ(runProgram(std::string("--offscreen --no-audio --scene ") + c.scene + " --script demo --screenshot-dir '" +
                             shots + "' --data-dir '" + dir.path() + "' --resources '" + dir.path() + "'"),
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
                                    " --script demo --screenshot-dir '" + dir.file("shots-" + scene) + "' --data-dir '" +
                                    dir.path() + "' > '" + log + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << scene;
        auto text = engine::FileUtils::getInstance()->getStringFromFile(log);
        ASSERT_TRUE(text) << log;
        EXPECT_EQ(text->find("missing "), std::string::npos) << scene << " asked for resources that do not exist:\n" << *text;
    }
}

}  // namespace
