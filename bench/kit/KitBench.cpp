// JSON and archive speed. Goals: JSON reading and writing of a 1 MB tree at 100 MB/s or more
// each; writing and reading a typical save (about 4 KB of JSON) under 300 µs each on tmpfs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnJSON.h"
#include "kit/VnJsonParser.h"
#include "kit/VnJsonWriter.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
using vantorel::VnNumber;

namespace {

// One record of the shape the save data and the configuration hold: numbers of every kind,
// short texts, a small list and a nested object.
Dictionary* record(int i) {
    auto* d = Dictionary::create();
    d->setObject(VnNumber::create(i), "id");
    // The remainder keeps names to 97 distinct values, so they repeat through a large tree:
    // records 0 and 97 are both "Machine_0_reel".
    d->setObject(String::create("Machine_" + std::to_string(i % 97) + "_reel"), "name");
    // Steps of a quarter from 0 to 3 are exact in binary, so the float brings no rounding tail
    // into the text; record 5 gives 1.25.
    d->setObject(VnNumber::create(0.25f * static_cast<float>(i % 13)), "ratio");
    // The LL suffix makes the sum 64-bit; the value does not fit a 32-bit int.
    d->setObject(VnNumber::create(1700000000000LL + i), "stamp");
    d->setObject(VnNumber::create(i % 2 == 0), "flag");
    auto* tags = Array::create();
    for (const char* t : {"wild", "scatter", "bonus"}) tags->addObject(String::create(t));
    d->setObject(tags, "tags");
    auto* nested = Dictionary::create();
    nested->setObject(VnNumber::create(i * 1.5), "x");
    nested->setObject(VnNumber::create(-i), "y");
    d->setObject(nested, "pos");
    return d;
}

// A tree whose JSON text is at least the given size.
Dictionary* treeOfSize(std::size_t bytes) {
    auto* root = Dictionary::create();
    auto* list = Array::create();
    root->setObject(list, "records");
    std::string probe;
    // Record 0 has the shortest values (single digits, "true" rather than "false"), so sizing by
    // it errs towards a larger tree, never a smaller one.
    vantorel::VnJsonWriter::create()->writeToString(record(0), probe);
    // The extra byte stands for the comma between list elements.
    std::size_t perRecord = probe.size() + 1;
    // The count is the size divided by perRecord, rounded up. With 150 bytes per record, 1048576
    // bytes would take 6991 records. A size of 0 leaves the list empty.
    for (std::size_t i = 0; i * perRecord < bytes; ++i) list->addObject(record(static_cast<int>(i)));
    return root;
}

// A save like the game's: four object wrappers, about 4 KB of JSON.
Dictionary* typicalSave() {
    // Puts a value into the two-key envelope used throughout the save. Nested objects get it too:
    // 4 at the root, 12 machines, and 6 products with a wrapped purchasedInfo inside each, 28 in
    // all.
    auto wrap = [](Dictionary* value) {
        auto* w = Dictionary::create();
        w->setObject(String::create("VnCoder"), "CodingClass");
        w->setObject(value, "CodingValue");
        return w;
    };
    auto* appInfo = Dictionary::create();
    appInfo->setObject(String::create("1.0.0"), "localAppVersion");
    appInfo->setObject(VnNumber::create(false), "didRate");
    appInfo->setObject(VnNumber::create(5), "showRatePlayTimes");
    appInfo->setObject(VnNumber::create(12), "playGameTimes");
    appInfo->setObject(VnNumber::create(false), "didRemoveAd");
    auto* setting = Dictionary::create();
    for (const char* k : {"isBackgroundSoundOn", "isEffectSoundOn", "isLocalNotificationOn"})
        setting->setObject(VnNumber::create(true), k);
    auto* user = Dictionary::create();
    // Values run from 0 to 48148113, so the counters have between one and eight digits.
    for (int i = 0; i < 40; ++i) user->setObject(VnNumber::create(i * 1234567LL), "counter_" + std::to_string(i));
    auto* machines = Array::create();
    for (int m = 0; m < 12; ++m) {
        auto* slot = Dictionary::create();
        slot->setObject(VnNumber::create(m), "slotsIndex");
        slot->setObject(VnNumber::create(m * 100), "spinCount");
        slot->setObject(VnNumber::create(0.95f), "ratio");
        // Machines 0 to 3 are unlocked, the other eight locked.
        slot->setObject(VnNumber::create(m < 4), "unlocked");
        machines->addObject(wrap(slot));
    }
    user->setObject(machines, "slotsData");
    auto* iap = Dictionary::create();
    auto* bought = Dictionary::create();
    for (int p = 0; p < 6; ++p) {
        auto* product = Dictionary::create();
        product->setObject(String::create("com.vantorel.slots.coins" + std::to_string(p)), "productId");
        auto* info = Dictionary::create();
        info->setObject(String::create("GPA.3341-2207-8861-" + std::to_string(10000 + p)), "transactionId");
        product->setObject(wrap(info), "purchasedInfo");
        // The key repeats the transactionId stored inside the product. It must differ for each p,
        // or a later purchase would replace an earlier one.
        bought->setObject(wrap(product), "GPA.3341-2207-8861-" + std::to_string(10000 + p));
    }
    iap->setObject(bought, "purchasedProducts");
    iap->setObject(VnNumber::create(0), "lastDiscount");
    auto* root = Dictionary::create();
    root->setObject(wrap(appInfo), "appInfo");
    root->setObject(wrap(setting), "appSetting");
    root->setObject(wrap(user), "gameUser");
    root->setObject(wrap(iap), "iapInfo");
    return root;
}

// Times parsing alone. The text is produced once before the loop, and each parsed tree is released
// while the clock is stopped.
void BM_JsonParse1MB(benchmark::State& state) {
    engine::AutoreleaseScope outer;
    std::string text;
    vantorel::VnJsonWriter::create()->writeToString(treeOfSize(1 << 20), text);
    // Created under the outer scope, so the one parser outlives the inner scopes that end with
    // each iteration.
    vantorel::VnJsonParser* parser = vantorel::VnJsonParser::create();
    for (auto _ : state) {
        // On the heap so that its end can be placed by hand. A local scope would be destroyed at
        // the closing brace, after the clock has been resumed, and the release would be counted.
        auto* scope = new engine::AutoreleaseScope;
        benchmark::DoNotOptimize(parser->objectWithString(text.c_str()));
        // Freeing the tree is the owner's cost, later; it is measured on its own below.
        state.PauseTiming();
        delete scope;
        state.ResumeTiming();
    }
    // Total bytes read over all iterations, from which the library reports the throughput to
    // compare with the goal.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse1MB)->Unit(benchmark::kMillisecond);

// Reading and then freeing the tree, for comparison.
void BM_JsonParseAndFree1MB(benchmark::State& state) {
    engine::AutoreleaseScope outer;
    std::string text;
    vantorel::VnJsonWriter::create()->writeToString(treeOfSize(1 << 20), text);
    vantorel::VnJsonParser* parser = vantorel::VnJsonParser::create();
    for (auto _ : state) {
        // A plain local here, so the tree is released at the closing brace, inside the timed part.
        engine::AutoreleaseScope scope;
        benchmark::DoNotOptimize(parser->objectWithString(text.c_str()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndFree1MB)->Unit(benchmark::kMillisecond);

// Building the same tree directly, without any text: the share of the reading that the engine's
// containers and the allocator take.
void BM_BuildSameTree1MB(benchmark::State& state) {
    for (auto _ : state) {
        // Same arrangement as in BM_JsonParse1MB: only construction is timed, so the two results
        // can be set against each other.
        auto* scope = new engine::AutoreleaseScope;
        benchmark::DoNotOptimize(treeOfSize(1 << 20));
        state.PauseTiming();
        delete scope;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSameTree1MB)->Unit(benchmark::kMillisecond);

void BM_JsonWrite1MB(benchmark::State& state) {
    engine::AutoreleaseScope outer;
    Dictionary* tree = treeOfSize(1 << 20);
    vantorel::VnJsonWriter* writer = vantorel::VnJsonWriter::create();
    // Kept outside the loop because the output string is gone by the time the byte total is worked
    // out.
    std::size_t size = 0;
    for (auto _ : state) {
        // A new string each time, so the cost of growing the buffer is part of the result.
        std::string out;
        writer->writeToString(tree, out);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonWrite1MB)->Unit(benchmark::kMillisecond);

// On Linux /dev/shm is tmpfs, which keeps disk speed out of the figures. The process id separates
// concurrent runs; the two archive benchmarks share the path within a run and delete the file when
// done.
std::string shmPath() { return "/dev/shm/slots-bench-" + std::to_string(::getpid()) + ".bin"; }

void BM_ArchiveWriteTypicalSave(benchmark::State& state) {
    engine::AutoreleaseScope outer;
    Dictionary* save = typicalSave();
    std::string path = shmPath();
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        if (!vantorel::VnKeyedArchiver::archiveDictionarytoFile(save, "BenchmarkSaveKeyAbc", path.c_str()))
            state.SkipWithError("write failed");
    }
    // Serialised once more after timing, only to report the JSON size of the save next to its
    // time.
    std::string json;
    vantorel::VnJsonWriter::create()->writeToString(save, json);
    state.counters["json_bytes"] = static_cast<double>(json.size());
    ::unlink(path.c_str());
    ::unlink((path + ".bk").c_str());
}
BENCHMARK(BM_ArchiveWriteTypicalSave)->Unit(benchmark::kMicrosecond);

void BM_ArchiveReadTypicalSave(benchmark::State& state) {
    engine::AutoreleaseScope outer;
    std::string path = shmPath();
    // Written once, untimed, with the same key the loop reads it back with.
    vantorel::VnKeyedArchiver::archiveDictionarytoFile(typicalSave(), "BenchmarkSaveKeyAbc", path.c_str());
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        // Reset for each read, so an earlier success cannot hide a later failure.
        bool ok = false;
        benchmark::DoNotOptimize(vantorel::VnKeyedArchiver::unarchiveFromFile("BenchmarkSaveKeyAbc", path.c_str(), &ok));
        if (!ok) state.SkipWithError("read failed");
    }
    ::unlink(path.c_str());
    ::unlink((path + ".bk").c_str());
}
BENCHMARK(BM_ArchiveReadTypicalSave)->Unit(benchmark::kMicrosecond);

}  // namespace
