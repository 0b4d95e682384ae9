/*
 * Checks how pictures become an atlas: trimming the transparent margin, placing the frames on one
 * texture, and describing them in a plist. The pictures are made in memory by blank and fill, so
 * each expected rectangle and offset follows from the numbers in the test. packAtlas turns them
 * into a texture and a list of frames, and the tests compare both with the inputs. The plist test
 * goes one step further and reads the written text back with the engine's own reader.
 */
#include <gtest/gtest.h>

#include "artgen/Atlas.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"

namespace {

using artgen::Pixels;

// All bytes are zero, so the picture starts fully transparent and only what fill paints counts as
// visible.
Pixels blank(int w, int h) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.assign(std::size_t(w) * h * 4, 0);
    return p;
}

// Green and blue hold the pixel's own position (modulo 256) and red the caller's shade, so a copy
// shifted by one pixel or taken from another frame compares unequal. The block must lie inside the
// picture, as nothing is clipped here.
void fill(Pixels& p, int x0, int y0, int w, int h, std::uint8_t shade) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            std::uint8_t* d = &p.rgba[(std::size_t(y) * p.width + x) * 4];
            d[0] = shade;
            d[1] = std::uint8_t(x);
            d[2] = std::uint8_t(y);
            d[3] = 255;
        }
}

// A picture with nothing visible still yields a 1x1 rectangle at the origin, not an empty one.
TEST(ArtAtlas, TrimKeepsTheSmallestVisibleRectangle) {
    struct Case {
        const char* what;
        int x, y, w, h;  // visible block, w = 0 for none
        int ex, ey, ew, eh;
    } cases[] = {
        {"fully transparent", 0, 0, 0, 0, 0, 0, 1, 1},
        {"one pixel", 3, 2, 1, 1, 3, 2, 1, 1},
        {"whole picture", 0, 0, 8, 6, 0, 0, 8, 6},
        {"block in a corner", 5, 4, 3, 2, 5, 4, 3, 2},
    };
    for (const Case& c : cases) {
        Pixels p = blank(8, 6);
        if (c.w) fill(p, c.x, c.y, c.w, c.h, 200);
        int x, y, w, h;
        artgen::trimRect(p, x, y, w, h);
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({c.ex, c.ey, c.ew, c.eh})) << c.what;
    }
}

// First case: the trimmed centre is at 0 + 4/2 = 2 and the source centre at 5, so x is 2 - 5 = -3
// and y, counted upwards, 5 - 2 = 3. Second case: the centre is at (7.5, 8.5), which gives 2.5 and
// -3.5.
TEST(ArtAtlas, OffsetIsTheTrimmedCentreFromTheSourceCentreWithYUp) {
    artgen::PackedFrame f;
    f.sourceWidth = 10;
    f.sourceHeight = 10;
    f.trimX = 0;
    f.trimY = 0;
    f.width = 4;
    f.height = 4;
    EXPECT_DOUBLE_EQ(f.offsetX(), -3);  // content in the top-left corner
    EXPECT_DOUBLE_EQ(f.offsetY(), 3);
    f.trimX = 5;
    f.trimY = 7;
    f.width = 5;
    f.height = 3;
    EXPECT_DOUBLE_EQ(f.offsetX(), 2.5);
    EXPECT_DOUBLE_EQ(f.offsetY(), -3.5);
}

