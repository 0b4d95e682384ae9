#include "app/ScreenOpeners.h"

#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "model/data/GameUser.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "tools/screens/EventLayer.h"
#include "tools/screens/MoneyTestAlert.h"
#include "tools/screens/VisualEditorLayer.h"
#include "ui/effect/LevelPromptNode.h"

namespace slots::app {

namespace {
constexpr float kSceneFadeSeconds = 0.5f;

// A designer alert over the lobby, which takes the back key back when it closes.
void showOverLobby(CCAlertBase* alert, LobbyLayer* lobby) {
    if (!alert || !lobby) return;
    alert->setLastKeypadDelegate(lobby);
    alert->showInNode(lobby, true);
}

void replaceThroughFade(engine::Scene* scene) {
    if (!scene) return;
    engine::Scene* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    engine::Director::getInstance()->replaceScene(fade ? fade : scene);
}
}  // namespace

void installScreenOpeners() {
    LevelPromptNode::setLevelProgressReader([] {
        LevelProgress progress;
        if (GameUser* user = GameUser::currentUser()) {
            progress.level = user->getLevel();
            progress.currentLevelExp = user->getCurrentLevelExp();
            progress.nextLevelMaxExp = user->getNextLevelMaxExp();
        }
        return progress;
    });
    lobby_openers::setMachineSceneOpener([](int index) {
        replaceThroughFade(GameLayer::sceneWithSlotsIndex(index));
        return true;
    });
    // Every return builds a new lobby, so its entry checks run again.
    game_openers::setLobbySceneOpener([] { replaceThroughFade(LobbyLayer::scene()); });
    // The editor is pushed over the game scene and pops back to it.
    game_openers::setReelEditorOpener([](int machineIndex) {
        if (engine::Scene* editor = VisualEditorLayer::sceneWithSlotsIndex(machineIndex))
            engine::Director::getInstance()->pushScene(editor);
    });
    lobby_openers::setMoneyTestOpener([](LobbyLayer* lobby) { showOverLobby(MoneyTestAlert::create(), lobby); });
    lobby_openers::setEventEditorOpener([](LobbyLayer* lobby) { showOverLobby(EventLayer::create(), lobby); });
}

}  // namespace slots::app
