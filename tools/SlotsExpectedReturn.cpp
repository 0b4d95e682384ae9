/*
 * Works out a machine's expected return from the symbol tallies of its reels, without spinning.
 * calculateCombination puts a fresh table on the Slots object, adds each line's share of paying
 * stop combinations per symbol and run length, then adds the bonus and scatter figures from
 * per-reel probabilities. The return methods weight those entries with the machine's rewards.
 * Since the table lives on the Slots object, it is shared with other users of that machine, and
 * probability() gives 0 until it has been filled.
 */
#include "tools/SlotsExpectedReturn.h"

#include <cstdio>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "model/rules/BonusHandler.h"

namespace slots::tools {

namespace {

// The window patterns of four and of three reels out of five (digit k: reel k shows it), in the
// order the figures have always been summed in; single-precision sums depend on it.
constexpr const char* kFourPatterns[] = {"11110", "11101", "11011", "10111", "01111"};
constexpr const char* kThreePatterns[] = {"11100", "11010", "11001", "10110", "10011",
                                          "01110", "01011", "00111", "10101", "01101"};

// A 1 in the pattern takes p[k], anything else 1 - p[k]. With p = 0.1 on every reel, "11110" gives
// 0.1^4 * 0.9 = 0.00009.
float patternProbability(const float p[kReelCount], const char* pattern) {
    float q = 1.0f;
    for (int k = 0; k < kReelCount; ++k) q *= pattern[k] == '1' ? p[k] : 1.0f - p[k];
    return q;
}

// P5, P4 and P3 of five independent reels that each show a symbol with probability p[k].
void reelPatterns(const float p[kReelCount], float* p5, float* p4, float* p3) {
    *p5 = patternProbability(p, "11111");
    *p4 = 0.0f;
    for (const char* pattern : kFourPatterns) *p4 += patternProbability(p, pattern);
    *p3 = 0.0f;
    for (const char* pattern : kThreePatterns) *p3 += patternProbability(p, pattern);
}

// A missing entry, or one that is not a Double, reads as 0, so sums can start from an empty table.
double numberOf(const engine::Ref* value) {
    if (auto* d = dynamic_cast<const engine::Double*>(value)) return d->getValue();
    return 0.0;
}

// One line as the tallies see it: per reel the row the line reads, the strip length N and the
// tally of wilds at that row W, with the products W(0..1), W(0..2), W(0..3).
struct LineTally {
    // Stays false unless all five reels were read; the callers then leave the line out.
    bool valid = false;
    int row[kReelCount] = {};
    long long N[kReelCount] = {};
    long long W[kReelCount] = {};
    long long W01 = 0, W02 = 0, W03 = 0;

    // The tally of a symbol at the line's row on reel k.
    [[nodiscard]] long long S(const Slots* slots, int k, int symbolType) const {
        return slots->getReel(k)->getTally(row[k], symbolType);
    }
};

LineTally lineTally(const Slots* slots, int line) {
    LineTally out;
    Lines* definition = slots->getLineWithIndex(line);
    if (!definition) return out;
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots->getReel(k);
        out.row[k] = definition->getPositionInReel(k, reel ? reel->getRowCount() : 0);
        // Gives the line up before the reel pointer is used below.
        if (out.row[k] < 0) return out;
        out.N[k] = reel->getSymbolCount();
        out.W[k] = reel->getTally(out.row[k], kSymbolWild);
    }
    // Ways to have wilds on the first two, three and four reels of the line.
    out.W01 = out.W[0] * out.W[1];
    out.W02 = out.W01 * out.W[2];
    out.W03 = out.W02 * out.W[3];
    out.valid = true;
    return out;
}

}  // namespace

// Holds a reference until the destructor releases it, so the machine outlives this object; slots
// must not be null.
SlotsExpectedReturn::SlotsExpectedReturn(Slots* slots) : slots_(slots) { slots_->retain(); }

SlotsExpectedReturn::~SlotsExpectedReturn() { slots_->release(); }

long long SlotsExpectedReturn::rewardOf(int symbolType, int n) const {
    Reward* r = slots_->getReward(symbolType, n);
    return r ? r->getRewardCount() : 0;
}

// Needs the machine's table to exist already, which is why calculateCombination sets it before
// anything else.
engine::Dictionary* SlotsExpectedReturn::entryOf(int symbolType) {
    engine::Dictionary* table = slots_->getRewardCombination();
    auto* entry = dynamic_cast<engine::Dictionary*>(table->objectForKey(symbolType));
    if (!entry) {
        entry = engine::Dictionary::create();
        table->setObject(entry, symbolType);
    }
    return entry;
}

