// The alert frames are drawn as their right half; the game shows the left half mirrored. Their
// border belongs on the three outer sides: on the seam it would make a gold bar down the
// middle of every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "artgen/Canvas.h"
#include "artgen/Painters.h"

namespace {

bool isGold(const artgen::Pixels& px, int x, int y) {
    const std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4];
    return p[3] > 200 && p[0] >= 170 && p[1] >= 110 && p[2] <= 120 && p[0] - p[2] >= 80;
}

TEST(AlertFrame, TheSeamOfEachRightHalfIsNotBorderGold) {
    struct Case {
        int width, height;
        const char* colour;
        bool full;
    };
    // As the manifest draws them: the summary, pause, store and pay-table frames, the card table.
    for (Case c : {Case{725, 920, "velvet", false}, Case{700, 920, "wine", false}, Case{780, 1060, "navy", false},
                   Case{960, 1230, "wine", false}, Case{1104, 1242, "felt", true}}) {
        SCOPED_TRACE(std::string(c.colour) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        artgen::Canvas canvas(c.width, c.height, 1.0);
        artgen::Params params;
        params.set("colour", c.colour);
        if (c.full) params.set("full", "1");
        ASSERT_TRUE(artgen::paint("alerthalf", canvas, params));
        const artgen::Pixels px = canvas.pixels(false);
        const double m = c.full ? 0 : std::min(c.width, c.height) * 0.05;
        int seamGold = 0, edgeGold = 0;
        for (int y = c.height / 4; y < c.height * 3 / 4; ++y) {
            for (int x = 0; x < 3; ++x) seamGold += isGold(px, x, y);
            // The outer edge carries the border (a check that gold is recognised at all).
            edgeGold += isGold(px, std::min(c.width - 1, static_cast<int>(c.width - m - 2)), y);
        }
        EXPECT_EQ(seamGold, 0);
        EXPECT_GT(edgeGold, c.height / 4);
    }
}

}  // namespace
