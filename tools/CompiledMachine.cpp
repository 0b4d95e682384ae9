/*
 * Reads a live machine once into plain tables, then answers questions about stop combinations from
 * those tables alone. Compilation goes in a fixed order: the windows give the row counts, the rows
 * place the pay lines, and the lines turn each window into masks and packed counts. The pay list
 * and the free spin table are added at the end. Evaluation picks one cell per reel and combines
 * them, either for the totals of a spin or for the list of paying lines.
 */
#include "tools/CompiledMachine.h"

#include <algorithm>
#include <bit>

#include "engine/core/AutoreleasePool.h"
#include "model/data/GameUser.h"
#include "tools/WinStats.h"

namespace slots::tools {

namespace {

// The machine whose slotsID is 1 reads its windows with the tall-wild fix.
constexpr int kTallWildMachine = 1;

// The remainder keeps the sign of the stop in C++, so negatives are shifted up: with length 10,
// stop -1 becomes 9 and 12 becomes 2.
int wrapStop(int stop, int length) {
    if (length <= 0) return 0;
    int m = stop % length;
    return m < 0 ? m + length : m;
}

}  // namespace

std::unique_ptr<CompiledMachine> CompiledMachine::compile(Slots* slots, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<CompiledMachine>();
    };
    if (!slots || GameUser::currentUserSlots() != slots) return fail("the machine is not the player's current machine");
    if (slots->getLinesCount() > kMaxCompiledLines)
        return fail("the machine plays " + std::to_string(slots->getLinesCount()) + " lines; the fast engines take at most " +
                    std::to_string(kMaxCompiledLines));

    std::unique_ptr<CompiledMachine> m(new CompiledMachine);
    m->machineIndex_ = slots->getMachineIndex();
    m->slotsID_ = slots->getSlotsID();
    m->lineCount_ = slots->getLinesCount();
    const bool fixWild = m->slotsID_ == kTallWildMachine;

