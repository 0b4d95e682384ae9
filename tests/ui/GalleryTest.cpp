// The gallery headless, without the generated art (every picture falls back to a plain
// rectangle): each tab opens its panel and the widgets on it answer the finger.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ScreenshotRequests.h"
#include "tests/support/LeakCheck.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/board/CCAlertBase.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/gallery/GalleryLayer.h"
#include "ui/gallery/GalleryScene.h"
#include "ui/menu/CCLongTouchMenu.h"
#include "ui/menu/CCRadioMenu.h"
#include "ui/menu/CustomDropDownListBox.h"

namespace {

using engine::Point;

// Fixture that puts the gallery in the landscape frame. ViewInfo and the screenshot request list
// are shared by the whole process, so whatever a test changes there must be set before the scene
// is built and put back afterwards.
class GalleryTest : public slots::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The game's landscape frame.
        engine::ViewInfo::getInstance()->setFrameSize({1280, 768});
        engine::ViewInfo::getInstance()->setDesignResolutionSize({1280, 768});
        // Taking the requests empties the list, so moments marked by an earlier test can't show up
        // in the tour's expected sequence.
        engine::takeScreenshotRequests();
    }
    // The base fixture is torn down first, while the landscape sizes still hold. The portrait
    // sizes then go back for the tests that follow in this process.
    void TearDown() override {
        UiTest::TearDown();
        engine::ViewInfo::getInstance()->setFrameSize({768, 1280});
        engine::ViewInfo::getInstance()->setDesignResolutionSize({768, 1280});
    }
    // Runs the scene that `make` builds and gives it two frames to settle. The gallery has to be
    // the scene's first child; an empty scene or a child of another type gives null, which callers
    // can check before using the pointer.
    GalleryLayer* open(engine::Scene* (*make)()) {
        director->runWithScene(make());
        frames(2);
        auto& children = director->getRunningScene()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<GalleryLayer*>(children.front());
    }
    // The centre of a node in world points.
    static Point centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
};

// Panel numbers double as the tags of the tab buttons, so one loop variable finds the tab to tap
// and the panel expected to open.
TEST_F(GalleryTest, EachTabShowsItsPanel) {
    GalleryLayer* gallery = open(createGalleryScene);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->getPanel(), GalleryLayer::PanelAlerts);
    for (int panel = GalleryLayer::PanelCount - 1; panel >= 0; --panel) {
        tap(centreOf(gallery->getTabs()->getChildByTag(panel)));
        frames(1);
        EXPECT_EQ(gallery->getPanel(), panel);
        EXPECT_EQ(gallery->panelNode(panel)->getParent(), gallery);
        // Panels that aren't shown are detached rather than hidden: panelNode still returns them,
        // but they have no parent.
        for (int other = 0; other < GalleryLayer::PanelCount; ++other) {
            if (other == panel) continue;
            EXPECT_EQ(gallery->panelNode(other)->getParent(), nullptr);
        }
    }
}

TEST_F(GalleryTest, TheAlertButtonsOpenAlertsThatCloseAgain) {
    GalleryLayer* gallery = open(createGalleryScene);
    gallery->openAlert(CCAlertAnimationTypeLeft);
    auto* alert = dynamic_cast<CCAlertBase*>(gallery->getChildByTag(CCAlertBase::kAlertTag));
    ASSERT_NE(alert, nullptr);
    // 31 frames are just over half a second, enough for the opening animation to end. The same
    // wait below covers the closing one.
    frames(31);
    EXPECT_EQ(gallery->getStatus(), "Alert shown: Left");
    EXPECT_EQ(director->getKeypadDispatcher()->currentDelegate(), static_cast<engine::KeypadDelegate*>(alert));
    // The back key goes to the current keypad delegate, which the check above proved to be the
    // alert, so the alert and not the gallery reacts.
    director->getKeypadDispatcher()->dispatchBackClicked();
    frames(31);
    EXPECT_EQ(gallery->getChildByTag(CCAlertBase::kAlertTag), nullptr);
    EXPECT_EQ(gallery->getStatus(), "Alert dismissed");
}

TEST_F(GalleryTest, TheWidgetsAnswerTheFinger) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    GalleryLayer* gallery = open(createGalleryScene);

    gallery->showPanel(GalleryLayer::PanelLists);
    frames(1);
    // Pages are numbered from 0 here and from 1 in the status text, so page 2 reads "Page 3". Rows
    // follow the same rule: row 0 reads "Row 1".
    gallery->getPages()->scrollToPage(2, true);
    frames(43);
    EXPECT_EQ(gallery->getStatus(), "Page 3");
    engine::Node* firstRow = gallery->getTable()->cellForRow(0);
    ASSERT_NE(firstRow, nullptr);
    tap(centreOf(firstRow));
    EXPECT_EQ(gallery->getStatus(), "Row 1 chosen");

    gallery->showPanel(GalleryLayer::PanelButtons);
    frames(1);
    engine::Node* spin = gallery->getSpinMenu()->getChildren().front();
    // Down and up are sent apart, with 60 frames (one second) between them, because a plain tap
    // would be too short to count as holding the spin button.
    down(centreOf(spin));
    frames(60);
    up(centreOf(spin));
    EXPECT_EQ(gallery->getStatus(), "Auto spin (held)");
    tap(centreOf(gallery->getDropDown()));
    EXPECT_TRUE(gallery->getDropDown()->isOpen());

    gallery->showPanel(GalleryLayer::PanelEffects);
    frames(1);
    ASSERT_NE(gallery->getLevelBar(), nullptr);
    // The level is read before experience is added, so the check holds whatever level the gallery
    // starts with.
    const int level = gallery->getLevelBar()->getLevel();
    gallery->addExperience();
    frames(120);
    EXPECT_GT(gallery->getLevelBar()->getLevel(), level);
    gallery->toggleCoinRain();
    gallery->toggleFireworks();
    frames(10);
    gallery->toggleCoinRain();
    gallery->toggleFireworks();
    // Both effects are switched off by now. These five seconds let the particles and coins already
    // in flight run out, and pass if nothing breaks on the way.
    frames(300);
}

TEST_F(GalleryTest, TheTourVisitsEveryPanelAndMarksItsScreenshots) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    GalleryLayer* gallery = open(createGalleryTourScene);
    std::vector<std::string> moments;
    // 480 frames are eight seconds. Requests are collected after each frame, so the list keeps the
    // order in which the tour marked them, and the comparison below fails on a moment that is
    // missing, repeated or out of turn.
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        for (const std::string& m : engine::takeScreenshotRequests()) moments.push_back(m);
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"gallery-alerts", "gallery-labels", "gallery-lists", "gallery-buttons",
                                                 "gallery-effects"}));
    EXPECT_EQ(gallery->getPanel(), GalleryLayer::PanelEffects);
}

}  // namespace
