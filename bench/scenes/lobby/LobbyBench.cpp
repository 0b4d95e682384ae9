// The lobby at 1280 x 768 (the 768x1280 type in landscape) on the GLES2 backend (Mesa llvmpipe
// through EGL surfaceless; set MESA_GLES_VERSION_OVERRIDE=2.0 as the tests do).
//   - Start-up to the lobby's first drawn frame, the splash's wait left out: the configuration
//     decoded, the profile loaded, the lobby's atlases and map built, one frame drawn and
//     finished. Goal: at most 1 s.
//   - One frame while the map scrolls (the container moves every frame, so the three parallax
//     layers follow). Goal: at most 8 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/GameConfig.h"
#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/codec/ImageCodec.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ViewInfo.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureDecoders.h"
#include "engine/run/Director.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/DateUtil.h"
#include "model/data/DataSource.h"
#include "model/data/ModelReset.h"
#include "scenes/lobby/LobbyLayer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 768;
constexpr float kFrame = 1.0f / 60;

class LobbyWorld {
public:
    bool open(std::string& error) {
        if (!context_.create(kWidth, kHeight, error)) return false;
        if (!renderer_.init()) {
            error = "no GLES2 context";
            return false;
        }
        renderer_.setDrawableSize(kWidth, kHeight);
        engine::Director::getInstance()->setRenderer(&renderer_);
        engine::image::installFullDecoder();
        char folder[] = "/tmp/bench_lobby_XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder_ + "/");
        files->setResourceRoots({SLOTS_RESOURCE_DIR, std::string(SLOTS_SOURCE_DIR) + "/content"});
        engine::ViewInfo::getInstance()->setFrameSize({kWidth, kHeight});
        auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();
        resolutions->fitResolution(engine::Size(kWidth, kHeight));
        engine::Director::getInstance()->setDesignResolutionSize(resolutions->getDesignResolution());
        files->setSearchPaths({resolutions->getSearchPatch(), "Sound", "Particle", "UI", "EncryptConfig", "Android",
                               "480x800"});
        engine::image::setPvrImagesHavePremultipliedAlpha(true);
        installShippedTextureKey();
        return true;
    }

    // What the launch and the splash leave to the lobby's first frame.
    LobbyLayer* enterLobby() {
        GameConfig::sharedGameConfig()->decryptGameCfg();
        DataSource::sharedDataSource()->getGameUser()->setLevel(25);
        // A known time keeps the request to the (absent) servers out of the measurement.
        vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
        engine::Scene* scene = LobbyLayer::scene();
        engine::Director::getInstance()->runWithScene(scene);
        step();
        return static_cast<LobbyLayer*>(scene->getChildren().front());
    }

    void step() {
        engine::Director::getInstance()->step(kFrame);
        renderer_.finish();
    }

    // Everything the lobby loaded goes, so the next start-up loads it again.
    void leave() {
        engine::Director::getInstance()->purge();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FNTConfigRemoveCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        releaseModelSingletons();
        engine::AutoreleasePool::drainMain();
    }

    void close() {
        leave();
        engine::image::clearTextureKey();
        engine::Director::getInstance()->setRenderer(nullptr);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    engine::GLRenderer& renderer() { return renderer_; }

private:
    engine::EglOffscreen context_;
    engine::GLRenderer renderer_;
    std::string folder_;
};

void BM_StartUpToLobbysFirstFrame(benchmark::State& state) {
    LobbyWorld world;
    std::string error;
    if (!world.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.enterLobby());
        state.PauseTiming();
        world.leave();
        state.ResumeTiming();
    }
    world.close();
}
BENCHMARK(BM_StartUpToLobbysFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LobbyFrameWhileTheMapScrolls(benchmark::State& state) {
    LobbyWorld world;
    std::string error;
    if (!world.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LobbyLayer* lobby = world.enterLobby();
    lobby->stopShowingLevelCircle();
    vantorel::VnScrollLayer* scroll = lobby->getScrollLayer();
    const float far = scroll->getBoundSize().width - scroll->getContentSize().width;
    float x = 0, step = -12;
    for (auto _ : state) {
        x += step;
        if (x < far || x > 0) step = -step;
        scroll->setContentOffset({x, 0}, false);
        world.step();
    }
    state.counters["draw_calls"] = world.renderer().lastFrameStats().drawCalls;
    world.close();
}
BENCHMARK(BM_LobbyFrameWhileTheMapScrolls)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