    // The windows, read through the machine's own reels.
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots->getReel(k);
        int length = reel ? reel->getSymbolCount() : 0;
        // Stays -1 until a first window has been seen, and is raised to 0 below for a reel that
        // shows none.
        int rows = -1;
        if (reel) {
            for (engine::Ref* item : *reel->getSymbolArray())
                m->strips_[k].push_back(static_cast<Symbol*>(item)->getShowSymbolType());
            const bool intervention = reel->getIntervention();
            const int lastStop = reel->getSpinIndex();
            const bool hadCells = !reel->getSpinSymbols()->empty();
            reel->setIntervention(false);
            for (int stop = 0; stop < length; ++stop) {
                // The scope closes after each stop, so the window is copied out as bytes inside
                // it.
                engine::AutoreleaseScope scope;
                reel->spin(stop);
                engine::Array* window = reel->getSelectedSymbols(false, fixWild);
                if (rows < 0) rows = static_cast<int>(window->count());
                // The windows lie end to end in one array and are found by stop times rows, so the
                // size must not vary: with 3 rows, stop 4 starts at byte 12.
                if (static_cast<int>(window->count()) != rows)
                    return fail("reel " + std::to_string(k) + " shows windows of different sizes");
                for (engine::Ref* cell : *window)
                    m->windows_[k].push_back(static_cast<std::uint8_t>(static_cast<Symbol*>(cell)->getTrueSymbolType()));
            }
            // Goes back to the earlier stop only if the reel was showing one, and before the
            // intervention setting is put back.
            if (hadCells) reel->spin(lastStop);
            reel->setIntervention(intervention);
        }
        // An empty strip still gives one stop, showing nothing.
        if (length == 0) length = 1;
        m->rows_[k] = std::max(rows, 0);
        if (m->rows_[k] == 0) {
            m->linesPay_ = false;
            m->windows_[k].clear();
        }
        // New cells match no line and count no symbols. Having at least one keeps the product of
        // lengths above zero and gives evaluate() a stop to read.
        m->cells_[k].resize(static_cast<std::size_t>(length));
    }

    // Line rows and, per reel and row, the lines that read it.
    LineMask rowLines[kReelCount][16] = {};
    m->lineRows_.assign(static_cast<std::size_t>(m->lineCount_), {-1, -1, -1, -1, -1});
    for (int line = 0; line < m->lineCount_ && m->linesPay_; ++line) {
        Lines* definition = slots->getLineWithIndex(line);
        std::array<int, kReelCount> rows{};
        bool valid = definition != nullptr;
        for (int k = 0; k < kReelCount && valid; ++k) {
            rows[k] = definition->getPositionInReel(k, m->rows_[k]);
            // 16 is the number of rows rowLines has room for.
            valid = rows[k] >= 0 && rows[k] < 16;
        }
        if (!valid) continue;  // a line that cannot be read never pays
        m->lineRows_[static_cast<std::size_t>(line)] = rows;
        for (int k = 0; k < kReelCount; ++k) rowLines[k][rows[k]] |= LineMask{1} << line;
    }

    for (int k = 0; k < kReelCount; ++k) {
        const int rows = m->rows_[k];
        for (std::size_t stop = 0; stop < m->cells_[k].size() && rows > 0; ++stop) {
            StopCell& c = m->cells_[k][stop];
            const std::uint8_t* window = m->windows_[k].data() + stop * static_cast<std::size_t>(rows);
            for (int r = 0; r < rows; ++r) {
                const int t = window[r];
                // Each count has its own 8 bits, so cells can be summed over the reels in one
                // addition. Two scatters and one diamond give 2*256 + 65536 = 66048.
                if (t == kSymbolBonus) c.specials += 1u << kBonusShift;
                if (t == kSymbolScatter) c.specials += 1u << kScatterShift;
                if (t == kSymbolDiamond) c.specials += 1u << kDiamondShift;
                const LineMask lines = r < 16 ? rowLines[k][r] : 0;
                // Special symbols are counted before this point, so they count even in rows that
                // no line reads.
                if (!lines) continue;
                if (t == kSymbolWild) {
                    // A wild fits every symbol's run as well as the run of wilds, so its lines go
                    // into all slots.
                    for (LineMask& mask : c.match) mask |= lines;
                } else if (int j = maskIndexOf(t); j >= 1) {
                    c.match[j] |= lines;
                    // A symbol in several rows is listed once; evaluateLines() adds up pays per
                    // listed slot and would otherwise pay it twice.
                    if (std::find(c.present, c.present + c.presentCount, j) == c.present + c.presentCount)
                        c.present[c.presentCount++] = static_cast<std::uint8_t>(j);
                }
            }
        }
    }

    // The pay list, and what each regular symbol pays for runs it leads.
    if (engine::Array* list = slots->getPayList())
        for (engine::Ref* item : *list) {
            auto* reward = static_cast<Reward*>(item);
            m->payList_.push_back({reward->getSymbol()->getTrueSymbolType(), reward->getRewardType(), reward->getRewardCount()});
        }
    for (int j = 1; j < kMaskSymbols; ++j) {
        int best[6] = {};
        int bestNeed[6] = {};
        for (int n = 2; n <= 5; ++n)
            for (const PayStep& step : m->payList_)
                if (step.symbolType == typeOfMask(j) && step.need <= n) {
                    // The first entry that fits is taken, because the pay list is tried in order.
                    best[n] = step.pay;
                    bestNeed[n] = step.need;
                    break;
                }
        // Pays of 5, 20 and 100 for three, four and five give steps 0, 5, 15, 80. A run of four
        // also counts as a run of two and three, so it collects 0 + 5 + 15 = 20.
        for (int n = 2; n <= 5; ++n) m->symbolPays_[j].delta[n] = best[n] - best[n - 1];
        // False when a run of five is paid by an entry that needs fewer symbols.
        m->symbolPays_[j].fiveNeedsFive = bestNeed[5] == 5;
    }

    // Free spins by scatter count: the richest reward whose count the window reaches.
    int maxScatters = 0;
    for (int k = 0; k < kReelCount; ++k) maxScatters += m->rows_[k];
    // One entry for each possible count from 0 up: five reels of three rows give 16.
    m->freeSpins_.assign(static_cast<std::size_t>(maxScatters) + 1, 0);
    for (int count = 0; count <= maxScatters; ++count)
        for (int n = 5; n >= 2; --n) {
            Reward* reward = n <= count ? slots->getReward(kSymbolScatter, n) : nullptr;
            // A missing or empty reward falls through to the next smaller count; with none left,
            // the entry stays 0.
            if (!reward || reward->getRewardCount() <= 0) continue;
            m->freeSpins_[static_cast<std::size_t>(count)] = reward->getRewardCount();
            break;
        }
    return m;
}

