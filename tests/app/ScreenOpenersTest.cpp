// The launch's hooks into the designer's screens: the game scene's editor button pushes the reel
// editor of its machine over the game, and its Return comes back to it.

#include <gtest/gtest.h>

#include "app/ScreenOpeners.h"
#include "scenes/game/GameOpeners.h"
#include "tests/scenes/ScreenTest.h"
#include "tools/screens/VisualEditorLayer.h"

namespace slots::test {
namespace {

class ScreenOpenersTest : public ScreenTest {
protected:
    void TearDown() override {
        game_openers::setReelEditorOpener(nullptr);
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

}  // namespace
}  // namespace slots::test
