// The game's launch on the real director: the search paths of each device type, the first
// scene (splash, or the test screen when a launch flag asks), the splash's hand-over to the
// lobby, and the trips to the background and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FitResolution.h"
#include "app/GameApplication.h"
#include "config/AppSetting.h"
#include "app/SplashLayer.h"
#include "app/TestLayer.h"
#include "config/VnResolution.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/run/Transition.h"
#include "kit/DateUtil.h"
#include "model/data/DataSource.h"
#include "scenes/lobby/LobbyLayer.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {
namespace {

using vantorel::VnResolutionType;

TEST(FitResolution, SearchPathsFollowTheDeviceFamilyAndFallbacks) {
    using Paths = std::vector<std::string>;
    // What follows the resolution's own folder and the four shared ones.
    struct Case {
        VnResolutionType type;
        Paths after;
    };
    const Paths common{"Sound", "Particle", "UI", "EncryptConfig"};
    for (const Case& c : {
             Case{vantorel::kVnResolution768x1366, {"Android", "768x1280", "480x854", "480x800"}},
             Case{vantorel::kVnResolution480x800, {"Android"}},
             Case{vantorel::kVnResolution768x1280, {"Android", "480x800"}},
             // Lists that reach no drawn folder end with both.
             Case{vantorel::kVnResolution750x1334, {"iPhone", "640x1136", "640x960", "768x1280", "480x800"}},
             Case{vantorel::kVnResolution1536x2048, {"iPad", "768x1024", "768x1280", "480x800"}},
             Case{vantorel::kVnResolution640x960, {"iPhone", "768x1280", "480x800"}},
         }) {
        const std::string own = vantorel::defaultFolderOfResolutionType(c.type);
        Paths expected{own};
        expected.insert(expected.end(), common.begin(), common.end());
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(app::searchPathsForResolution(c.type, own), expected) << "type " << c.type;
    }
}

class LaunchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user();
    }
    void TearDown() override {
        awaitServerTimeAnswer();
        ScreenTest::TearDown();
    }
    template <class Layer>
    Layer* running() {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front());
    }
};

TEST_F(LaunchTest, SplashComesFirstThenTheLobbyThroughAFade) {
    app::GameApplication game;
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_FALSE(game.getShowLanguageChoice());
    EXPECT_FALSE(game.getShowResolutionChoice());
    frames(1);
    app::SplashLayer* splash = running<app::SplashLayer>();
    ASSERT_TRUE(splash);
    frames(4);  // 0.07 s: still waiting
    EXPECT_FALSE(splash->hasLeft());
    frames(3);  // past 0.1 s: the fade has begun
    EXPECT_TRUE(splash->hasLeft());
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director->getRunningScene()));
    EXPECT_EQ(user()->getEnterLobby(), 1);
    seconds(0.6f);
    EXPECT_TRUE(running<LobbyLayer>());
    expectNoMissingResources();
}

// --editor: the same launch in editor mode with the designers' test data, so the lobby after the
// splash has its designer buttons; without it, neither.
TEST_F(LaunchTest, AnEditorLaunchBringsTheLobbyUpInEditorModeWithTheTestData) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "--editor" : "plain");
        app::setEditorLaunch(editor);
        app::GameApplication game;
        const bool launched = game.applicationDidFinishLaunching();
        app::setEditorLaunch(false);
        ASSERT_TRUE(launched);
        EXPECT_EQ(AppSetting::currentAppSetting()->getIsEditerModeOn(), editor);
        EXPECT_EQ(user()->getCoinsCount() == 100000000 && user()->getLevel() == 11, editor);
        seconds(0.7f);
        LobbyLayer* lobby = running<LobbyLayer>();
        ASSERT_TRUE(lobby);
        EXPECT_EQ(lobby->getMoneyTestButton() != nullptr, editor);
        EXPECT_EQ(lobby->getEventEditorButton() != nullptr, editor);
        director->purge();
    }
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
}

TEST_F(LaunchTest, TestScreenComesFirstWhenAsked) {
    app::GameApplication game(true);
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    frames(2);
    app::TestLayer* screen = running<app::TestLayer>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isShown());
    ASSERT_TRUE(screen->getResolutionToggle());
    // "Auto" is chosen at first: the last entry.
    EXPECT_EQ(screen->getResolutionToggle()->getSelectedIndex() + 1, screen->getResolutionToggle()->getSubItems().size());
    screen->enterSplash(nullptr);
    seconds(0.55f);  // the 0.5 s fade, not yet the splash's 0.1 s
    EXPECT_TRUE(running<app::SplashLayer>());
}

TEST_F(LaunchTest, TestScreenWithNothingToChooseGoesOnToTheSplash) {
    // One supported resolution and no language choice: nothing to show.
    engine::Array* only = engine::Array::create();
    only->addObject(vantorel::VnResolution::create(resolution()->getResolutionType()));
    resolution()->setSupportResolutions(only);
    director->runWithScene(app::TestLayer::scene(false, true));
    frames(2);
    // The test scene went, through the fade, instead of staying over a splash that never ran.
    seconds(0.52f);
    EXPECT_TRUE(running<app::SplashLayer>());
    EXPECT_EQ(director->getRunningScene()->getChildren().size(), 1u);
}

TEST_F(LaunchTest, BackgroundSavesAndForgetsTheServerTimeForegroundAsksAgain) {
    app::GameApplication game;
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    frames(1);
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusRequesting);
    user()->setCoinsCount(4321);
    game.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(clock->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusNone);
    game.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(clock->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusRequesting);
    awaitServerTimeAnswer();
    // What the background saved is what a restart finds.
    EXPECT_EQ(reloadProfile()->getCoinsCount(), 4321);
}

}  // namespace
}  // namespace slots::test
