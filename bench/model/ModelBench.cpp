// Spin speed: the machine alone (draw and evaluation) and the whole profile path with the save
// the game writes after every spin; and that save alone, flushed to the disk as the game writes it
// or not, as tests and bulk simulations do.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "config/ShippedWorld.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "kit/ProcessRandom.h"
#include "kit/VnRecordingHost.h"
#include "model/data/DataSource.h"
#include "model/data/ModelReset.h"
#include "model/rules/Slots.h"

namespace {

// A save folder of its own under /tmp and the shipped configuration.
class BenchWorld {
public:
    BenchWorld() {
        char pattern[] = "/tmp/slots-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        openShippedWorld(dir_ + "/");
    }
    ~BenchWorld() {
        engine::FileUtils::getInstance()->setDurableWrites(true);
        releaseModelSingletons();
        std::string command = "rm -rf '" + dir_ + "'";
        (void)std::system(command.c_str());
    }
    void setDurable(bool durable) { engine::FileUtils::getInstance()->setDurableWrites(durable); }
    GameUser* user(int machine) {
        GameUser* u = DataSource::sharedDataSource()->getGameUser();
        u->setCurrentSlotsIndex(machine);
        return u;
    }

private:
    vantorel::VnRecordingHost host_;
    std::string dir_;
};

void BM_SpinReelAndEvaluate(benchmark::State& state) {
    BenchWorld world;
    vantorel::seedProcessRandom(1);
    GameUser* user = world.user(static_cast<int>(state.range(0)));
    Slots* slots = user->getCurrentSlots();
    slots->setSkipDiamondExp(true);  // the machine alone: no profile bookkeeping per diamond
    int lines = slots->getLinesCount();
    long long won = 0;
    int n = 0;
    engine::AutoreleasePool* pool = engine::AutoreleasePool::current();
    for (auto _ : state) {
        slots->spinReel(false, -1, -1, -1, -1, -1);
        won += slots->spinDone(lines)->getWinCount();
        if (++n % 256 == 0) pool->clear();
    }
    pool->clear();
    benchmark::DoNotOptimize(won);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpinReelAndEvaluate)->Arg(0)->Arg(1);

void BM_ProfileSpinWithSave(benchmark::State& state) {
    BenchWorld world;
    // As the bulk simulations play: every save written whole but not flushed to the disk (the
    // flush is BM_SaveAfterSpin's).
    world.setDurable(false);
    vantorel::seedProcessRandom(2);
    GameUser* user = world.user(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        if (user->spin() != kSpinStatusSpun) {
            user->setCoinsCount(1000000);
            continue;
        }
        if (user->isLevelUp()) {
            user->levelUp();
            user->clearLevelUp();
        }
        user->spinDone();
        user->updateSpinResult();  // saves the whole save file
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileSpinWithSave)->Arg(0)->Arg(1);

// The save alone, as the game writes it after every spin: durable (flushed to the disk, what the
// game does) or not (tests and bulk simulations). The folder is on the disk under /tmp.
void BM_SaveAfterSpin(benchmark::State& state) {
    BenchWorld world;
    world.setDurable(state.range(0) != 0);
    GameUser* user = world.user(0);
    user->spin();
    user->spinDone();
    for (auto _ : state) {
        engine::AutoreleaseScope scope;
        DataSource::saveDataSource();
    }
    state.SetLabel(state.range(0) ? "durable" : "not flushed");
}
BENCHMARK(BM_SaveAfterSpin)->Arg(1)->Arg(0)->UseRealTime();

}  // namespace
