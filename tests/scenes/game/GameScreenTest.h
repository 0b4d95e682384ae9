#pragma once
// The game scene's screens headless: taps on nodes through the real dispatcher and finding the
// alerts a screen opened.

#include <algorithm>
#include <cmath>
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
    // A node's box in the frame.
    static engine::Rect frameBox(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace({0, 0});
        const engine::Point b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // `inner` inside `outer`, give or take `slack` points (rounding of scaled positions).
    static bool within(const engine::Rect& inner, const engine::Rect& outer, float slack = 0) {
        return inner.getMinX() >= outer.getMinX() - slack && inner.getMinY() >= outer.getMinY() - slack &&
               inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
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