// Adds to what earlier lines left, so the figure is the expected number of lines with this result
// and can pass 1: 20 lines at 0.05 each give 1.0. The quotient is rounded to single precision
// before it is added.
void SlotsExpectedReturn::addCount(int symbolType, int n, long long count) {
    float probability = static_cast<float>(count) / static_cast<float>(getTotalCombination());
    engine::Dictionary* entry = entryOf(symbolType);
    double held = numberOf(entry->objectForKey(n));
    entry->setObject(engine::Double::create(held + static_cast<double>(probability)), n);
}

double SlotsExpectedReturn::probability(int symbolType, int key) const {
    engine::Dictionary* table = slots_->getRewardCombination();
    auto* entry = table ? dynamic_cast<engine::Dictionary*>(table->objectForKey(symbolType)) : nullptr;
    return entry ? numberOf(entry->objectForKey(key)) : 0.0;
}

long long SlotsExpectedReturn::getTotalCombination() const {
    long long total = 1;
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots_->getReel(k);
        // Missing or empty reels are left out of the product, so the total is at least 1 and
        // addCount never divides by zero.
        if (reel && reel->getSymbolCount() > 0) total *= reel->getSymbolCount();
    }
    return total;
}

void SlotsExpectedReturn::calculateCombination() {
    // addCount accumulates, so a second run on the old table would double every line figure.
    slots_->setRewardCombination(engine::Dictionary::create());
    for (int line = 0; line < slots_->getLinesCount(); ++line) {
        calculateSymbolCombination(line);
        calculateWildCombination(line);
    }
    calculateBonusCombination();
    calculateScatterCombination();
}

// Counts, for one line, the stop combinations that pay each regular symbol, with wilds filling in.
// A run led by wilds could pay as wilds too; it is counted here only if the symbol pays strictly
// more. calculateWildCombination makes the opposite test, so such a run goes to one side and a tie
// goes to the wilds.
void SlotsExpectedReturn::calculateSymbolCombination(int line) {
    const LineTally t = lineTally(slots_, line);
    if (!t.valid) return;
    const long long* N = t.N;
    const long long* W = t.W;
    const long long W01 = t.W01, W02 = t.W02, W03 = t.W03;
    const long long WR2 = rewardOf(kSymbolWild, 2), WR3 = rewardOf(kSymbolWild, 3), WR4 = rewardOf(kSymbolWild, 4);
    for (int s = kSymbolRegularFirst; s <= kSymbolRegularLast; ++s) {
        long long S[kReelCount], A[kReelCount];
        for (int k = 0; k < kReelCount; ++k) {
            S[k] = t.S(slots_, k, s);
            // Stops that keep the run going on reel k, by the symbol or by a wild.
            A[k] = S[k] + W[k];
        }
        const long long A01 = A[0] * A[1], A02 = A01 * A[2], A03 = A02 * A[3];
        const long long R2 = rewardOf(s, 2), R3 = rewardOf(s, 3), R4 = rewardOf(s, 4), R5 = rewardOf(s, 5);

        // Symbol or wild on every reel, not all wild, less the lines that pay more as wilds.
        long long five = A03 * A[4] - W03 * W[4];
        // Four wilds and then the symbol. With 10 stops, 2 symbols and 1 wild on every reel, five
        // starts at 3^5 - 1 = 242, and this takes off 1 * 2, leaving 240.
        if (R5 <= WR4) five -= W03 * S[4];
        if (R5 <= WR3) five -= A[4] * W02 * S[3];
        if (R5 <= WR2) five -= A[4] * A[3] * W01 * S[2];

        // The last reel breaks the run: with the same counts (81 - 1) * 7 = 560.
        long long four = (A03 - W03) * (N[4] - A[4]);
        if (R4 <= WR3) four -= (N[4] - A[4]) * W02 * S[3];
        if (R4 <= WR2) four -= A[3] * W01 * S[2] * (N[4] - A[4]);

        // Reel 3 breaks the run, so the last reel may show anything: 10 * 7 * (27 - 1) = 1820.
        long long three = N[4] * (N[3] - A[3]) * (A02 - W02);
        if (R3 <= WR2) three -= N[4] * (N[3] - A[3]) * W01 * S[2];

        // Left at 0 when the symbol has no reward for two.
        long long two = R2 != 0 ? N[4] * N[3] * (N[2] - A[2]) * (A01 - W01) : 0;

        addCount(s, 5, five);
        addCount(s, 4, four);
        addCount(s, 3, three);
        addCount(s, 2, two);
    }
}

