// The pause menu: its rows open the store, the settings and the pay table inside it, the back
// row closes it at once asking for the lobby, the close button and the back key close it.

#include <gtest/gtest.h>

#include "scenes/game/PauseAlert.h"
#include "scenes/game/PayTableAlert.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"
#include "tests/scenes/game/GameScreenTest.h"

namespace slots::test {
namespace {

class PauseAlertTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        chooseMachine(0);
        loadSceneAtlases(0);
        runGameScene();
        pause = PauseAlert::create();
        ASSERT_TRUE(pause);
        pause->setAlertDelegate(gameLayer);
        pause->showInNode(gameLayer, true);
        pause->setKeypadEnabled(true);
        seconds(1);
    }
    engine::RefPtr<PauseAlert> pause;
};

TEST_F(PauseAlertTest, RowsOpenTheirScreensInsideAndTheBackKeyClosesEach) {
    struct Row {
        int index;
        bool (*opened)(engine::Node*);
    };
    const Row rows[] = {
        {0, [](engine::Node* n) { return find<StoreAlert>(n) != nullptr; }},
        {1, [](engine::Node* n) { return find<SettingAlert>(n) != nullptr; }},
        {2, [](engine::Node* n) { return find<PayTableAlert>(n) != nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        tapNode(pause->getRow(row.index));
        seconds(1);
        EXPECT_TRUE(row.opened(pause));
        backKey();  // the inner screen took the back key from the pause menu
        seconds(1);
        EXPECT_FALSE(row.opened(pause));
        EXPECT_NE(pause->getParent(), nullptr);
    }
    EXPECT_EQ(gameLayer->count("alertDidDismiss"), 0);
    expectNoMissingResources();
}

TEST_F(PauseAlertTest, BackRowAsksForTheLobbyAndCloseDoesNot) {
    tapNode(pause->getRow(3));
    frames(2);
    EXPECT_TRUE(pause->isReturnLobbyLayer());
    EXPECT_EQ(pause->getParent(), nullptr);  // no closing animation
    EXPECT_EQ(gameLayer->count("alertDidDismiss"), 1);

    engine::RefPtr<PauseAlert> again = PauseAlert::create();
    again->setAlertDelegate(gameLayer);
    again->showInNode(gameLayer, true);
    seconds(1);
    tapNode(again->getCloseButton());
    seconds(1);
    EXPECT_FALSE(again->isReturnLobbyLayer());
    EXPECT_EQ(again->getParent(), nullptr);
}

}  // namespace
}  // namespace slots::test
