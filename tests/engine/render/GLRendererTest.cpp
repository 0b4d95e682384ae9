// The GLES2 backend on an offscreen EGL surface (Mesa llvmpipe, GLES 2.0): a fixed scene of the
// fixture art drawn into a 216 x 320 frame around a 96 x 160 design (show-all: scale 2, borders
// of 12 pixels left and right), checked pixel by pixel at known places and against the expected
// picture. The picture drawn is written to <build>/test-output/render/scene-actual.png so a person
// can look at it; SLOTS_UPDATE_SCREENSHOTS=1 makes it the new expected picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kFrameWidth = 216, kFrameHeight = 320;
const Size kDesign{96, 160};

Sprite* frame(const char* name, float x, float y) {
    Sprite* s = Sprite::createWithSpriteFrameName(name);
    s->setPosition(x, y);
    return s;
}

struct Pixel {
    int r, g, b;
};

class GLScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context_.create(kFrameWidth, kFrameHeight, error)) << error;
        renderer_ = std::make_unique<GLRenderer>();
        ASSERT_TRUE(renderer_->init());
        renderer_->setDrawableSize(kFrameWidth, kFrameHeight);
        ViewInfo::getInstance()->setFrameSize({float(kFrameWidth), float(kFrameHeight)});
        ViewInfo::getInstance()->setDesignResolutionSize(kDesign);
        FileUtils* files = FileUtils::getInstance();
        roots_ = files->getResourceRoots();
        paths_ = files->getSearchPaths();
        files->setResourceRoots({SLOTS_FIXTURES_DIR});
        files->setSearchPaths({"render"});
        image::installFullDecoder();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("render/atlas.plist"));
    }

    void TearDown() override {
        resetWorld();  // scenes and every cached texture go while the GL context still exists
        TextureCache::getInstance()->setDecoder(nullptr);
        renderer_.reset();
        ViewInfo::getInstance()->setFrameSize({768, 1280});
        ViewInfo::getInstance()->setDesignResolutionSize({768, 1280});
        FileUtils::getInstance()->setResourceRoots(roots_);
        FileUtils::getInstance()->setSearchPaths(paths_);
    }

    void draw(Node* root) {
        renderer_->beginFrame();
        root->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
        picture_ = renderer_->readPixels();
    }

    // The pixel under a design point.
    Pixel at(float x, float y) const {
        const int px = int(12 + x * 2), py = int(kFrameHeight - 1 - y * 2);
        const std::uint8_t* p = &picture_.rgba[(std::size_t(py) * kFrameWidth + std::size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }

    EglOffscreen context_;
    std::unique_ptr<GLRenderer> renderer_;
    Image picture_;
    std::vector<std::string> roots_, paths_;
};

void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

Scene* testScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({20, 40, 80, 255}, kDesign.width, kDesign.height), -1);

    scene->addChild(frame("red.png", 16, 16));
    Sprite* flipped = frame("green.png", 40, 16);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    scene->addChild(frame("bar.png", 62, 20));  // stored turned in the atlas
    scene->addChild(frame("yellow.png", 84, 16));  // trimmed, half transparent

    Sprite* grey = frame("red.png", 16, 48);
    grey->setShaderKind(ShaderKind::Grayscale);
    scene->addChild(grey);

    ClippingRectNode* clip = ClippingRectNode::create({0, 0, 20, 20});
    clip->setPosition(60, 40);
    clip->addChild(frame("green.png", 20, 10));  // its right half lies outside
    scene->addChild(clip);

    LabelBMFont* label = LabelBMFont::create("AB\u4e2d", "render/font.fnt");
    label->setColor({255, 200, 0});
    label->setPosition(48, 80);
    scene->addChild(label);

    DrawNode* shapes = DrawNode::create();
    shapes->drawDot({16, 110}, 8, {1, 0, 0, 1});
    shapes->drawSegment({30, 100}, {60, 120}, 2, {1, 1, 1, 1});
    const Point triangle[3] = {{66, 96}, {90, 96}, {78, 124}};
    shapes->drawPolygon(triangle, 3, {0, 0.6f, 0, 1}, 1, {1, 1, 0, 1});
    scene->addChild(shapes);

    ProgressTimer* radial = ProgressTimer::create(Sprite::createWithSpriteFrameName("green.png"));
    radial->setPercentage(25);
    radial->setPosition(16, 140);
    scene->addChild(radial);

    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("red.png", {5, 5, 6, 6});
    panel->setPreferredSize({40, 16});
    panel->setPosition(60, 142);
    scene->addChild(panel);

    ParticleSystem::seedRandom(3);
    if (ParticleSystem* burst = ParticleSystem::create("render/burst.plist")) {
        burst->setPosition(48, 60);
        for (int i = 0; i < 20; ++i) burst->update(1.0f / 60);
        scene->addChild(burst);
    }
    return scene;
}