// Counts the combinations of one line that pay as a run of wilds. Each count starts with every run
// of that length, then loses those that some regular symbol, continuing the wilds, turns into a
// better win.
void SlotsExpectedReturn::calculateWildCombination(int line) {
    const LineTally t = lineTally(slots_, line);
    if (!t.valid) return;
    const long long* N = t.N;
    const long long* W = t.W;
    const long long W01 = t.W01, W02 = t.W02, W03 = t.W03;
    const long long WR2 = rewardOf(kSymbolWild, 2), WR3 = rewardOf(kSymbolWild, 3), WR4 = rewardOf(kSymbolWild, 4),
                    WR5 = rewardOf(kSymbolWild, 5);

    bool richerFive = false;
    for (int s = kSymbolRegularFirst; s <= kSymbolRegularLast; ++s) richerFive = richerFive || rewardOf(s, 5) > WR5;
    long long five = richerFive ? 0 : W03 * W[4];
    // Four wilds and a last reel that is not wild: with 10 stops and 1 wild per reel, 1 * 9 = 9.
    long long four = W03 * (N[4] - W[4]);
    long long three = W02 * (N[3] - W[3]) * N[4];
    long long two = N[3] * W01 * (N[2] - W[2]) * N[4];
    for (int s = kSymbolRegularFirst; s <= kSymbolRegularLast; ++s) {
        long long S[kReelCount];
        for (int k = 0; k < kReelCount; ++k) S[k] = t.S(slots_, k, s);
        const long long R3 = rewardOf(s, 3), R4 = rewardOf(s, 4), R5 = rewardOf(s, 5);
        // Mirrors the R5 <= WR4 test of calculateSymbolCombination. If one comparison changes, the
        // other must change with it, or a run is counted twice or not at all.
        if (R5 > WR4) four -= W03 * S[4];
        // After three wilds and the symbol, the last reel decides: a symbol or wild makes five,
        // anything else four. The two cases are compared with the wild pay separately.
        if (R5 > WR3) three -= (S[4] + W[4]) * W02 * S[3];
        if (R4 > WR3) three -= W02 * S[3] * (N[4] - S[4] - W[4]);
        if (R5 > WR2) two -= (S[4] + W[4]) * (S[3] + W[3]) * W01 * S[2];
        if (R4 > WR2) two -= (S[3] + W[3]) * W01 * S[2] * (N[4] - S[4] - W[4]);
        if (R3 > WR2) two -= N[4] * W01 * S[2] * (N[3] - S[3] - W[3]);
    }
    addCount(kSymbolWild, 5, five);
    addCount(kSymbolWild, 4, four);
    addCount(kSymbolWild, 3, three);
    addCount(kSymbolWild, 2, two);
}

// Both ways give the mean number of such symbols in the reel's window: 3 rows and 2 symbols on 30
// stops give 6 / 30 = 0.2. That equals the chance of showing one as long as no window holds two.
float SlotsExpectedReturn::reelShowProbability(int k, int symbolType, bool fromTally) const {
    Reel* reel = slots_->getReel(k);
    // An empty strip never shows anything (and must not be divided by).
    if (!reel || reel->getSymbolCount() == 0) return 0.0f;
    const float n = static_cast<float>(reel->getSymbolCount());
    if (!fromTally) return static_cast<float>(reel->getRowCount() * reel->getSymbolCount(symbolType)) / n;
    float p = 0.0f;
    for (int r = 0; r < reel->getRowCount(); ++r) p += static_cast<float>(reel->getTally(r, symbolType)) / n;
    return p;
}

// Stores two figures for the bonus: key 1 is the chance of three or more reels showing it, key 2
// that chance times the mean value of a bonus game. At 0.01 and 15 they are 0.01 and 0.15.
void SlotsExpectedReturn::calculateBonusCombination() {
    float p[kReelCount];
    for (int k = 0; k < kReelCount; ++k) p[k] = reelShowProbability(k, kSymbolBonus, true);
    float p5, p4, p3;
    reelPatterns(p, &p5, &p4, &p3);
    float triggered = p3 + p4 + p5;
    double value = BonusHandler::getInstance()->getBonusExpect(slots_->getSlotsID());
    engine::Dictionary* entry = entryOf(kSymbolBonus);
    entry->setObject(engine::Double::create(numberOf(entry->objectForKey(1)) + triggered), 1);
    entry->setObject(engine::Double::create(numberOf(entry->objectForKey(2)) + triggered * value), 2);
}

