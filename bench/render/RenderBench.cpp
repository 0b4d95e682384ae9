// A frame of the size the game draws: 500 sprites of one atlas, 10 bitmap-font labels and one
// particle system at 768 x 1280 on the GLES2 backend (Mesa llvmpipe through EGL surfaceless; set
// MESA_GLES_VERSION_OVERRIDE=2.0 as the tests do). The goal is at most 8 ms a frame in at most 10
// draw calls. The frame is timed through glFinish, so the GPU's work counts; a second benchmark
// times the scene graph and batching alone.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "engine/core/ViewInfo.h"
#include "engine/render/BatchingRenderer.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFont.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1280;
constexpr float kFrame = 1.0f / 60;

// The fixture art, scaled to the sizes of the game's symbols and captions.
Scene* gameSizedScene() {
    FileUtils::getInstance()->setResourceRoots({std::string(SLOTS_SOURCE_DIR) + "/tests/fixtures"});
    FileUtils::getInstance()->setSearchPaths({"render"});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("render/atlas.plist");
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({40, 10, 20, 255}, kWidth, kHeight), -1);
    const char* frames[] = {"red.png", "green.png", "bar.png", "yellow.png"};
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(frames[i % 4]);
        s->setScale(4);  // about 64 x 64 pixels, like a reel symbol
        s->setPosition(float(40 + (i * 37) % 700), float(40 + (i * 53) % 1200));
        s->setRotation(float(i % 7) * 3);
        scene->addChild(s);
    }
    for (int i = 0; i < 10; ++i) {
        LabelBMFont* label = LabelBMFont::create("AB AV 12 BA 21 VA AB", "render/font.fnt");
        label->setScale(2);
        label->setPosition(384, float(100 + i * 110));
        scene->addChild(label, 1);
    }
    Dictionary* settings = plist::readDictionaryFromFile(FileUtils::getInstance()->fullPathForFilename("render/burst.plist"));
    settings->setObject(String::create("-1"), "duration");
    settings->setObject(String::create("200"), "maxParticles");
    settings->setObject(String::create("200"), "emissionRate");
    ParticleSystem::seedRandom(5);
    ParticleSystem* particles = ParticleSystem::createWithDictionary(settings, "render/");
    particles->setScale(3);
    particles->setPosition(384, 300);
    for (int i = 0; i < 120; ++i) particles->update(kFrame);  // a full system
    scene->addChild(particles, 2);
    return scene;
}

class GLSetup {
public:
    bool open() {
        std::string error;
        if (!context_.create(kWidth, kHeight, error)) {
            std::fprintf(stderr, "no EGL context: %s\n", error.c_str());
            return false;
        }
        renderer_ = std::make_unique<GLRenderer>();
        if (!renderer_->init()) return false;
        renderer_->setDrawableSize(kWidth, kHeight);
        ViewInfo::getInstance()->setFrameSize({kWidth, kHeight});
        ViewInfo::getInstance()->setDesignResolutionSize({kWidth, kHeight});
        image::installFullDecoder();
        return true;
    }
    ~GLSetup() {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        FNTConfigRemoveCache();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::drainMain();
        renderer_.reset();
    }
    GLRenderer& renderer() { return *renderer_; }

private:
    EglOffscreen context_;
    std::unique_ptr<GLRenderer> renderer_;
};

void BM_GameFrameOnGLES2(benchmark::State& state) {
    GLSetup gl;
    if (!gl.open()) {
        state.SkipWithError("no GLES2 context");
        return;
    }
    RefPtr<Scene> scene(gameSizedScene());
    Node* particles = scene->getChildren().back();
    for (auto _ : state) {
        particles->update(kFrame);
        gl.renderer().beginFrame();
        scene->visit(gl.renderer(), AffineTransform::identity());
        gl.renderer().endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = gl.renderer().lastFrameStats().drawCalls;
    state.counters["vertices"] = double(gl.renderer().lastFrameStats().vertices);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameFrameOnGLES2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU side of the same frame: visiting the scene graph and batching its quads.
void BM_GameFrameSceneAndBatching(benchmark::State& state) {
    image::installFullDecoder();
    RefPtr<Scene> scene(gameSizedScene());
    BatchingRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        scene->visit(renderer, AffineTransform::identity());
        benchmark::DoNotOptimize(renderer.batcher.vertices().data());
    }
    state.counters["batches"] = double(renderer.batcher.batches().size());
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    FNTConfigRemoveCache();
    TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_GameFrameSceneAndBatching)->Unit(benchmark::kMicrosecond);

}  // namespace
