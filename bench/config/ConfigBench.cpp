// Launch-time and per-frame costs of the configuration store and the localisation lookups.
// The archive benchmarks read this build's packed resources/EncryptConfig/GameCfg.bin.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildSettings.h"
#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "config/ShippedWorld.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ViewInfo.h"

namespace {

// Launch: read and decipher the whole archive into the store.
void BM_DecryptGameCfg(benchmark::State& state) {
    useShippedResources();
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        GameConfig* config = GameConfig::create();
        config->decryptGameCfg();
        benchmark::DoNotOptimize(config->getSlotsCount());
    }
}
BENCHMARK(BM_DecryptGameCfg)->Unit(benchmark::kMillisecond);

// Building a machine: the getters after launch, served from the archive's caches.
void BM_MachineSettingsFromArchive(benchmark::State& state) {
    useShippedResources();
    engine::AutoreleaseScope scope;
    GameConfig* config = GameConfig::create();
    config->decryptGameCfg();
    for (auto _ : state) {
        for (int reel = 0; reel < 5; ++reel) benchmark::DoNotOptimize(config->getReelCfg(1, reel, kReelSpinEventNormal));
        benchmark::DoNotOptimize(config->getRewardCfg(1));
        benchmark::DoNotOptimize(config->getSlotsCfg(1));
        benchmark::DoNotOptimize(config->getLineCfg("Lines_4_5.plist", 40));
    }
}
BENCHMARK(BM_MachineSettingsFromArchive);

// The designer operation and the build step: every list read and the archive written.
void BM_EncryptGameCfg(benchmark::State& state) {
    engine::FileUtils::getInstance()->setResourceRoots({buildsettings::kContentDir});
    engine::FileUtils::getInstance()->setSearchPaths({});
    // A folder of its own, so parallel runs and other users' files are never touched.
    std::string scratch = (std::filesystem::temp_directory_path() / "slots-bench-config-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(scratch + "/");
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        benchmark::DoNotOptimize(GameConfig::create()->encryptGameCfg());
    }
    engine::FileUtils::getInstance()->setWritablePath("");
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}
BENCHMARK(BM_EncryptGameCfg)->Unit(benchmark::kMillisecond);

// A screen building its labels: cached table lookups.
void BM_LocalizedStringCached(benchmark::State& state) {
    useShippedResources();
    vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeChinese);
    vantorel::VnLocalizedString* strings = vantorel::VnLocalizedString::sharedInstance();
    for (auto _ : state) benchmark::DoNotOptimize(strings->getLocalizedString("Title.PayTable", "Text/GameText.plist"));
}
BENCHMARK(BM_LocalizedStringCached);

// Layout values read while building views.
void BM_ResValueDerived(benchmark::State& state) {
    vantorel::VnResolutionHelper::sharedResolutionHelper()->fitResolution(vantorel::kVnResolution768x1280);
    engine::AutoreleaseScope scope;
    vantorel::VnResPoint* point = vantorel::VnResPoint::create({{11, {1950, 1450}}, {0, {2110, 1150}}, {2, {1960, 1145}}});
    vantorel::VnResNumber* number = vantorel::VnResNumber::create({{11, 120}, {0, 100}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(point->getPoint());
        benchmark::DoNotOptimize(number->intValue());
    }
}
BENCHMARK(BM_ResValueDerived);

void BM_FitResolution(benchmark::State& state) {
    engine::ViewInfo::getInstance()->setFrameSize({1920, 1080});
    vantorel::VnResolutionHelper* helper = vantorel::VnResolutionHelper::sharedResolutionHelper();
    engine::LogSink old = engine::setLogSink([](engine::LogLevel, const std::string&) {});  // one line per fit
    for (auto _ : state) helper->fitResolution(engine::Size(1920, 1080));
    engine::setLogSink(old);
}
BENCHMARK(BM_FitResolution);

}  // namespace
