// Speed of the designer tools on the shipped machines: the parallel Monte Carlo (spins per
// second, per core and on many threads), the exact engine (mean and full distribution) and the
// machine's own simulation, debugSpin(10000).
//
// Goals: simulate machine 0 at 20M spins/s per core and 12 times that on 15 threads; the full
// distribution of machine 0 within 1 s on 15 threads; the exact mean within 1 ms; debugSpin of
// 10,000 spins within 50 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "config/ShippedWorld.h"
#include "engine/core/AutoreleasePool.h"
#include "kit/ProcessRandom.h"
#include "kit/VnRecordingHost.h"
#include "model/data/DataSource.h"
#include "model/data/ModelReset.h"
#include "tools/ExactEngine.h"
#include "tools/MonteCarlo.h"
#include "tools/SlotsTester.h"

namespace {

// The shipped configuration, a save folder of its own, and one machine built from seed 1.
class ToolsWorld {
public:
    explicit ToolsWorld(int machine) {
        char pattern[] = "/tmp/slots-tools-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        openShippedWorld(dir_ + "/");
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        vantorel::seedProcessRandom(1);
        user->setCurrentSlotsIndex(machine);
        slots_ = user->getCurrentSlots();
        std::string error;
        compiled_ = slots::tools::CompiledMachine::compile(slots_, &error);
        bonus_ = slots::tools::BonusModel::forMachine(slots_->getSlotsID());
    }
    ~ToolsWorld() {
        compiled_.reset();
        releaseModelSingletons();
        engine::AutoreleasePool::drainMain();
        std::string command = "rm -rf '" + dir_ + "'";
        (void)std::system(command.c_str());
    }
    Slots* slots() const { return slots_; }
    const slots::tools::CompiledMachine& compiled() const { return *compiled_; }
    const slots::tools::BonusModel& bonus() const { return bonus_; }

private:
    vantorel::VnRecordingHost host_;
    std::string dir_;
    Slots* slots_ = nullptr;
    std::unique_ptr<slots::tools::CompiledMachine> compiled_;
    slots::tools::BonusModel bonus_;
};

// Args: machine, threads. Items are spins played (free spins included); "paid/s" counts paid ones.
void BM_Simulate(benchmark::State& state) {
    ToolsWorld world(static_cast<int>(state.range(0)));
    slots::tools::SimulationOptions options;
    options.threads = static_cast<int>(state.range(1));
    options.spins = 4000000ull * static_cast<std::uint64_t>(options.threads);
    std::uint64_t spins = 0, paid = 0, seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        const slots::tools::SimulationResult r = slots::tools::simulate(world.compiled(), world.bonus(), options);
        spins += r.counts.spins;
        paid += r.paidSpins;
        benchmark::DoNotOptimize(r.valueSum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(spins));
    state.counters["paid/s"] = benchmark::Counter(static_cast<double>(paid), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Simulate)->Args({0, 1})->Args({0, 15})->Args({1, 1})->Args({1, 15})->Unit(benchmark::kMillisecond)->UseRealTime();

// Args: machine, threads.
void BM_ExactDistribution(benchmark::State& state) {
    ToolsWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto d = slots::tools::exactDistribution(world.compiled(), world.bonus(), static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(d.variance);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * world.compiled().combinations()));
}
BENCHMARK(BM_ExactDistribution)->Args({0, 1})->Args({0, 15})->Args({1, 15})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactMean(benchmark::State& state) {
    ToolsWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(slots::tools::exactMean(world.compiled(), world.bonus()).totalReturn);
}
BENCHMARK(BM_ExactMean)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The machine's own simulation, as the designers' simulation screen runs it.
void BM_DebugSpin10000(benchmark::State& state) {
    ToolsWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) slots::tools::debugSpin(world.slots(), 10000, true);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DebugSpin10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