// Keys 5, 4 and 3 hold the chance of that many reels showing a scatter; keys 50, 40 and 30 hold
// the same chance times the reward for it.
void SlotsExpectedReturn::calculateScatterCombination() {
    float p[kReelCount];
    for (int k = 0; k < kReelCount; ++k) p[k] = reelShowProbability(k, kSymbolScatter, false);
    float p5, p4, p3;
    reelPatterns(p, &p5, &p4, &p3);
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::Double::create(p5), 5);
    entry->setObject(engine::Double::create(p4), 4);
    entry->setObject(engine::Double::create(p3), 3);
    entry->setObject(engine::Integer::create(0), 2);
    entry->setObject(engine::Double::create(static_cast<double>(p5) * rewardOf(kSymbolScatter, 5)), 50);
    entry->setObject(engine::Double::create(static_cast<double>(p4) * rewardOf(kSymbolScatter, 4)), 40);
    entry->setObject(engine::Double::create(static_cast<double>(p3) * rewardOf(kSymbolScatter, 3)), 30);
    slots_->getRewardCombination()->setObject(entry, kSymbolScatter);
}

double SlotsExpectedReturn::getSymbolExpectedReturn() const {
    engine::Dictionary* table = slots_->getRewardCombination();
    if (!table) return 0.0;
    double sum = 0.0;
    for (const auto& [key, value] : *table) {
        // Bonus and scatter entries use their keys differently, so they must not be summed as line
        // pays.
        if (!key.isInt || key.intKey == kSymbolBonus || key.intKey == kSymbolScatter) continue;
        // The diamond figure is a text, not a table of probabilities.
        auto* entry = dynamic_cast<engine::Dictionary*>(value);
        if (!entry) continue;
        for (int n = 5; n >= 2; --n) {
            long long pay = rewardOf(key.intKey, n);
            // Rewards are in hundredths of a bet: a pay of 500 at a probability of 0.01 adds 0.05.
            if (pay != 0) sum += numberOf(entry->objectForKey(n)) * static_cast<double>(pay) / 100.0;
        }
    }
    return sum;
}

double SlotsExpectedReturn::getScatterExpectedReturn() {
    // Fills the table when there is none; an existing table is used as it stands.
    if (!slots_->getRewardCombination()) calculateCombination();
    double sum = 0.0;
    for (int n = 5; n >= 2; --n) {
        long long spins = rewardOf(kSymbolScatter, n);
        if (spins != 0) sum += probability(kSymbolScatter, n) * static_cast<double>(spins);
    }
    return sum;
}

double SlotsExpectedReturn::getDiamondExpectedReturn() {
    double sum = 0.0;
    for (int k = 0; k < kReelCount; ++k) sum += reelShowProbability(k, kSymbolDiamond, true);
    // A table created here holds just the diamond text; the other symbols need
    // calculateCombination.
    if (!slots_->getRewardCombination()) slots_->setRewardCombination(engine::Dictionary::create());
    slots_->getRewardCombination()->setObject(engine::String::createWithFormat("%0.8f", sum), kSymbolDiamond);
    return sum;
}

// The order matters: calculateCombination replaces the table, so the diamond text has to be
// written after it. The scatter part adds expected free spins, each weighing as much as one bet,
// and the diamond figure is stored but left out of the sum.
double SlotsExpectedReturn::getSlotsExpectedReturn() {
    calculateCombination();
    double ret = getSymbolExpectedReturn() + getScatterExpectedReturn();
    getDiamondExpectedReturn();
    return ret;
}

// Columns 0 to 3 stand for runs of 5, 4, 3 and 2. The combinations must have been calculated
// first, or every probability reads as 0.
std::vector<SymbolReturnRow> symbolReturnTable(const SlotsExpectedReturn& expected) {
    std::vector<SymbolReturnRow> rows;
    for (int s = kSymbolWild; s <= kSymbolRegularLast; ++s) {
        SymbolReturnRow row;
        row.symbolType = s;
        for (int i = 0; i < 4; ++i) {
            int n = 5 - i;
            row.probability[i] = expected.probability(s, n);
            row.ret[i] = row.probability[i] * static_cast<double>(expected.rewardOf(s, n)) / 100.0;
            row.total += row.ret[i];
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace slots::tools
