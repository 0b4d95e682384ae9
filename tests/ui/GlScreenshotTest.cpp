#include "tests/ui/GlScreenshotTest.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/codec/ImageCodec.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ResourceLog.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureDecoders.h"
#include "engine/run/Director.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SystemFont.h"
#include "kit/ProcessRandom.h"
#include "tests/support/LeakCheck.h"

namespace slots::test {

namespace {

// Pictures are compared block by block (8 x 8 pixels averaged), so particles, text rasterising
// and small art changes do not fail the comparison while a missing or misplaced widget does: a
// block whose mean is off by more than kBlockTolerance in a channel differs, and at most
// kDifferentShare of the blocks may differ.
constexpr int kBlock = 8;
constexpr int kBlockTolerance = 28;
constexpr double kDifferentShare = 0.08;

struct BlockMeans {
    int columns = 0, rows = 0;
    std::vector<int> rgb;  // three means per block, row by row
};

BlockMeans blockMeans(const engine::Image& image) {
    BlockMeans out;
    out.columns = image.width / kBlock;
    out.rows = image.height / kBlock;
    for (int by = 0; by < out.rows; ++by)
        for (int bx = 0; bx < out.columns; ++bx)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
                    for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x)
                        sum += image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + std::size_t(c)];
                out.rgb.push_back(sum / (kBlock * kBlock));
            }
    return out;
}

}  // namespace

void GlScreenshotTest::SetUp() {
    allowLeaksInThisTest();  // the caches the game keeps for the process
    std::string error;
    ASSERT_TRUE(context_.create(kWidth, kHeight, error)) << error;
    renderer_ = std::make_unique<engine::GLRenderer>();
    ASSERT_TRUE(renderer_->init());
    renderer_->setDrawableSize(kWidth, kHeight);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    roots_ = files->getResourceRoots();
    paths_ = files->getSearchPaths();
    files->setResourceRoots({SLOTS_RESOURCE_DIR});
    engine::ViewInfo::getInstance()->setFrameSize({1280, 768});
    auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();
    resolutions->fitResolution(engine::Size(1280, 768));
    files->setSearchPaths({resolutions->getSearchPatch(), "Sound", "Particle", "768x1280", "480x800"});
    engine::Director* director = engine::Director::getInstance();
    director->purge();
    director->setDesignResolutionSize(resolutions->getDesignResolution());
    director->setProjection(engine::Projection::TwoD);
    director->setRenderer(renderer_.get());
    engine::image::installFullDecoder();
    engine::image::setPvrImagesHavePremultipliedAlpha(true);
    installShippedTextureKey();
    engine::installSystemFontRenderer();
    engine::AudioEngine::setInstance(&audio_);
    vantorel::seedProcessRandom(20240601);
    engine::ParticleSystem::seedRandom(7);
    engine::takeScreenshotRequests();
    engine::ResourceLog::getInstance()->clear();
}

void GlScreenshotTest::TearDown() {
    engine::Director* director = engine::Director::getInstance();
    engine::resetWorld();  // scenes and every cached texture go while the GL context still exists
    director->setRenderer(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    engine::LabelTTF::setTextRenderer(nullptr);
    engine::TextureCache::getInstance()->setDecoder(nullptr);
    engine::image::clearTextureKey();
    renderer_.reset();
    engine::ViewInfo::getInstance()->setFrameSize({768, 1280});
    engine::ViewInfo::getInstance()->setDesignResolutionSize({768, 1280});
    engine::FileUtils::getInstance()->setResourceRoots(roots_);
    engine::FileUtils::getInstance()->setSearchPaths(paths_);
}

void GlScreenshotTest::expectLikeExpected(const std::string& moment, const engine::Image& picture) {
    const std::string outDir = std::string(SLOTS_BINARY_DIR) + "/test-output/" + expectedFolder_;
    engine::FileUtils::createDirectory(outDir);
    ASSERT_TRUE(engine::image::writePng(outDir + "/" + moment + ".png", picture));
    const std::string expectedPath = std::string(SLOTS_FIXTURES_DIR) + "/" + expectedFolder_ + "/" + moment + ".png";
    if (const char* update = std::getenv("SLOTS_UPDATE_SCREENSHOTS"); update && *update == '1') {
        engine::FileUtils::createDirectory(std::string(SLOTS_FIXTURES_DIR) + "/" + expectedFolder_);
        ASSERT_TRUE(engine::image::writePng(expectedPath, picture));
        return;
    }
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(expectedPath);
    ASSERT_TRUE(bytes) << "no expected picture; look at " << outDir << "/" << moment << ".png";
    auto expected = engine::image::decode(*bytes);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, picture.width);
    ASSERT_EQ(expected->height, picture.height);
    const BlockMeans actual = blockMeans(picture), wanted = blockMeans(*expected);
    std::size_t different = 0, lit = 0;
    for (std::size_t b = 0; b < actual.rgb.size(); b += 3) {
        bool off = false;
        for (int c = 0; c < 3; ++c) off |= std::abs(actual.rgb[b + std::size_t(c)] - wanted.rgb[b + std::size_t(c)]) > kBlockTolerance;
        different += off;
        lit += actual.rgb[b] + actual.rgb[b + 1] + actual.rgb[b + 2] > 90;
    }
    const std::size_t blocks = actual.rgb.size() / 3;
    EXPECT_LE(double(different) / double(blocks), kDifferentShare) << moment;
    EXPECT_GT(double(lit) / double(blocks), 0.1) << moment << " is mostly dark";
}

void GlScreenshotTest::expectNoMissingResources() {
    for (const auto& missing : engine::ResourceLog::getInstance()->entries())
        ADD_FAILURE() << "missing resource: " << missing.name;
}

}  // namespace slots::test
