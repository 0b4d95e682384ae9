/*
 * Simulates spins on a machine and either sums them into its testingResult or keeps the winning
 * ones as designed results. Both paths go through simulatedSpin, which draws, fixes the wilds
 * where needed and evaluates. debugSpin tallies a run in local counters and writes them as decimal
 * text, which formatTestingResult later prints in caption order. testWinningDetails files each win
 * under its rate in a cache per machine, shared between calls, so a later search may be answered
 * without spinning. Win counts are in hundredths of a bet, so 250 stands for 2.5 bets.
 */
#include "tools/SlotsTester.h"

#include <cmath>
#include <cstdio>

#include "config/ConfigUtil.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/core/WorldReset.h"
#include "model/data/GameUser.h"
#include "model/rules/BonusHandler.h"
#include "tools/WinStats.h"

namespace slots::tools {

namespace {

// The machine whose slotsID is 1 shows its tall wilds whole on screen.
constexpr int kTallWildMachine = 1;

// Puts the player's spins-since-intervention counter back when a designer run ends: every
// simulated spin counts one, and the player's win control must not see them.
class InterventionCounterGuard {
public:
    InterventionCounterGuard() : user_(GameUser::currentUser()), saved_(user_->getSpinCountForInterference()) {}
    ~InterventionCounterGuard() { user_->setSpinCountForInterference(saved_); }
    // A copy would write the saved count back a second time, at a moment nobody chose.
    InterventionCounterGuard(const InterventionCounterGuard&) = delete;
    InterventionCounterGuard& operator=(const InterventionCounterGuard&) = delete;

private:
    // Not owned: the user must still exist when the guard goes out of scope.
    GameUser* user_;
    int saved_;
};

// One simulated spin: the draw, the on-screen wild fix of machine 1, the evaluation.
SpinResult* simulatedSpin(Slots* slots) {
    slots->spinReel(false, -1, -1, -1, -1, -1);
    // The wild fix sits between draw and evaluation, so spinDone and any later reading of the
    // cells see the fixed reels. The test is on slotsID, whereas the result cache is keyed by
    // getMachineIndex.
    if (slots->getSlotsID() == kTallWildMachine)
        for (int k = 0; k < kReelCount; ++k)
            if (Reel* reel = slots->getReel(k)) reel->fixWild();
    return slots->spinDone(slots->getLinesCount());
}

// A null dictionary, a missing key or a value that is no String all read as 0, which lets
// debugSpin add to a brand new testingResult without filling it first.
long long countIn(const engine::Dictionary* d, const char* key) {
    auto* s = d ? dynamic_cast<const engine::String*>(d->objectForKey(key)) : nullptr;
    return s ? std::strtoll(s->getCString(), nullptr, 10) : 0;
}

// Counts are held as decimal text in 64 bits, the form countIn parses back, so sums over many runs
// are not cut to int.
void setCount(engine::Dictionary* d, const char* key, long long value) {
    d->setObject(engine::String::createWithFormat("%lld", value), key);
}

void setRate(engine::Dictionary* d, const char* key, long long part, long long whole) {
    // A run of no spins, or without a win, has no rate rather than a division by zero.
    double rate = whole != 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    d->setObject(engine::String::createWithFormat("%0.8f", rate), key);
}

// "Slot_%d" -> rate text -> results; the results follow the machines, so a world reset drops them.
engine::SharedInstance<engine::Dictionary> gDesignedCache(engine::ResetStage::Model);

// Both levels are made on first use. The outer dictionary is retained because the shared instance
// must outlive the autorelease scope it was made in; the inner one lives through its parent. The
// returned pointer is therefore good only until the cache is purged.
engine::Dictionary* machineCache(int machineIndex) {
    engine::Dictionary* cache = gDesignedCache.getOrMake([] {
        auto* made = engine::Dictionary::create();
        made->retain();
        return made;
    });
    char key[32];
    std::snprintf(key, sizeof key, "Slot_%d", machineIndex);
    auto* slot = dynamic_cast<engine::Dictionary*>(cache->objectForKey(key));
    if (!slot) {
        slot = engine::Dictionary::create();
        cache->setObject(slot, key);
    }
    return slot;
}

std::string rateText(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", rate);
    return text;
}

bool countsMatch(const engine::Dictionary* result, int scatters, int bonusSymbols) {
    // The default of -1 keeps a result that lacks a count from passing as one with zero scatters
    // or bonus symbols.
    return intAtPath(result, "ScatterSymbolCount", -1) == scatters && intAtPath(result, "BonusSymbolCount", -1) == bonusSymbols;
}

// Call it before the next draw: the counts come from the spin, but the cells are read from the
// reels as they stand now. A missing reel still gets an empty column, so column k stays reel k.
engine::Dictionary* designedResult(Slots* slots, const SpinResult* spin) {
    auto* result = engine::Dictionary::create();
    result->setObject(engine::String::createWithFormat("%d", spin->getBonusSymbolCount()), "BonusSymbolCount");
    result->setObject(engine::String::createWithFormat("%d", spin->getScatterSymbolCount()), "ScatterSymbolCount");
    result->setObject(engine::String::createWithFormat("%0.1f", static_cast<float>(spin->getWinCount()) / 100.0f), "WinRate");
    auto* reels = engine::Array::createWithCapacity(kReelCount);
    for (int k = 0; k < kReelCount; ++k) {
        auto* cells = engine::Array::create();
        if (Reel* reel = slots->getReel(k))
            for (engine::Ref* item : *reel->getSelectedSymbols(true, false))
                cells->addObject(engine::String::createWithFormat("%d", static_cast<Symbol*>(item)->getShowSymbolType()));
        reels->addObject(cells);
    }
    result->setObject(reels, "WinningReels");
    return result;
}

// `count` of the candidates in random order.
engine::Array* pickInRandomOrder(const engine::Array* candidates, int count) {
    // Shuffling everything and taking the front gives distinct positions, so no candidate entry is
    // picked twice. With too few candidates all of them come back, and a count of zero or less
    // gives an empty array.
    engine::Array* shuffled = shuffleArray_Fisher_Yates(candidates);
    auto* out = engine::Array::createWithCapacity(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count && static_cast<std::size_t>(i) < shuffled->count(); ++i)
        out->addObject(shuffled->objectAtIndex(static_cast<std::size_t>(i)));
    return out;
}

}  // namespace

// The rate flag has to agree with how debugSpin stores the key: setRate for true, setCount for
// false. The stored freeSpinWinCount, diamondCount and bonusWinCount have no caption and so do not
// appear in the listing.
const std::vector<TestingCaption>& testingCaptions() {
    static const std::vector<TestingCaption> captions = {
        {"playTimes", "spin次数: ", false},
        {"costMoney", "花费金币: ", false},
        {"winCount", "中奖钱数: ", false},
        {"freeSpinCount", "免费旋转中奖次数: ", false},
        {"bonusGames", "小游戏中奖次数: ", false},
        {"winTimes", "中奖次数: ", false},
        {"expectTotal", "中奖收益率: ", true},
        {"expectScatter", "scatter收益率: ", true},
        {"expectBonus", "bonus收益率: ", true},
        {"expectDiamond", "diamond平均出现个数: ", true},
        {"winRate", "中奖率: ", true},
        {"bigWinRate", "big win率: ", true},
        {"megaWinRate", "mega win率", true},
        {"superWinRate", "super win率", true},
        {"fiveOfKindRate", "5 of a kind 率", true},
    };
    return captions;
}

void debugSpin(Slots* slots, int spins, bool reset) {
    InterventionCounterGuard counter;
    slots->setSkipDiamondExp(true);
    // The line win tally restarts with every run, even when the counts in testingResult go on
    // adding up.
    slots->clearLineWinTally();
    long long lineWins = 0, freeSpins = 0, diamonds = 0, bonusGames = 0;
    long long wins = 0, freeSpinWins = 0, big = 0, mega = 0, super = 0, five = 0;
    for (int i = 0; i < spins; ++i) {
        // Drains the temporary objects of each spin; otherwise they would pile up until the whole
        // run is over.
        engine::AutoreleaseScope scope;
        SpinResult* spin = simulatedSpin(slots);
        int winCount = spin->getWinCount();
        lineWins += winCount;
        freeSpins += spin->getScatterRewardCount();
        diamonds += spin->getDiamondCount();
        bonusGames += spin->getBonusGameCount();
        if (winCount > 0) {
            // Tested from the highest threshold down, so a win lands in one tier only. A five of a
            // kind is counted just when the win stays below the big-win limit.
            if (winCount >= kSuperWinCount)
                ++super;
            else if (winCount >= kMegaWinCount)
                ++mega;
            else if (winCount >= kBigWinCount)
                ++big;
            else if (spin->getFiveOfKind())
                ++five;
        }
        if (spin->getScatterRewardCount() > 0) ++freeSpinWins;
        // A spin that pays on a line and also triggers free spins is still one winning spin.
        if (winCount > 0 || spin->getScatterRewardCount() > 0 || spin->getBonusGameCount() > 0) ++wins;
    }
    // Bonus games are not played here; each is valued at the machine's expected bonus, and the sum
    // loses its fraction. With 7 games at 12.5 the value is 87.
    long long bonusValue = static_cast<long long>(static_cast<double>(bonusGames) *
                                                  BonusHandler::getInstance()->getBonusExpect(slots->getSlotsID()));
    // Everything is brought to whole bets: line wins are divided down from hundredths (1250 gives
    // 12), and a free spin counts as one bet.
    long long total = lineWins / 100 + freeSpins + bonusValue;

    engine::Dictionary* result = reset ? nullptr : testingResultOf(slots);
    if (!result) {
        result = engine::Dictionary::create();
        slots->setTestingResult(result);
    }
    // Two keys are easy to mix up: freeSpinWinCount is the number of free spins awarded,
    // freeSpinCount the number of spins that awarded any. costMoney equals the spins because each
    // costs one bet.
    const struct {
        const char* key;
        long long value;
    } counts[] = {
        {"winCount", total},        {"playTimes", spins},          {"winTimes", wins},   {"freeSpinWinCount", freeSpins},
        {"diamondCount", diamonds}, {"bonusWinCount", bonusValue}, {"costMoney", spins}, {"freeSpinCount", freeSpinWins},
        {"bonusGames", bonusGames}};
    for (const auto& c : counts) setCount(result, c.key, countIn(result, c.key) + c.value);
    setRate(result, "expectTotal", total, spins);
    setRate(result, "expectScatter", freeSpins, spins);
    setRate(result, "expectBonus", bonusValue, spins);
    setRate(result, "expectDiamond", diamonds, spins);
    setRate(result, "winRate", wins, spins);
    // From here the base is winning spins, not all spins. With 1000 spins, 250 wins and 5 big
    // wins, winRate is 0.25 and bigWinRate is 0.02.
    setRate(result, "bigWinRate", big, wins);
    setRate(result, "megaWinRate", mega, wins);
    setRate(result, "superWinRate", super, wins);
    setRate(result, "fiveOfKindRate", five, wins);
}

// Leaves an empty dictionary, not null, so testingResultOf finds one and the next debugSpin fills
// it; until then the listing shows zeros.
void clearTestData(Slots* slots) { slots->setTestingResult(engine::Dictionary::create()); }

engine::Dictionary* testingResultOf(const Slots* slots) { return dynamic_cast<engine::Dictionary*>(slots->getTestingResult()); }

std::string formatTestingResult(const engine::Dictionary* testingResult) {
    std::string out = std::string(kTestingHeader) + "\n";
    char line[256];
    for (const TestingCaption& c : testingCaptions()) {
        if (c.rate) {
            double value = testingResult ? doubleAtPath(testingResult, c.key, 0.0) : 0.0;
            std::snprintf(line, sizeof line, "%s%0.8f\n", c.caption, value);
        } else {
            std::snprintf(line, sizeof line, "%s%lld\n", c.caption, countIn(testingResult, c.key));
        }
        out += line;
    }
    return out;
}

engine::Array* testWinningDetails(Slots* slots, float minRate, float maxRate, int scatters, int bonusSymbols, int count) {
    InterventionCounterGuard counter;
    // Both flags come off again on every way out: left on, the real game would lose its
    // diamonds and win control after a designer run.
    struct FlagsGuard {
        Slots* slots;
        ~FlagsGuard() {
            slots->setSkipSpecialChecks(false);
            slots->setSkipDiamondExp(false);
        }
    } flags{slots};
    slots->setSkipSpecialChecks(true);
    engine::Dictionary* cache = machineCache(slots->getMachineIndex());

    // Every rate from min to max in steps of 0.1, counted in whole steps so that the last one is
    // not lost to rounding.
    auto* found = engine::Array::create();
    // For 1.0 to 1.3 the product is just under 3, and rounding makes it 3, giving the keys 1.0,
    // 1.1, 1.2 and 1.3. A maximum well below the minimum makes steps negative and the loop is
    // skipped.
    const int steps = static_cast<int>(std::lround((static_cast<double>(maxRate) - minRate) * 10.0));
    for (int i = 0; i <= steps; ++i) {
        auto* kept = dynamic_cast<engine::Array*>(cache->objectForKey(rateText(minRate + 0.1f * static_cast<float>(i))));
        if (!kept) continue;
        for (engine::Ref* item : *kept)
            if (countsMatch(static_cast<engine::Dictionary*>(item), scatters, bonusSymbols)) found->addObject(item);
    }
    // Kept results are served only when there are more than twice as many as asked, so repeated
    // calls still vary: a count of 5 needs at least 11 matches. With fewer, the search below
    // starts from nothing and ignores them.
    if (static_cast<long long>(found->count()) > 2LL * count) return pickInRandomOrder(found, count);

    // Made before the loop so that the scope of a single spin does not drain it.
    auto* candidates = engine::Array::create();
    for (int i = 0; i < kDesignedResultSpins && static_cast<int>(candidates->count()) < count; ++i) {
        engine::AutoreleaseScope scope;
        SpinResult* spin = simulatedSpin(slots);
        if (spin->getResultType() != kSpinResultWin) continue;
        engine::Dictionary* result = designedResult(slots, spin);
        float rate = static_cast<float>(spin->getWinCount()) / 100.0f;
        // Every win is kept under its own rate, even outside the asked range, so spins spent on
        // one search can serve another. The cache also keeps the result alive once the scope of
        // this spin ends.
        std::string key = rateText(rate);
        auto* kept = dynamic_cast<engine::Array*>(cache->objectForKey(key));
        if (!kept) {
            kept = engine::Array::create();
            cache->setObject(kept, key);
        }
        kept->addObject(result);
        if (rate >= minRate && rate <= maxRate && countsMatch(result, scatters, bonusSymbols)) candidates->addObject(result);
    }
    // The wins found stay in the cache although the call fails, so asking again has a better
    // chance.
    if (static_cast<int>(candidates->count()) < count) return nullptr;
    return pickInRandomOrder(candidates, count);
}

// Not to be called during a search, which holds a pointer into this cache; the next search starts
// with an empty one.
void purgeDesignedResultCache() { gDesignedCache.release(); }

}  // namespace slots::tools
