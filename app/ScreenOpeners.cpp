#include "app/ScreenOpeners.h"

#include "engine/run/Director.h"
#include "scenes/game/GameOpeners.h"
#include "tools/screens/VisualEditorLayer.h"

namespace slots::app {

void installScreenOpeners() {
    // The editor is pushed over the game scene and pops back to it.
    game_openers::setReelEditorOpener([](int machineIndex) {
        engine::Director::getInstance()->pushScene(VisualEditorLayer::sceneWithSlotsIndex(machineIndex));
    });
}

}  // namespace slots::app