// Twelve frames from 20x16 to 53x27, each with its own shade and transparent margins of 2 left,
// right and below and 1 above, so every frame must report the trim (2, 1).
TEST(ArtAtlas, PackedFramesKeepTheirPixelsApartWithRepeatedEdges) {
    std::vector<artgen::AtlasInput> inputs;
    for (int i = 0; i < 12; ++i) {
        Pixels p = blank(20 + i * 3, 16 + i);
        fill(p, 2, 1, p.width - 4, p.height - 3, std::uint8_t(10 + i * 20));
        inputs.push_back({"f" + std::to_string(i) + ".png", p});
    }
    artgen::Atlas atlas;
    std::string error;
    ASSERT_TRUE(artgen::packAtlas(inputs, atlas, error)) << error;
    const Pixels& t = atlas.texture;
    // A power of two has a single bit set, so clearing the lowest one leaves zero: 256 & 255 is 0,
    // while 300 & 299 is not.
    EXPECT_EQ(t.width & (t.width - 1), 0) << "width is a power of two";
    EXPECT_EQ(t.height & (t.height - 1), 0) << "height is a power of two";
    // The loop pairs frames[i] with inputs[i], so the packer has to keep the input order as well
    // as the count.
    ASSERT_EQ(atlas.frames.size(), inputs.size());
    auto at = [&](int x, int y) { return &t.rgba[(std::size_t(y) * t.width + x) * 4]; };
    for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
        const artgen::PackedFrame& f = atlas.frames[i];
        EXPECT_EQ(f.trimX, 2);
        EXPECT_EQ(f.trimY, 1);
        // Stored pixels equal the source's, and the ring around repeats the edge.
        for (int y = -1; y <= f.height; ++y)
            for (int x = -1; x <= f.width; ++x) {
                // Clamping maps the ring to the nearest edge pixel: x = -1 reads source column 0
                // and x = width reads width - 1.
                int sx = f.trimX + std::clamp(x, 0, f.width - 1), sy = f.trimY + std::clamp(y, 0, f.height - 1);
                const std::uint8_t* s = &inputs[i].pixels.rgba[(std::size_t(sy) * inputs[i].pixels.width + sx) * 4];
                ASSERT_TRUE(std::equal(s, s + 4, at(f.x + x, f.y + y))) << f.name << " at " << x << "," << y;
            }
        for (std::size_t j = i + 1; j < atlas.frames.size(); ++j) {
            const artgen::PackedFrame& g = atlas.frames[j];
            // Each frame owns a ring one pixel wide, so two neighbours need two pixels between
            // them; being that far apart along one axis is enough.
            bool apart = f.x + f.width + 2 <= g.x || g.x + g.width + 2 <= f.x || f.y + f.height + 2 <= g.y ||
                         g.y + g.height + 2 <= f.y;
            EXPECT_TRUE(apart) << f.name << " and " << g.name << " touch";
        }
    }
}

TEST(ArtAtlas, TooBigAFrameIsRefused) {
    artgen::Atlas atlas;
    std::string error;
    Pixels p = blank(4200, 2);
    // Painted from edge to edge so that trimming cannot shrink the width of 4200.
    fill(p, 0, 0, 4200, 2, 1);
    EXPECT_FALSE(artgen::packAtlas({{"wide.png", p}}, atlas, error));
    EXPECT_FALSE(error.empty());
}

TEST(ArtAtlas, PlistLoadsWithTheStandardKeys) {
    // The ampersand in the name has to be escaped in XML and come back unchanged as the key of the
    // frame.
    Pixels p = blank(10, 8);
    fill(p, 6, 0, 4, 3, 50);
    artgen::Atlas atlas;
    std::string error;
    ASSERT_TRUE(artgen::packAtlas({{"Dir/a&b.png", p}}, atlas, error)) << error;
    engine::AutoreleaseScope scope;
    auto* root = dynamic_cast<engine::Dictionary*>(engine::plist::readFromString(artgen::atlasPlist(atlas, "T.pvr.ccz")));
    ASSERT_NE(root, nullptr);
    auto* frames = dynamic_cast<engine::Dictionary*>(root->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    auto* f = dynamic_cast<engine::Dictionary*>(frames->objectForKey("Dir/a&b.png"));
    ASSERT_NE(f, nullptr);
    const artgen::PackedFrame& pf = atlas.frames[0];
    // The position is the packer's choice and is read from the atlas; the size 4x3 is fixed by the
    // painted block.
    EXPECT_EQ(f->stringForKey("frame")->getString(),
              "{{" + std::to_string(pf.x) + "," + std::to_string(pf.y) + "},{4,3}}");
    // The block's centre is (8, 1.5) and the source's (5, 4), so the offset is 8 - 5 = 3 and 4 -
    // 1.5 = 2.5 with y up.
    EXPECT_EQ(f->stringForKey("offset")->getString(), "{3,2.5}");
    EXPECT_EQ(f->stringForKey("rotated")->getString(), "0");
    EXPECT_EQ(f->stringForKey("sourceColorRect")->getString(), "{{6,0},{4,3}}");
    EXPECT_EQ(f->stringForKey("sourceSize")->getString(), "{10,8}");
    auto* meta = dynamic_cast<engine::Dictionary*>(root->objectForKey("metadata"));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->stringForKey("format")->getString(), "2");
    EXPECT_EQ(meta->stringForKey("textureFileName")->getString(), "T.pvr.ccz");
    EXPECT_EQ(meta->stringForKey("size")->getString(),
              "{" + std::to_string(atlas.texture.width) + "," + std::to_string(atlas.texture.height) + "}");
}

}  // namespace
