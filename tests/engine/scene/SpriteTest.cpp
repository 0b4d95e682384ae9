/*
 * Checks how sprites turn atlas data into a picture on screen. The fixture loads one atlas into
 * the shared frame cache, each test builds sprites by frame name or image path, and drawn() sends
 * a sprite through a recording renderer to get back its quad. Corners and texture coordinates are
 * then compared with numbers worked out from the 64 by 32 atlas. The caches and the resource roots
 * are shared by the whole process, so every test starts by filling them and ends by resetting
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/WorldReset.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

class SpriteFrames : public ::testing::Test {
protected:
    // The roots are saved before the fixture folder is added, because TearDown runs even when the
    // assertion below fails and has to put them back.
    void SetUp() override {
        roots_ = FileUtils::getInstance()->getResourceRoots();
        FileUtils::getInstance()->addResourceRoot(SLOTS_FIXTURES_DIR);
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/atlas.plist"));
    }
    void TearDown() override {
        resetWorld();
        FileUtils::getInstance()->setResourceRoots(roots_);
    }

    // Visits the sprite under an identity transform, so the corners hold nothing but the sprite's
    // own placement. A quad count other than one is reported without stopping, and an empty frame
    // gives a default quad instead of reading past the list.
    QuadCommand drawn(Sprite* sprite) {
        renderer_.beginFrame();
        sprite->visit(renderer_, AffineTransform::identity());
        auto quads = renderer_.quads();
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? QuadCommand{} : quads[0];
    }

    RecordingRenderer renderer_;
    std::vector<std::string> roots_;
};

// Corners come in the order bottom left, bottom right, top left, top right. The expected list must
// hold at least four points, since the loop reads indices 0 to 3.
void expectPoints(const Point* actual, std::vector<Point> expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "corner " << i;
    }
}

// With anchor and position at zero, the drawn corners read directly as positions inside the
// sprite's content box.
Sprite* atOrigin(Sprite* s) {
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    return s;
}

}  // namespace

TEST_F(SpriteFrames, AtlasFramesKeepRectangleRotationAndTrimming) {
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->count(), 3u);
    SpriteFrame* turned = cache->spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright size of 20 by 10, although the turned picture fills an area
    // 10 wide and 20 high in the atlas.
    EXPECT_EQ(turned->getRect(), Rect(16, 0, 20, 10));
    SpriteFrame* trimmed = cache->spriteFrameByName("trimmed.png");
    EXPECT_EQ(trimmed->getOffset(), Point(3, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(20, 20));
    EXPECT_EQ(trimmed->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(trimmed->getTexture()->getName(), "engine/atlas.png");
}

TEST_F(SpriteFrames, PlainFrameMapsItsRectangleAndFlipsMirrorTheCoordinates) {
    Sprite* s = atOrigin(Sprite::createWithSpriteFrameName("plain.png"));
    QuadCommand q = drawn(s);
    EXPECT_EQ(q.frameName, "plain.png");
    expectPoints(q.corners, {{0, 0}, {16, 0}, {0, 8}, {16, 8}});
    // u is 16 / 64 = 0.25 and v is 8 / 32 = 0.25. v grows downwards in the texture, so the bottom
    // corners have the larger v.
    expectPoints(q.uv, {{0, 0.25f}, {0.25f, 0.25f}, {0, 0}, {0.25f, 0}});
    s->setFlipX(true);
    expectPoints(drawn(s).uv, {{0.25f, 0.25f}, {0, 0.25f}, {0.25f, 0}, {0, 0}});
    // Cleared first so that the next check sees the vertical flip alone.
    s->setFlipX(false);
    s->setFlipY(true);
    expectPoints(drawn(s).uv, {{0, 0}, {0.25f, 0}, {0, 0.25f}, {0.25f, 0.25f}});
}

TEST_F(SpriteFrames, RotatedFrameTurnsItsTextureCoordinatesBack) {
    Sprite* s = atOrigin(Sprite::createWithSpriteFrameName("turned.png"));
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    QuadCommand q = drawn(s);
    // The atlas area spans x 16 to 26 and y 0 to 20, which gives u from 0.25 to 0.40625 and v from
    // 0 to 0.625.
    expectPoints(q.corners, {{0, 0}, {20, 0}, {0, 10}, {20, 10}});
    // The picture's top edge runs down the atlas area's right side.
    expectPoints(q.uv, {{0.25f, 0}, {0.25f, 0.625f}, {0.40625f, 0}, {0.40625f, 0.625f}});
}

TEST_F(SpriteFrames, TrimmedFrameSitsAtItsOffsetAndFlipsMirrorTheOffset) {
    Sprite* s = atOrigin(Sprite::createWithSpriteFrameName("trimmed.png"));
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    // The visible part is 10 by 6 inside a 20 by 20 original with offset (3, -2): left is (20 -
    // 10) / 2 + 3 = 8 and bottom is (20 - 6) / 2 - 2 = 5.
    expectPoints(drawn(s).corners, {{8, 5}, {18, 5}, {8, 11}, {18, 11}});
    s->setFlipX(true);
    // The flip negates the horizontal offset, so left becomes 5 - 3 = 2 while the vertical
    // position stays.
    expectPoints(drawn(s).corners, {{2, 5}, {12, 5}, {2, 11}, {12, 11}});
}

TEST_F(SpriteFrames, DisplayFrameSwapsPictureAndRecordsItsName) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setDisplayFrameWithName("trimmed.png");
    EXPECT_EQ(s->getFrameName(), "trimmed.png");
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("trimmed.png")));
    EXPECT_FALSE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("plain.png")));
}

TEST_F(SpriteFrames, MissingFrameGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
}

TEST_F(SpriteFrames, RemovingFramesAndTexturesDropsOnlyTheCachesReferences) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    Texture2D* texture = s->getTexture();
    auto* textures = TextureCache::getInstance();
    // The cache and the sprite must share one texture object here, or the null lookup after the
    // removal would prove nothing.
    ASSERT_EQ(textures->textureForKey("engine/atlas.png"), texture);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("engine/atlas.plist");
    textures->removeTextureForKey("engine/atlas.png");
    EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(textures->textureForKey("engine/atlas.png"), nullptr);
    // The sprite still draws its picture.
    EXPECT_EQ(drawn(s).textureId, texture->getId());
}

TEST_F(SpriteFrames, AtlasWhoseTextureCannotBeDecodedKeepsItsDeclaredSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/headless_atlas.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(s->getTexture()->getName(), "engine/headless_atlas.pvr.ccz");
    // The coin covers x 2 to 32 and y 4 to 34. Dividing by 128 and 64 works only because the
    // texture reports its declared size.
    expectPoints(drawn(atOrigin(s)).uv, {{2 / 128.0f, 34 / 64.0f}, {32 / 128.0f, 34 / 64.0f}, {2 / 128.0f, 4 / 64.0f},
                                         {32 / 128.0f, 4 / 64.0f}});
}

TEST_F(SpriteFrames, WholeImageSpriteTakesThePngSize) {
    Sprite* s = Sprite::create("engine/badge.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    EXPECT_EQ(Sprite::create("engine/absent.png"), nullptr);
}

TEST_F(SpriteFrames, ABatchNodeTakesOnlySpritesOfItsTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::create("engine/atlas.png");
    ASSERT_NE(batch, nullptr);
    batch->addChild(Sprite::createWithSpriteFrameName("plain.png"));
    batch->addChild(Sprite::create("engine/badge.png"));
    batch->addChild(Node::create());
    // Only the first child counts: the badge uses another texture and the plain node is no sprite.
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}
