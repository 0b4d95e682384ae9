// One frame of the game scene at 768 x 1280 (the 1280 x 768 landscape frame) on the GLES2 backend
// (Mesa llvmpipe through EGL surfaceless; set MESA_GLES_VERSION_OVERRIDE=2.0 as the tests do):
// machine 0's scene during a spin, its bottom bar counting the coins and the win, and a big-win
// effect over it. The goal is at most 8 ms a frame. A second benchmark times the CPU side alone:
// the frame's updates, the scene graph and batching.
//
// llvmpipe rasterises on as many threads as there are cores, so on a busy machine the wall time
// mostly measures the load; LP_NUM_THREADS=0 rasterises on the calling thread, and the CPU
// column then is the frame's whole drawing work, load or not.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/codec/ImageCodec.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ViewInfo.h"
#include "engine/render/BatchingRenderer.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureDecoders.h"
#include "engine/run/Director.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/ProcessRandom.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/data/ModelReset.h"
#include "scenes/game/GameLayer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 768;
constexpr float kFrame = 1.0f / 60;

// The game scene kept busy: a spin starts whenever the reels rest, the bar counts to a new
// balance every second, a big win shows whenever none is on screen.
class BusyGame {
public:
    void build() {
        vantorel::seedProcessRandom(11);
        char folder[] = "/tmp/bench_game_XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
        engine::ViewInfo::getInstance()->setFrameSize({kWidth, kHeight});
        auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();
        resolutions->fitResolution(engine::Size(kWidth, kHeight));
        engine::Director::getInstance()->setDesignResolutionSize(resolutions->getDesignResolution());
        openShippedWorld(folder_ + "/");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = {resolutions->getSearchPatch(), "Sound", "Particle", "UI"};
        for (const std::string& p : files->getSearchPaths()) paths.push_back(p);
        files->setSearchPaths(paths);
        engine::image::setPvrImagesHavePremultipliedAlpha(true);
        installShippedTextureKey();
        CCLayerBoard::loadTextureForKey("Common/Common");
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        user->setNextLevelMaxExp(1 << 30);  // no level-up alert in the way
        engine::Director::getInstance()->runWithScene(GameLayer::sceneWithSlotsIndex(0));
        for (int i = 0; i < 30; ++i) step();
    }

    void step() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* game = scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(GameLayerServices::kGameLayerTag)) : nullptr;
        if (game) {
            GameUser* user = GameUser::currentUser();
            if (user->getCoinsCount() < 100000) user->setCoinsCount(1000000);
            if (game->getGameState() != GameLayerStatusSpinning && !game->getEffectLayer()) game->spin();
            if (!game->getEffectLayer()) game->showEffectLayer(nullptr, EffectTypeBigWin);
            if (++frames_ % 60 == 0) {
                user->setWinCount(user->getWinCount() + 12345);
                user->setCoinsCount(user->getCoinsCount() + 12345);
                game->getBottomHub()->updateHubNumber();
            }
        }
        engine::Director::getInstance()->step(kFrame);
    }

    void tearDown() {
        engine::Director::getInstance()->purge();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FNTConfigRemoveCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::image::clearTextureKey();
        releaseModelSingletons();
        engine::AutoreleasePool::drainMain();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
    unsigned frames_ = 0;
};

void BM_GameSceneFrameOnGLES2(benchmark::State& state) {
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
    BusyGame game;
    game.build();
    for (auto _ : state) {
        game.step();
        renderer.finish();
    }
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["opaque_draws"] = renderer.lastFrameStats().opaqueDraws;
    game.tearDown();
    engine::Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_GameSceneFrameOnGLES2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU side of the same frame: the scene's updates, the scene graph and batching.
void BM_GameSceneFrameCpuSide(benchmark::State& state) {
    engine::BatchingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    engine::image::installFullDecoder();
    BusyGame game;
    game.build();
    for (auto _ : state) {
        game.step();
        benchmark::DoNotOptimize(renderer.batcher.vertices().data());
    }
    state.counters["batches"] = double(renderer.batcher.batches().size());
    game.tearDown();
    engine::Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_GameSceneFrameCpuSide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
