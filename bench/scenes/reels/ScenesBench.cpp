// One frame of a machine at 768 x 1280 (the 1280 x 768 landscape frame) on the GLES2 backend
// (Mesa llvmpipe through EGL surfaceless; set MESA_GLES_VERSION_OVERRIDE=2.0 as the tests do):
// machine 0's background, reel strips and frame, five reels spinning, a pay line with its
// frames, and a big-win effect with its coin fountain over them. The goal is at most 8 ms a frame
// in at most 20 draw calls. The frame is timed through glFinish, so the GPU's work counts; a
// second benchmark times the CPU side alone: the frame's updates, the scene graph and batching.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config/GameConfig.h"
#include "config/LocalizedNames.h"
#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ViewInfo.h"
#include "engine/render/BatchingRenderer.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/scene/BMFont.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/ProcessRandom.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/data/ModelReset.h"
#include "model/rules/Slots.h"
#include "scenes/common/ResValues.h"
#include "scenes/reels/EffectLayer.h"
#include "scenes/reels/PayLineDrawNode.h"
#include "scenes/reels/ReelSprite.h"
#include "ui/board/CCLayerBoard.h"

namespace {

constexpr int kWidth = 1280, kHeight = 768;
constexpr float kFrame = 1.0f / 60;

// The machine, kept busy: reels spin again when they rest, the effect opens again when it ends.
class BusyMachine : public EffectLayerDelegate {
public:
    void build() {
        vantorel::seedProcessRandom(11);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // A fresh player in a folder of its own; the packed configuration and the art first, then
        // the readable lists.
        char folder[] = "/tmp/bench_scenes_XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
        files->setWritablePath(folder_ + "/");
        files->setResourceRoots({SLOTS_RESOURCE_DIR, std::string(SLOTS_SOURCE_DIR) + "/content"});
        engine::ViewInfo::getInstance()->setFrameSize({kWidth, kHeight});
        auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();
        resolutions->fitResolution(engine::Size(kWidth, kHeight));
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(resolutions->getDesignResolution());
        files->setSearchPaths({resolutions->getSearchPatch(), "Sound", "Particle", "UI", "EncryptConfig"});
        GameConfig::sharedGameConfig()->decryptGameCfg();
        engine::image::setPvrImagesHavePremultipliedAlpha(true);
        installShippedTextureKey();
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        user->setCurrentSlotsIndex(0);
        Slots* machine = user->getCurrentSlots();
        for (const char* atlas : {"SlotScene_0/slots_0/bg_gamelayer", "SlotScene_0/slots_0/hero", "SlotScene_0/slots_0/bg_reel",
                                  "SlotScene_0/slots_0/frame_reel", "GameLayer/GameLayer", "GameLayer/EffectABC"})
            CCLayerBoard::loadTextureForKey(atlas);
        CCLayerBoard::loadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());

        scene_ = engine::Scene::create();
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
        const float background = resolutions->getBackgroundContentScale();
        const float reelsY = scenes::resNumber(870, 728);
        struct Piece {
            const char* frame;
            float y;
            int z;
            float scale;
        } pieces[] = {{"bg_gamelayer.png", kHeight / 2.0f, 0, background},
                      {"bg_reel.png", reelsY, 0, background},
                      {"frame_reel.png", reelsY, 2000, 1}};
        for (const Piece& p : pieces)
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(p.frame)) {
                sprite->setPosition(kWidth / 2.0f, p.y);
                sprite->setScale(p.scale);
                layer_->addChild(sprite, p.z);
            }
        reels_ = engine::Array::create();
        for (int i = 0; i < kReelCount; ++i) {
            ReelSprite* reel = ReelSprite::create(i, machine->getReelSymbolsCount(i));
            reel->setPosition(machine->getSlotsPositionx() + float(i) * machine->getSlotsReelWidth(), machine->getSlotsReelPostionY(i));
            layer_->addChild(reel, 1998);
            reels_->addObject(reel);
        }
        lines_ = PayLineDrawNode::create();
        layer_->addChild(lines_, 1999);
        auto* cells = engine::Array::create();
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) cells->addObject(reel->getSymbolSpriteOnLines(0));
        lines_->drawLine(cells, 0, true, true);
        director->runWithScene(scene_);
        openEffect();
        for (int i = 0; i < 90; ++i) step(kFrame);  // the effect has entered and its coins fly
    }

    void step(float dt) {
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) {
            if (reel->getReelStatus() == ReelStatusFixWild) reel->reset();
            if (reel->getReelStatus() == ReelStatusIdle) reel->startSpinAction(false);
        }
        engine::Director::getInstance()->step(dt);
    }

    void effectLayerDidFinished(EffectLayer* layer) override {
        layer->removeFromParentAndCleanup(true);
        openEffect();
    }

    void tearDown() {
        engine::Director::getInstance()->purge();
        reels_ = nullptr;
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FNTConfigRemoveCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::image::clearTextureKey();
        releaseModelSingletons();
        engine::AutoreleasePool::drainMain();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

private:
    void openEffect() {
        EffectLayer* effect = EffectLayer::createWithType(EffectTypeBigWin);
        effect->setAnchorPoint({0, 0});
        effect->setPosition(0, 0);
        effect->setDelegate(this);
        layer_->addChild(effect, 3000);
    }

    std::string folder_;  // the player's writable folder
    engine::Scene* scene_ = nullptr;  // the director's
    engine::Layer* layer_ = nullptr;
    PayLineDrawNode* lines_ = nullptr;
    engine::RefPtr<engine::Array> reels_;
};

void BM_MachineFrameOnGLES2(benchmark::State& state) {
    engine::EglOffscreen context;
    std::string error;
    if (!context.create(kWidth, kHeight, error)) {
        state.SkipWithError(("no EGL context: " + error).c_str());
        return;
    }
    engine::GLRenderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("no GLES2 context");
        return;
    }
    renderer.setDrawableSize(kWidth, kHeight);
    engine::Director::getInstance()->setRenderer(&renderer);
    engine::image::installFullDecoder();
    BusyMachine machine;
    machine.build();
    for (auto _ : state) {
        machine.step(kFrame);
        renderer.finish();
    }
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["vertices"] = double(renderer.lastFrameStats().vertices);
    machine.tearDown();
    engine::Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_MachineFrameOnGLES2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU side of the same frame: the reels' and effect's updates, the scene graph and batching.
void BM_MachineFrameCpuSide(benchmark::State& state) {
    engine::BatchingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    engine::image::installFullDecoder();
    BusyMachine machine;
    machine.build();
    for (auto _ : state) {
        machine.step(kFrame);
        benchmark::DoNotOptimize(renderer.batcher.vertices().data());
    }
    state.counters["batches"] = double(renderer.batcher.batches().size());
    machine.tearDown();
    engine::Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_MachineFrameCpuSide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