std::uint64_t CompiledMachine::combinations() const {
    std::uint64_t total = 1;
    // Five reels of 30 stops give 24,300,000.
    for (const auto& reel : cells_) total *= reel.size();
    return total;
}

SpinOutcome CompiledMachine::evaluate(const int stops[kReelCount]) const {
    const StopCell* c[kReelCount];
    std::uint32_t specials = 0;
    for (int k = 0; k < kReelCount; ++k) {
        c[k] = &cells_[k][static_cast<std::size_t>(wrapStop(stops[k], reelLength(k)))];
        specials += c[k]->specials;
    }
    LineOutcome lines = evaluateLines(c);
    SpinOutcome out;
    out.winCount = lines.winCount;
    // The flag survives only if tierOf() settles on the five-of-a-kind tier for this win.
    out.fiveOfKind = tierOf(lines.winCount, lines.fiveOfKind) == kTierFiveOfKind;
    out.diamonds = diamondCountOf(specials);
    out.bonusSymbols = bonusCountOf(specials);
    out.scatterSymbols = scatterCountOf(specials);
    out.freeSpins = freeSpinsFor(out.scatterSymbols);
    out.bonusGame = bonusFor(out.bonusSymbols);
    return out;
}

std::vector<LineWin> CompiledMachine::lineWins(const int stops[kReelCount]) const {
    const StopCell* c[kReelCount];
    for (int k = 0; k < kReelCount; ++k) c[k] = &cells_[k][static_cast<std::size_t>(wrapStop(stops[k], reelLength(k)))];
    std::vector<LineWin> wins;
    // All lines go through the pay list here, wild-led or not, because the faster sums do not tell
    // which line paid. Mask bits beyond the line count are never set in a cell.
    evaluateGeneral(c, ~LineMask{0}, [&](const PayStep& step, LineMask lines) {
        for (; lines; lines &= lines - 1) wins.push_back({std::countr_zero(lines), step.symbolType, step.need, step.pay});
    });
    // Wins arrive grouped by pay entry. A line is paid at most once, so there are no ties.
    std::sort(wins.begin(), wins.end(), [](const LineWin& a, const LineWin& b) { return a.line < b.line; });
    return wins;
}

int CompiledMachine::payStepOfLine(const int types[kReelCount]) const {
    int wilds = 0;
    while (wilds < kReelCount && types[wilds] == kSymbolWild) ++wilds;
    // A line of wilds alone takes the head of the list, whatever symbol that entry names.
    if (wilds == kReelCount) return payList_.empty() ? -1 : 0;
    const int first = types[wilds];
    int run = wilds;
    while (run < kReelCount && (types[run] == first || types[run] == kSymbolWild)) ++run;
    for (std::size_t i = 0; i < payList_.size(); ++i) {
        const PayStep& step = payList_[i];
        // For wild, wild, 7, 7, 9 there are 2 leading wilds and a run of 4. An entry for 7 needing
        // 3 or 4 fits, but one needing 2 does not, as those two cells are wilds alone; only a wild
        // entry can pay them.
        if ((step.symbolType == kSymbolWild && step.need <= wilds) ||
            (step.symbolType == first && step.need <= run && step.need > wilds))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace slots::tools
