// Where a picture is opaque: rectangles of texels inside an opaque part, touching a transparent
// or half-transparent texel, reaching past the picture's edge (clamped, as sampling is), and
// empty.

#include <gtest/gtest.h>

#include "engine/render/OpaqueSpans.h"

namespace {

using engine::Image;
using engine::OpaqueSpans;

// 12 x 6: columns 2 to 5 opaque on every row, column 9 opaque on rows 0 to 2, and one texel of
// alpha 254 at (4, 5).
Image picture() {
    Image image;
    image.width = 12, image.height = 6;
    image.rgba.assign(std::size_t(image.width * image.height * 4), 0);
    auto alpha = [&](int x, int y) -> std::uint8_t& { return image.rgba[std::size_t(y * image.width + x) * 4 + 3]; };
    for (int y = 0; y < 6; ++y)
        for (int x = 2; x < 6; ++x) alpha(x, y) = 255;
    for (int y = 0; y < 3; ++y) alpha(9, y) = 255;
    alpha(4, 5) = 254;
    return image;
}

TEST(OpaqueSpans, AnswersForEveryTexelOfARectangle) {
    const OpaqueSpans spans(picture());
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {"the opaque columns, rows 0 to 4", 2, 0, 6, 5, true},
        {"one more row: the half-transparent texel", 2, 0, 6, 6, false},
        {"one column more on the left", 1, 0, 6, 5, false},
        {"one column more on the right", 2, 0, 7, 5, false},
        {"the lone column, its rows", 9, 0, 10, 3, true},
        {"the lone column, a row too many", 9, 0, 10, 4, false},
        {"a single texel", 3, 3, 4, 4, true},
        {"empty", 3, 3, 3, 4, false},
        {"transparent", 6, 0, 9, 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(spans.covers(c.x0, c.y0, c.x1, c.y1), c.opaque) << c.what;
}

TEST(OpaqueSpans, RectanglesPastTheEdgeAreClampedToIt) {
    Image image;
    image.width = 4, image.height = 3;
    image.rgba.assign(std::size_t(image.width * image.height * 4), 255);  // opaque throughout
    const OpaqueSpans spans(image);
    EXPECT_TRUE(spans.covers(-1, -1, 5, 4));
    EXPECT_FALSE(spans.covers(4, 0, 6, 3));  // wholly outside: nothing of the picture is shown
    EXPECT_FALSE(OpaqueSpans().covers(0, 0, 1, 1));  // no pixels known
}

}  // namespace
