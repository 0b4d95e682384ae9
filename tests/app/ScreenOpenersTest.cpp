// The launch's hooks into the screens above: the game scene's editor button pushes the reel
// editor of its machine over the game, and its Return comes back to it; the lobby opens a
// machine's game scene and the game's way back builds a new lobby; the lobby's designer buttons
// open their alerts over it.

#include <gtest/gtest.h>

#include "app/ScreenOpeners.h"
#include "kit/DateUtil.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "tools/screens/EventLayer.h"
#include "tools/screens/MoneyTestAlert.h"
#include "ui/effect/LevelPromptNode.h"
#include "tests/scenes/ScreenTest.h"
#include "tools/screens/VisualEditorLayer.h"

namespace slots::test {
namespace {

class ScreenOpenersTest : public ScreenTest {
protected:
    void TearDown() override {
        game_openers::setReelEditorOpener(nullptr);
        game_openers::setLobbySceneOpener(nullptr);
        lobby_openers::setMachineSceneOpener(nullptr);
        lobby_openers::setMoneyTestOpener(nullptr);
        lobby_openers::setEventEditorOpener(nullptr);
        LevelPromptNode::setLevelProgressReader(nullptr);
        ScreenTest::TearDown();
    }
};

TEST_F(ScreenOpenersTest, EditorButtonPushesTheReelEditorOverTheGame) {
    chooseMachine(1);
    engine::Scene* game = runScene();
    app::installScreenOpeners();
    ASSERT_TRUE(game_openers::openReelEditor(1));
    frames(2);
    VisualEditorLayer* editor = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<VisualEditorLayer*>(child)) editor = found;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getMachineIndex(), 1);
    editor->onReturn();
    seconds(1.0f);
    EXPECT_EQ(director->getRunningScene(), game);
}

template <class Layer>
Layer* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<Layer*>(child)) return found;
    return nullptr;
}

TEST_F(ScreenOpenersTest, LobbyOpensAMachineAndTheGameComesBackToANewLobby) {
    ModelTestEnv::serverTimeReceived();
    user()->claimTodaysBonus(0, 0);  // no daily wheel over the lobby
    app::installScreenOpeners();
    director->runWithScene(LobbyLayer::scene());
    frames(1);
    LobbyLayer* lobby = runningLayer<LobbyLayer>();
    ASSERT_TRUE(lobby);
    lobby->CheckPointEnterNodeDidAcitve(lobby->getLevelMap()->getEnterNode(0));
    seconds(0.6f);
    GameLayer* game = runningLayer<GameLayer>();
    ASSERT_TRUE(game);
    EXPECT_EQ(user()->getCurrentSlotsIndex(), 0);
    ASSERT_TRUE(game_openers::openLobbyScene());
    seconds(0.6f);
    ASSERT_TRUE(runningLayer<LobbyLayer>());
    // The level bars read the player's own level.
    user()->setLevel(7);
    EXPECT_EQ(LevelPromptNode::readLevelProgress().level, 7);
    expectNoMissingResources();
}

TEST_F(ScreenOpenersTest, LobbysDesignerButtonsOpenTheirAlertsOverIt) {
    app::installScreenOpeners();
    ModelTestEnv::serverTimeReceived();
    user()->claimTodaysBonus(0, 0);
    director->runWithScene(LobbyLayer::scene());
    frames(1);
    LobbyLayer* lobby = runningLayer<LobbyLayer>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby_openers::openMoneyTest(lobby));
    ASSERT_TRUE(lobby_openers::openEventEditor(lobby));
    frames(2);
    bool money = false, events = false;
    for (engine::Node* child : lobby->getChildren()) {
        money = money || dynamic_cast<MoneyTestAlert*>(child);
        events = events || dynamic_cast<EventLayer*>(child);
    }
    EXPECT_TRUE(money);
    EXPECT_TRUE(events);
}

}  // namespace
}  // namespace slots::test
