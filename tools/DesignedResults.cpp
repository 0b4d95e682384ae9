/*
 * Reads the reel columns of a stored result as lists of symbol types and uses them in three ways:
 * scoring the visible window on the machine, testing the lists for broken tall wilds, and copying
 * them with cut wilds replaced. Replay and repair both locate the window through windowStart, so
 * they agree on which cells are visible; the test covers the whole lists and ignores the window.
 * Replay drives the machine it is given, setting its spin symbols and two flags, while repair
 * leaves the design untouched and builds new arrays.
 */
#include "tools/DesignedResults.h"

#include <algorithm>
#include <vector>

#include "config/ConfigUtil.h"
#include "engine/core/Value.h"

namespace slots::tools {

namespace {

constexpr int kTallWildMachine = 1;

// A null design, or an entry that is not an array, gives an empty list, which
// designedReelsAreWhole refuses and the length check in windowStart turns down.
std::vector<int> cellsOf(const engine::Array* reels, int k) {
    std::vector<int> cells;
    auto* column = reels ? dynamic_cast<engine::Array*>(reels->objectAtIndex(static_cast<std::size_t>(k))) : nullptr;
    if (column)
        for (engine::Ref* item : *column) cells.push_back(configvalue::toInt(item, 0));
    return cells;
}

// The window's first cell within the listed cells, as the reel reads it (with the tall-wild
// fix on machine 1); -1 when it would reach past them.
int windowStart(const Slots* slots, const Reel* reel, const std::vector<int>& cells) {
    const int under = Reel::getSymbolsCountUnderScreen();
    const int rows = reel->getRowCount();
    // Must come before the loop below, which reads cells under to under + rows - 1 without a
    // check.
    if (static_cast<int>(cells.size()) < under + rows) return -1;
    int start = under;
    if (slots->getSlotsID() == kTallWildMachine) {
        auto* window = engine::Array::create();
        for (int i = under; i < under + rows; ++i) window->addObject(Symbol::createWithType(cells[static_cast<std::size_t>(i)]));
        // A positive fix moves the window towards cell 0: with under = 3, a fix of 1 starts it at
        // cell 2. The upper bound keeps the start from going below 0, the lower one keeps the
        // window's end within kReelSpinCells. The bounds are in order only while rows does not
        // exceed kReelSpinCells.
        const int f = std::clamp(Reel::getWildFixCount(window), under + rows - kReelSpinCells, under);
        start = under - f;
    }
    // The clamp knows kReelSpinCells but not this list's length, so a shorter list can still fail
    // here after a negative fix.
    return start >= 0 && start + rows <= static_cast<int>(cells.size()) ? start : -1;
}

}  // namespace

DesignedReplay replayDesignedResult(Slots* slots, const engine::Array* winningReels) {
    DesignedReplay replay;
    auto* windows = engine::Dictionary::create();
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots->getReel(k);
        const std::vector<int> cells = cellsOf(winningReels, k);
        const int start = reel ? windowStart(slots, reel, cells) : -1;
        // Leaves before the machine is changed; readable stays false and the counts stay 0.
        if (start < 0) return replay;
        auto* window = engine::Array::create();
        for (int i = start; i < start + reel->getRowCount(); ++i)
            window->addObject(Symbol::createWithType(cells[static_cast<std::size_t>(i)]));
        windows->setObject(window, k);
    }
    // Both flags are held on for the one spinDone call and then given back their earlier values.
    // The symbols set on the machine are not put back.
    const bool skipSpecial = slots->getSkipSpecialChecks(), skipDiamond = slots->getSkipDiamondExp();
    slots->setSkipSpecialChecks(true);
    slots->setSkipDiamondExp(true);
    slots->setSpinSymbolDic(windows);
    SpinResult* result = slots->spinDone(slots->getLinesCount());
    slots->setSkipSpecialChecks(skipSpecial);
    slots->setSkipDiamondExp(skipDiamond);
    replay.readable = true;
    replay.winCount = result->getWinCount();
    replay.scatterSymbols = result->getScatterSymbolCount();
    replay.bonusSymbols = result->getBonusSymbolCount();
    return replay;
}

