// The level bar drawn with the generated art, read off the recording renderer: the level number
// and "Lv" sit on the bar's picture, apart from the percentage in the trough.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "tests/scenes/ScreenTest.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/LevelPromptNode.h"

namespace slots::test {
namespace {

// Draws one level bar at a fixed progress and judges its layout from the quads the recording
// renderer received, not from node positions. The quads of each part, picked by the start of their
// frame names, are merged into one rectangle, and the rectangles are then compared in pairs. A
// part that drew nothing could pass the overlap checks unnoticed, so the test first requires a
// width from each part.
class LevelBarArtTest : public ScreenTest {};

// The union of the quads drawn from frames whose names start with `prefix`.
engine::Rect drawnBounds(const engine::RecordingRenderer& renderer, const std::string& prefix) {
    // Marks the first match. Starting the minimums from 0 instead would stretch the union to the
    // screen's origin.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const engine::QuadCommand& quad : renderer.quads()) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a starts-with test.
        if (quad.frameName.rfind(prefix, 0) != 0) continue;
        const engine::Rect r = quad.bounds();
        if (!any) {
            x0 = r.getMinX(), y0 = r.getMinY(), x1 = r.getMaxX(), y1 = r.getMaxY();
            any = true;
        } else {
            x0 = std::min(x0, r.getMinX()), y0 = std::min(y0, r.getMinY());
            x1 = std::max(x1, r.getMaxX()), y1 = std::max(y1, r.getMaxY());
        }
    }
    return any ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
}

// Strict comparisons let edges touch: spans 0 to 10 and 10 to 20 do not overlap, since 10 < 10 is
// false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Shared edges count as inside.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

TEST_F(LevelBarArtTest, LevelAndLvSitOnTheBarApartFromThePercentage) {
    CCLayerBoard::loadTextureForKey("Common/LevelPrompt");
    LevelPromptNode::setLevelProgressReader([] { return LevelProgress{27, 40, 100}; });
    engine::Scene* scene = runScene();
    LevelPromptNode* bar = LevelPromptNode::create();
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 0);
    scene->addChild(bar);
    frames(2);
    // The reader is set on the class, not on this bar, so it would otherwise outlast the test.
    LevelPromptNode::setLevelProgressReader(nullptr);

    const engine::Rect picture = drawnBounds(renderer, "LevelPrompt/bg_level");
    const engine::Rect level = drawnBounds(renderer, "LevelPrompt/LevelNum/");
    const engine::Rect percent = drawnBounds(renderer, "LevelPrompt/LevelPercentNum/");
    const engine::Rect caption = drawnBounds(renderer, "LevelPrompt/str_level_lv");
    ASSERT_GT(picture.size.width, 0);
    ASSERT_GT(level.size.width, 0);
    ASSERT_GT(percent.size.width, 0);
    ASSERT_GT(caption.size.width, 0);
    EXPECT_FALSE(overlaps(level, percent)) << "the level number covers the percentage";
    EXPECT_FALSE(overlaps(level, caption)) << "the level number covers \"Lv\"";
    EXPECT_TRUE(inside(caption, picture)) << "\"Lv\" floats off the bar";
    EXPECT_TRUE(inside(level, picture));
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
