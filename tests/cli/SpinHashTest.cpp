// Pins the outcome of play on every shipped machine: seeded spins through the player's own spin
// path (spin, spinDone, updateSpinResult) with win control on and the bonus games played through
// their rules, folded into one hash of the windows, the wins and the coins. Any change to the
// draws, the evaluation, win control, the bonus rules or the order of random draws shows here,
// so a restructuring that must not change play proves that it did not.

#include <cstdint>
#include <cstdio>
#include <ostream>

#include <gtest/gtest.h>

#include "cli/slots-sim/AutoPlayer.h"
#include "kit/ProcessRandom.h"
#include "model/rules/Slots.h"
#include "model/rules/SpinResult.h"
#include "model/rules/Symbol.h"
#include "model/rules/WinningControlHandler.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "tests/model/ModelTestEnv.h"

namespace {

// Spins per machine: enough for several win-control steps, free-spin series and bonus games.
constexpr long long kSpins = 1500;

struct Recorded {
    int machine;
    std::uint64_t hash;
};

// Test names and failure lines show the machine, not the struct's bytes.
void PrintTo(const Recorded& recorded, std::ostream* out) { *out << "machine " << recorded.machine; }

// Re-record after an intended change of play (new designs, retuned tables): run
// `build/dev/tests/cli/spin_hash_tests` and copy the hashes it prints into this table.
constexpr Recorded kRecorded[] = {
    {0, 0xcff0766855d5a43aULL},
    {1, 0x48c026c5b49ae34cULL},
    {2, 0xf9cabead30b50acbULL},
};

// 64-bit FNV-1a over a stream of integers.
class Fnv {
public:
    void add(long long value) {
        auto bits = static_cast<std::uint64_t>(value);
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= (bits >> (8 * byte)) & 0xffU;
            hash_ *= 0x100000001b3ULL;
        }
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

class SpinHashTest : public ::testing::TestWithParam<Recorded> {
protected:
    void TearDown() override {
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
    }
};

TEST_P(SpinHashTest, SeededPlayRepeatsTheRecordedHash) {
    const Recorded recorded = GetParam();
    slots::test::ModelTestEnv env(slots::test::ModelTestEnv::shippedContent());
    IAPHelper::installHostHandlers();
    vantorel::seedProcessRandom(20260 + recorded.machine);
    GameUser* user = env.user();
    user->setGameEvent(kGameEventNormal);
    WinningControlHandler::releaseInstance();

    Fnv hash;
    slots::sim::PlayOptions options;
    options.machine = recorded.machine;
    options.spins = kSpins;
    options.afterSpin = [&] {
        engine::Dictionary* windows = user->getCurrentSlots()->getSpinSymbolDic();
        for (int reel = 0; reel < 5; ++reel) {
            auto* window = windows ? dynamic_cast<engine::Array*>(windows->objectForKey(reel)) : nullptr;
            if (!window) {
                hash.add(-1);
                continue;
            }
            for (std::size_t row = 0; row < window->count(); ++row)
                hash.add(static_cast<Symbol*>(window->objectAtIndex(row))->getShowSymbolType());
        }
        SpinResult* result = user->getSpinResult();
        hash.add(result ? result->getWinCount() : -1);
        hash.add(result ? result->getScatterRewardCount() : -1);
        hash.add(result ? result->getBonusGameCount() : -1);
        hash.add(user->getWinCount());
        hash.add(user->getCoinsCount());
        hash.add(user->getFreeSpinCount());
        hash.add(user->getCurrentWinControlIndex());
        return true;
    };
    slots::sim::Ledger ledger;
    std::string error;
    ASSERT_TRUE(slots::sim::playSession(options, &ledger, &error)) << error;
    ASSERT_TRUE(ledger.balances());
    hash.add(ledger.coinsAtEnd);
    hash.add(ledger.bonusGames);
    hash.add(ledger.level);

    std::printf("machine %d: spin hash 0x%016llxULL\n", recorded.machine,
                static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), recorded.hash)
        << "Play on machine " << recorded.machine << " no longer repeats the recorded run. If the change of play is "
        << "intended, put the printed hash into kRecorded in tests/cli/SpinHashTest.cpp.";
}

INSTANTIATE_TEST_SUITE_P(ShippedMachines, SpinHashTest, ::testing::ValuesIn(kRecorded),
                         [](const auto& info) { return "Machine" + std::to_string(info.param.machine); });

}  // namespace