bool designedReelsAreWhole(const Slots* slots, const engine::Array* winningReels) {
    const int w = std::max(1, slots->getSymbolWildSize());
    for (int k = 0; k < kReelCount; ++k) {
        const std::vector<int> cells = cellsOf(winningReels, k);
        if (cells.empty()) return false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int t = cells[i];
            if (t == kSymbolWildTail) {
                // The lower cells follow their head: up to w - 1 of them.
                std::size_t head = i;
                while (head > 0 && cells[head - 1] == kSymbolWildTail) --head;
                // Here head is the first lower cell of the run, so the wild must sit just before
                // it. With w = 3 and the wild at cell 4, cells 5 and 6 give 1 and 2 and pass; a
                // lower cell at 7 gives 3 and fails. A run that starts at cell 0 has no head and
                // fails too.
                if (w <= 1 || head == 0 || cells[head - 1] != kSymbolWild || i - head + 1 > static_cast<std::size_t>(w - 1))
                    return false;
                continue;
            }
            if (t < 1 || t > kSymbolRegularLast) return false;
            if (t == kSymbolWild && w > 1) {
                // Checked first so that the loop below cannot read past the end of the list.
                if (i + static_cast<std::size_t>(w) > cells.size()) return false;
                for (int j = 1; j < w; ++j)
                    if (cells[i + static_cast<std::size_t>(j)] != kSymbolWildTail) return false;
            }
        }
    }
    return true;
}

engine::Array* wholeDesignedReels(Slots* slots, const engine::Array* winningReels, std::string* why) {
    const int w = std::max(1, slots->getSymbolWildSize());
    auto* out = engine::Array::createWithCapacity(kReelCount);
    for (int k = 0; k < kReelCount; ++k) {
        Reel* reel = slots->getReel(k);
        std::vector<int> cells = cellsOf(winningReels, k);
        const int start = reel ? windowStart(slots, reel, cells) : -1;
        if (start < 0) {
            if (why) *why = "reel " + std::to_string(k) + ": the window is not within the listed cells";
            return nullptr;
        }
        const int end = start + reel->getRowCount();
        // The plainest symbol the strip holds.
        int plain = 0;
        // Counts down and stops at the first type found, so the highest-numbered regular type on
        // the strip is taken; 0 means there was none.
        for (int t = kSymbolRegularLast; t >= kSymbolRegularFirst && plain == 0; --t)
            if (reel->getSymbolCount(t) > 0) plain = t;
        // Cells are marked first and replaced later. With w = 3 and 10 cells, a head at 8 needs
        // cell 10, so 8 and 9 are marked; a head at 7 just fits.
        std::vector<bool> cut(cells.size(), false);
        // Lower cells at the top whose head lies above the listed cells.
        for (std::size_t i = 0; i < cells.size() && cells[i] == kSymbolWildTail; ++i) cut[i] = true;
        // A head at the bottom whose lower cells run past the listed cells.
        if (w > 1)
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == kSymbolWild && i + static_cast<std::size_t>(w) > cells.size())
                    for (std::size_t j = i; j < cells.size(); ++j) cut[j] = true;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cut[i]) continue;
            if (static_cast<int>(i) >= start && static_cast<int>(i) < end) {
                if (why) *why = "reel " + std::to_string(k) + ": a cut tall wild reaches into the window";
                return nullptr;
            }
            // Reached only for a cut cell, so a reel without a plain symbol still passes when
            // nothing on it needs replacing.
            if (plain == 0) {
                if (why) *why = "reel " + std::to_string(k) + " holds no plain symbol";
                return nullptr;
            }
            cells[i] = plain;
        }
        auto* column = engine::Array::createWithCapacity(cells.size());
        for (int t : cells) column->addObject(engine::String::createWithFormat("%d", t));
        out->addObject(column);
    }
    return out;
}

}  // namespace slots::tools