TEST_F(GLScene, DrawsTheTestSceneAsExpected) {
    Scene* scene = testScene();
    draw(scene);

    const std::string outDir = std::string(SLOTS_BINARY_DIR) + "/test-output/render";
    FileUtils::createDirectory(outDir);
    ASSERT_TRUE(image::writePng(outDir + "/scene-actual.png", picture_));

    // Known places first: they say what is wrong when the picture differs.
    expectNear(at(-5, 80), {0, 0, 0}, 0, "show-all border");
    expectNear(at(2, 80), {20, 40, 80}, 2, "background");
    expectNear(at(10, 10), {220, 30, 30}, 3, "red sprite");
    expectNear(at(16, 16), {255, 255, 255}, 3, "the red sprite's white middle");
    expectNear(at(35, 20), {30, 200, 60}, 3, "flipped green: light half on the left");
    expectNear(at(45, 12), {10, 90, 20}, 3, "flipped green: dark half on the right");
    expectNear(at(62, 28), {255, 255, 255}, 3, "turned bar: its top is white");
    expectNear(at(62, 14), {40, 80, 230}, 3, "turned bar: blue below");
    const Pixel yellow = at(83, 15);  // half of (250, 220, 40) over the background
    expectNear(yellow, {135, 130, 60}, 4, "half-transparent yellow");
    const Pixel grey = at(10, 42);
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    expectNear(at(75, 44), {10, 90, 20}, 3, "clipped sprite inside its clip");
    expectNear(at(86, 44), {20, 40, 80}, 2, "clipped sprite outside its clip");
    expectNear(at(16, 110), {255, 0, 0}, 2, "dot");
    expectNear(at(78, 104), {0, 153, 0}, 3, "triangle");

    // Then the whole picture within a small tolerance of the expected one.
    const std::string expectedPath = std::string(SLOTS_FIXTURES_DIR) + "/render/expected-scene.png";
    if (const char* update = std::getenv("SLOTS_UPDATE_SCREENSHOTS"); update && *update == '1') {
        ASSERT_TRUE(image::writePng(expectedPath, picture_));
        GTEST_SKIP() << "expected picture updated: " << expectedPath;
    }
    auto bytes = FileUtils::getInstance()->getDataFromFile(expectedPath);
    ASSERT_TRUE(bytes) << "no expected picture; look at " << outDir << "/scene-actual.png";
    auto expected = image::decode(*bytes);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, picture_.width);
    ASSERT_EQ(expected->height, picture_.height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < picture_.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(picture_.rgba[i + c]) - int(expected->rgba[i + c])) > 12) {
                ++off;
                break;
            }
    // Rasterisers differ by a pixel along edges; anything larger is a real change.
    EXPECT_LE(off, picture_.rgba.size() / 4 / 200) << off << " pixels differ; look at " << outDir << "/scene-actual.png";
}

TEST_F(GLScene, SpritesOfOneAtlasAndALabelTakeOneDrawCallEach) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}, kDesign.width, kDesign.height), -1);
    const char* names[] = {"red.png", "green.png", "bar.png", "yellow.png"};
    for (int i = 0; i < 200; ++i) scene->addChild(frame(names[i % 4], float(i % 10) * 9, float(i / 10) * 8));
    LabelBMFont* label = LabelBMFont::create("ABAB", "render/font.fnt");
    scene->addChild(label, 1);
    draw(scene);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 3u);  // background, atlas, font page
}

// An atlas with an opaque picture beside transparent ones: a sprite of the opaque picture (its
// edge ring included) is drawn without blending, one that reaches a transparent texel is
// blended, and both look as they should over a blue ground.
TEST_F(GLScene, AnOpaquePictureOfAPartlyTransparentAtlasIsDrawnWithoutBlending) {
    Image image;
    image.width = 32, image.height = 16;
    image.rgba.assign(std::size_t(image.width * image.height * 4), 0);  // transparent
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 18; ++x) {  // columns 0 to 17 opaque red: the picture 1..16 and its ring
            std::uint8_t* p = &image.rgba[std::size_t(y * image.width + x) * 4];
            p[0] = 255, p[3] = 255;
        }
    Texture2D* atlas = Texture2D::createWithImage(image, "partly-opaque");
    ASSERT_NE(atlas, nullptr);
    struct Case {
        const char* what;
        Rect rect;  // texels
        unsigned opaqueDraws;
    } cases[] = {
        {"inside the opaque part", {1, 1, 16, 14}, 2u},  // the ground and the sprite
        {"reaching the transparent part", {1, 1, 20, 14}, 1u},
        {"the whole atlas", {0, 0, 32, 16}, 1u},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 255, 255}, kDesign.width, kDesign.height), -1);
        Sprite* sprite = Sprite::createWithTexture(atlas, c.rect);
        sprite->setScale(3);  // filtered: the ring around the picture is read
        sprite->setPosition(kDesign.width / 2, kDesign.height / 2);
        scene->addChild(sprite);
        draw(scene);
        EXPECT_EQ(renderer_->lastFrameStats().opaqueDraws, c.opaqueDraws) << c.what;
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2u) << c.what;
        const Pixel middle = at(kDesign.width / 2, kDesign.height / 2);
        EXPECT_EQ(middle.r, 255) << c.what;  // red over the blue ground
        EXPECT_EQ(middle.b, 0) << c.what;
    }
}

TEST_F(GLScene, AGPUTextureLivesAsLongAsItsLastUser) {
    const std::size_t before = renderer_->textureCount();
    Texture2D* texture = TextureCache::getInstance()->addImage("render/spark.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(renderer_->textureCount(), before + 1);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->retain();
    TextureCache::getInstance()->removeTextureForKey("render/spark.png");
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("render/spark.png"), nullptr);
    EXPECT_EQ(renderer_->textureCount(), before + 1);  // the sprite still draws it
    sprite->release();
    AutoreleasePool::drainMain();
    EXPECT_EQ(renderer_->textureCount(), before);
}

}  // namespace
