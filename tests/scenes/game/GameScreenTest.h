#pragma once
// The game scene's screens headless: taps on nodes through the real dispatcher and finding the
// alerts a screen opened.

#include <string>

#include "config/LocalizedNames.h"
#include "engine/scene/Node.h"
#include "ui/board/CCLayerBoard.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {

class GameScreenTest : public ScreenTest {
protected:
    // The atlases the game scene keeps loaded while its alerts are up.
    static void loadSceneAtlases(int machine) {
        for (const std::string& name : {std::string("Common/Common"), std::string("GameLayer/GameLayer"),
                                        vantorel::getLocalizedFileName("GameLayer/GameLayer"),
                                        "SlotScene_0/slots_" + std::to_string(machine) + "/hero"})
            CCLayerBoard::loadTextureForKey(name.c_str());
    }
    // A finger down and up on the middle of `node`, then one frame.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        frames(1);
    }
    void backKey() {
        director->getKeypadDispatcher()->dispatchBackClicked();
        frames(1);
    }
    // The first node of type T under `root` (depth first), or null.
    template <class T>
    static T* find(engine::Node* root) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
            if (T* deeper = find<T>(child)) return deeper;
        }
        return nullptr;
    }
};

}  // namespace slots::test
