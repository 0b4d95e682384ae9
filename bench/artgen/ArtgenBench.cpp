// Speed of the generator. Target: a full generation of the manifest (nothing up to date) takes at
// most 60 s on 2 cores, so a clean build stays quick; BM_FullGeneration measures exactly that
// (run it pinned to two cores: taskset -c 0,1 bench_artgen --benchmark_filter=Full).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "artgen/Atlas.h"
#include "artgen/Generator.h"
#include "artgen/TextureFile.h"

namespace {

artgen::Pixels noisyPicture(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    artgen::Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.resize(std::size_t(w) * h * 4);
    // Smooth gradients with a little noise compress like the drawn art does.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* d = &p.rgba[(std::size_t(y) * w + x) * 4];
            d[0] = std::uint8_t(x * 255 / w);
            d[1] = std::uint8_t(y * 255 / h);
            d[2] = std::uint8_t(rng() & 15);
            d[3] = 255;
        }
    return p;
}

void BM_PackAtlas(benchmark::State& state) {
    std::mt19937 rng(7);
    std::vector<artgen::AtlasInput> inputs;
    for (int i = 0; i < state.range(0); ++i)
        inputs.push_back({"f" + std::to_string(i), noisyPicture(20 + int(rng() % 180), 20 + int(rng() % 140), i)});
    for (auto _ : state) {
        artgen::Atlas atlas;
        std::string error;
        benchmark::DoNotOptimize(artgen::packAtlas(inputs, atlas, error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackAtlas)->Arg(30)->Arg(120);

void BM_EncodeEncipheredTexture(benchmark::State& state) {
    artgen::Pixels p = noisyPicture(int(state.range(0)), int(state.range(0)), 1);
    artgen::TextureKey key;
    key.words = {1, 2, 3, 4};
    for (auto _ : state) benchmark::DoNotOptimize(artgen::encodeCcz(artgen::encodePvr(p), &key));
    state.SetBytesProcessed(state.iterations() * std::int64_t(p.rgba.size()));
}
BENCHMARK(BM_EncodeEncipheredTexture)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_FullGeneration(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path out = fs::temp_directory_path() / "bench_artgen";
    artgen::Options o;
    o.manifestPath = SLOTS_ART_MANIFEST;
    o.contentDir = SLOTS_ART_CONTENT;
    o.outDir = (out / "resources").string();
    o.sheetsDir = (out / "sheets").string();
    o.threads = int(state.range(0));
    o.force = true;
    for (auto _ : state) {
        artgen::RunReport r = artgen::run(o);
        if (!r.errors.empty()) state.SkipWithError(r.errors.front().c_str());
        state.counters["outputs"] = r.outputs;
    }
    fs::remove_all(out);
}
BENCHMARK(BM_FullGeneration)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
