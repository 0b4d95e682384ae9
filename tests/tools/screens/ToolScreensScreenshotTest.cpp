// The designer's screens drawn by the GLES2 backend on an offscreen EGL surface with the
// generated art, compared with the expected pictures (tests/fixtures/tools/screens/<name>.png)
// within a tolerance: the simulation screen after a seeded run, the level-up chart, the reel
// editor, the pay-table and bonus editors over it, and the event editor's two views.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "kit/ProcessRandom.h"
#include "tests/scenes/GlScreen.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/support/LeakCheck.h"
#include "tests/ui/ScreenshotCompare.h"
#include "tools/SlotsTester.h"
#include "tools/screens/BonusEditorAlert.h"
#include "tools/screens/EventLayer.h"
#include "tools/screens/PayTableEditorAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/TestLevelupAlert.h"
#include "tools/screens/VisualEditorLayer.h"

namespace slots::test {
namespace {

constexpr const char* kFolder = "tools/screens";

class ToolScreensScreenshotTest : public ScreenTest {
protected:
    void SetUp() override {
        allowLeaksInThisTest();  // the caches the game keeps for the process
        gl.create();
        ScreenTest::SetUp();
        gl.attach(director);
        user();
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
        vantorel::seedProcessRandom(2024);
        chooseMachine(0);
        scene = runScene();
    }
    void TearDown() override {
        held.clear();
        gl.detach(director, &renderer);
        ScreenTest::TearDown();
        gl.release();
    }
    template <class Alert>
    Alert* show(Alert* alert, engine::Node* host) {
        EXPECT_NE(alert, nullptr);
        held.emplace_back(alert);
        alert->showInNode(host, true);
        seconds(1.0f);  // past the slide in
        return alert;
    }
    VisualEditorLayer* pushEditor() {
        engine::Scene* pushed = VisualEditorLayer::sceneWithSlotsIndex(0);
        director->pushScene(pushed);
        seconds(0.1f);
        for (engine::Node* child : pushed->getChildren())
            if (auto* editor = dynamic_cast<VisualEditorLayer*>(child)) return editor;
        return nullptr;
    }
    void expectPicture(const char* name) { expectLikeExpectedPicture(kFolder, name, gl.readPixels()); }

    GlScreen gl;
    engine::Scene* scene = nullptr;
    std::vector<engine::RefPtr<engine::Ref>> held;
};

TEST_F(ToolScreensScreenshotTest, SimulationScreenAfterARun) {
    ResultAlert* alert = show(ResultAlert::create(), scene);
    alert->getSpinsBox()->setText("500");
    ASSERT_TRUE(alert->onTest(true));
    seconds(0.1f);
    expectPicture("stats");
    expectNoMissingResources();
}

TEST_F(ToolScreensScreenshotTest, LevelupChart) {
    TestLevelupAlert* chart = show(TestLevelupAlert::create(), scene);
    chart->selectSeries(TestLevelupAlert::SeriesMoney);
    seconds(0.1f);
    expectPicture("levelup-money");
}

TEST_F(ToolScreensScreenshotTest, ReelEditorAndItsTwoEditors) {
    VisualEditorLayer* editor = pushEditor();
    ASSERT_NE(editor, nullptr);
    expectPicture("reel-editor");
    PayTableEditorAlert* pay = show(editor->onPayTable(), editor);
    expectPicture("paytable-editor");
    pay->dismiss(false);
    seconds(0.1f);
    show(editor->onBonus(), editor);
    expectPicture("bonus-editor");
    expectNoMissingResources();
}

TEST_F(ToolScreensScreenshotTest, EventEditorChoiceAndEditing) {
    EventLayer* layer = show(EventLayer::create(), scene);
    expectPicture("events-choice");
    layer->onNormal();
    seconds(0.1f);
    expectPicture("events-normal");
}

}  // namespace
}  // namespace slots::test
