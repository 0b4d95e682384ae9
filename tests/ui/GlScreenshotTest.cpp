/*
 * Prepares a real GLES2 renderer on an offscreen surface, with the game's resources, and tears it
 * down after each test. Drawing depends on process-wide state (search paths, view sizes, decoders,
 * random seeds, the audio engine), so SetUp fixes all of that before a scene is built and TearDown
 * undoes it while the GL context still exists. In between, the director steps scenes frame by
 * frame and the pixels read back from the renderer go to the picture comparison.
 */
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
#include "tests/ui/ScreenshotCompare.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::test {

void GlScreenshotTest::SetUp() {
    allowLeaksInThisTest();  // the caches the game keeps for the process
    std::string error;
    ASSERT_TRUE(context_.create(kWidth, kHeight, error)) << error;
    // The renderer needs the context created just above to be in place before init makes its first
    // GL calls.
    renderer_ = std::make_unique<engine::GLRenderer>();
    ASSERT_TRUE(renderer_->init());
    renderer_->setDrawableSize(kWidth, kHeight);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The roots and search paths are kept before they are replaced, so that TearDown can hand the
    // file lookup back as it was.
    roots_ = files->getResourceRoots();
    paths_ = files->getSearchPaths();
    files->setResourceRoots({SLOTS_RESOURCE_DIR});
    engine::ViewInfo::getInstance()->setFrameSize({1280, 768});
    auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();
    resolutions->fitResolution(engine::Size(1280, 768));
    // Files are looked for in this order, so the folder chosen for the fitted resolution wins over
    // the general ones after it.
    files->setSearchPaths({resolutions->getSearchPatch(), "Sound", "Particle", "768x1280", "480x800"});
    engine::Director* director = engine::Director::getInstance();
    // Scenes left from an earlier test go before the director gets the new design size, projection
    // and renderer.
    director->purge();
    director->setDesignResolutionSize(resolutions->getDesignResolution());
    director->setProjection(engine::Projection::TwoD);
    director->setRenderer(renderer_.get());
    engine::image::installFullDecoder();
    engine::image::setPvrImagesHavePremultipliedAlpha(true);
    installShippedTextureKey();
    engine::installSystemFontRenderer();
    engine::AudioEngine::setInstance(&audio_);
    // Fixed seeds make random choices and particles come out the same on each run; without them
    // the pictures would differ from the expected ones by chance.
    vantorel::seedProcessRandom(20240601);
    engine::ParticleSystem::seedRandom(7);
    // Both lists start empty, so the requests and missing resources found later belong to this
    // test alone.
    engine::takeScreenshotRequests();
    engine::ResourceLog::getInstance()->clear();
}

void GlScreenshotTest::TearDown() {
    engine::Director* director = engine::Director::getInstance();
    engine::resetWorld();  // scenes and every cached texture go while the GL context still exists
    director->setRenderer(nullptr);
    // The engine is a member of the fixture and dies with it, so the global pointer to it must not
    // outlive this call.
    engine::AudioEngine::setInstance(nullptr);
    engine::LabelTTF::setTextRenderer(nullptr);
    engine::TextureCache::getInstance()->setDecoder(nullptr);
    engine::image::clearTextureKey();
    // Released after the world has given up its textures and before the context, which lives until
    // the fixture itself is destroyed.
    renderer_.reset();
    engine::ViewInfo::getInstance()->setFrameSize({768, 1280});
    engine::ViewInfo::getInstance()->setDesignResolutionSize({768, 1280});
    engine::FileUtils::getInstance()->setResourceRoots(roots_);
    engine::FileUtils::getInstance()->setSearchPaths(paths_);
}

void GlScreenshotTest::expectAlertLooksRight(const std::string& name, engine::RefPtr<CCAlertBase> alert,
                                             const std::function<void()>& play, float seconds, float maxWait) {
    ASSERT_TRUE(alert) << name;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    CCLayerBoard* layer = CCLayerBoard::create();
    layer->createView();
    scene->addChild(layer);
    director->runWithScene(scene);
    director->step(1.0f / 60);
    // The alert is given the layer as its previous keypad delegate before it is shown, since this
    // scene is built by hand.
    alert->setLastKeypadDelegate(layer);
    alert->showInNode(layer, true);
    // Waits for the alert to become enabled, which marks the end of its opening. The default of
    // 1.5 s allows at most 90 frames; the check below then tells a timeout from a finished
    // opening.
    for (int frame = 0; frame < int(maxWait * 60) && !alert->isEnabled(); ++frame) director->step(1.0f / 60);
    ASSERT_TRUE(alert->isEnabled()) << name;
    if (play) play();
    // Adding 0.5 rounds to the nearest frame. The default of 1/60 s gives 1.5, cut to 1 frame, so
    // the effect of `play` is drawn at least once before the picture is read.
    for (int frame = 0; frame < int(seconds * 60 + 0.5f); ++frame) director->step(1.0f / 60);
    expectLikeExpected(name, renderer_->readPixels());
    context_.swapBuffers();
    director->purge();
}

void GlScreenshotTest::expectLikeExpected(const std::string& moment, const engine::Image& picture) {
    expectLikeExpectedPicture(expectedFolder_, moment, picture);
}

void GlScreenshotTest::expectNoMissingResources() {
    // The log was emptied in SetUp. Each entry adds a failure of its own without ending the test,
    // so one run names everything that is missing.
    for (const auto& missing : engine::ResourceLog::getInstance()->entries())
        ADD_FAILURE() << "missing resource: " << missing.name;
}

}  // namespace slots::test
