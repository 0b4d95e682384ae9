// The launch's hooks into the screens above: the game scene's editor button pushes the reel
// editor of its machine over the game, and its Return comes back to it; the lobby opens a
// machine's game scene and the game's way back builds a new lobby; in editor mode only, the
// lobby's two designer buttons open the money-run test and the event editor over it.

#include <gtest/gtest.h>

#include "app/ScreenOpeners.h"
#include "config/AppSetting.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/SpriteFrame.h"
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
        AppSetting::currentAppSetting()->setIsEditerModeOn(false);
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
    // Both scenes draw the level bar: the lobby unloading its atlases leaves the game's, and the
    // other way round (its digits are made from these frames whenever the level changes).
    auto* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(cache->hasSpriteFrame("LevelPrompt/bg_level.png"));
    ASSERT_TRUE(game_openers::openLobbyScene());
    seconds(0.6f);
    ASSERT_TRUE(runningLayer<LobbyLayer>());
    EXPECT_TRUE(cache->hasSpriteFrame("LevelPrompt/bg_level.png"));
    // The level bars read the player's own level.
    user()->setLevel(7);
    EXPECT_EQ(LevelPromptNode::readLevelProgress().level, 7);
    expectNoMissingResources();
}

// A finger down and up on the middle of `node`, through the real touch dispatcher.
void tapOn(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
}

template <class Alert>
Alert* alertOver(engine::Node* host) {
    for (engine::Node* child : host->getChildren())
        if (auto* found = dynamic_cast<Alert*>(child)) return found;
    return nullptr;
}

TEST_F(ScreenOpenersTest, LobbysDesignerButtonsExistInEditorModeOnlyAndOpenTheirScreens) {
    app::installScreenOpeners();
    ModelTestEnv::serverTimeReceived();
    user()->claimTodaysBonus(0, 0);  // no daily wheel over the lobby
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor mode" : "play");
        AppSetting::currentAppSetting()->setIsEditerModeOn(editor);
        director->runWithScene(LobbyLayer::scene());
        frames(1);
        LobbyLayer* lobby = runningLayer<LobbyLayer>();
        ASSERT_TRUE(lobby);
        if (!editor) {
            EXPECT_EQ(lobby->getMoneyTestButton(), nullptr);
            EXPECT_EQ(lobby->getEventEditorButton(), nullptr);
            director->purge();
            continue;
        }
        ASSERT_TRUE(lobby->getMoneyTestButton());
        ASSERT_TRUE(lobby->getEventEditorButton());
        tapOn(lobby->getMoneyTestButton());
        frames(2);
        MoneyTestAlert* money = alertOver<MoneyTestAlert>(lobby);
        ASSERT_TRUE(money);
        EXPECT_EQ(alertOver<EventLayer>(lobby), nullptr);
        money->dismiss(false);
        frames(1);
        tapOn(lobby->getEventEditorButton());
        frames(2);
        EXPECT_TRUE(alertOver<EventLayer>(lobby));
        EXPECT_EQ(alertOver<MoneyTestAlert>(lobby), nullptr);
    }
}

TEST_F(ScreenOpenersTest, GameScenesEditorButtonExistsInEditorModeOnlyAndPushesTheReelEditor) {
    app::installScreenOpeners();
    ModelTestEnv::serverTimeReceived();
    chooseMachine(0);
    CCLayerBoard::loadTextureForKey("Common/Common");  // as the lobby leaves it for the game scene
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor mode" : "play");
        AppSetting::currentAppSetting()->setIsEditerModeOn(editor);
        engine::Scene* game = GameLayer::sceneWithSlotsIndex(0);
        director->runWithScene(game);
        frames(1);
        GameLayer* layer = runningLayer<GameLayer>();
        ASSERT_TRUE(layer);
        if (!editor) {
            EXPECT_EQ(layer->getEditorButton(), nullptr);
            director->purge();
            continue;
        }
        ASSERT_TRUE(layer->getEditorButton());
        tapOn(layer->getEditorButton());
        frames(2);
        VisualEditorLayer* pushed = runningLayer<VisualEditorLayer>();
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->getMachineIndex(), 0);
        pushed->onReturn();
        seconds(1.0f);
        EXPECT_EQ(director->getRunningScene(), game);
    }
}

}  // namespace
}  // namespace slots::test
