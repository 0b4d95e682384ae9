/*
 * Checks how ViewInfo scales the design area into the frame and maps frame points back to design
 * points.
 */
#include <gtest/gtest.h>

#include "engine/core/ViewInfo.h"

using namespace engine;

namespace {

TEST(ViewInfo, ShowAllFitsTheWholeDesignAreaCentred) {
    auto* v = ViewInfo::getInstance();
    struct Case {
        Size frame, design;
        Rect viewport;
        float scale;
    } cases[] = {
        {{768, 1280}, {768, 1280}, {0, 0, 768, 1280}, 1.0f},
        {{1536, 2560}, {768, 1280}, {0, 0, 1536, 2560}, 2.0f},
        {{768, 1366}, {768, 1280}, {0, 43, 768, 1280}, 1.0f},    // taller device: border top and bottom
        {{1000, 1280}, {768, 1280}, {116, 0, 768, 1280}, 1.0f},  // wider device: border left and right
    };
    // The smaller ratio of frame to design sets the scale. For 768x1366 the ratios are 1 and about
    // 1.07, so the scale is 1 and the spare 86 units split into borders of 43.
    for (const Case& c : cases) {
        v->setFrameSize(c.frame);
        v->setDesignResolutionSize(c.design);
        EXPECT_EQ(v->getViewportRect(), c.viewport);
        EXPECT_FLOAT_EQ(v->getScale(), c.scale);
    }
    v->setFrameSize({768, 1366});
    v->setDesignResolutionSize({768, 1280});
    // Frame y grows downwards and design y upwards, so frame y 1323 maps to 0.
    Point p = v->frameToDesign({0, 1366 - 43});  // bottom-left corner of the design area
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

}  // namespace
