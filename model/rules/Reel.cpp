/*
 * Builds a circular strip of symbols, draws a run of cells from it and cuts the visible window out
 * of that run. Both ways of building end in tallyRows, which keeps the row tallies in step with
 * the strip. A spin fills spinSymbols_ with hidden cells first, then the rows, then more hidden
 * cells; applyDesignedResult may overwrite its front, so it has to run after the spin and before
 * the window is read. A window that cuts a tall wild is moved by getWildFixCount, and the tallies
 * of machine 1 count that same move.
 */
#include "model/rules/Reel.h"

#include <algorithm>

#include "config/CCRandomUtil.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/WinningControlHandler.h"

namespace {

// A "SymbolCount" entry larger than this is a broken file, not a strip: it is cut here so that
// a stray digit cannot exhaust memory.
constexpr int kMaxSymbolsPerEntry = 10000;

// The C++ remainder keeps the sign of i, so a negative one is lifted back into range: -2 on a
// strip of 30 gives 28. n must not be 0; the callers rule out an empty strip first.
int wrapIndex(long long i, long long n) {
    long long m = i % n;
    return static_cast<int>(m < 0 ? m + n : m);
}

}  // namespace

Reel::Reel(int index, int rowCount, engine::Dictionary* reelCfg)
    : index_(index), rowCount_(rowCount), symbolArray_(engine::Array::create()), spinSymbols_(engine::Array::create()) {
    engine::assignRetained(reelCfg_, reelCfg);
    symbolArray_->retain();
    spinSymbols_->retain();
}

Reel::~Reel() {
    engine::releaseAndClear(reelCfg_);
    engine::releaseAndClear(symbolArray_);
    engine::releaseAndClear(spinSymbols_);
}

// Without a current machine the reel gets 0 rows, and getSelectedSymbols then returns an empty
// array.
Reel* Reel::createWithIndex(int index) {
    Slots* machine = GameUser::currentUserSlots();
    int rows = machine ? machine->getReelSymbolsCount(index) : 0;
    engine::Dictionary* cfg =
        GameConfig::sharedGameConfig()->getReelCfg(GameUser::currentUserSlotsIndex(), index, kReelSpinEventNormal);
    return createWithConfig(index, rows, cfg);
}

Reel* Reel::createWithConfig(int index, int rowCount, engine::Dictionary* reelCfg) {
    auto* reel = new Reel(index, rowCount, reelCfg);
    reel->initReelSymbol();
    return engine::autoreleased(reel);
}

// Read from the player's current machine at each call, not stored in the reel, so even a reel made
// by createWithConfig changes its window offset when the current machine changes.
int Reel::getSymbolsCountUnderScreen() { return GameUser::currentUserSlotsIndex() == 1 ? 2 : 1; }

int Reel::getSymbolsCountAboveScreen() { return GameUser::currentUserSlotsIndex() == 1 ? 2 : 1; }

int Reel::getTotalSymbolsCount() const {
    return rowCount_ + getSymbolsCountAboveScreen() + getSymbolsCountUnderScreen();
}

int Reel::getSymbolCount(int type) const {
    int n = 0;
    for (engine::Ref* item : *symbolArray_)
        if (static_cast<Symbol*>(item)->getTrueSymbolType() == type) ++n;
    return n;
}

int Reel::getTally(int row, int type) const {
    if (row < 0 || row >= 4 || type < 0 || type >= kSymbolTallOffset) return 0;
    return symbolTally_[row][type];
}

void Reel::setStrip(engine::Array* strip) { engine::assignRetained(symbolArray_, strip); }

// A fixed strip keeps its order and gets no tall-symbol expansion, so it must list the cells of a
// tall symbol itself. Entries outside the display types are dropped, which shortens the strip; if
// none remain it stays empty and "SymbolCount" is not consulted.
engine::Array* Reel::initReelSymbol() {
    if (auto* fixed = arrayAtPath(reelCfg_, "SymbolArray", nullptr); fixed && !fixed->empty()) {
        auto* strip = engine::Array::createWithCapacity(fixed->count());
        for (engine::Ref* item : *fixed) {
            int type = configvalue::toInt(item, 0);
            if (type >= 1 && type <= kSymbolDisplayTypeMax) strip->addObject(Symbol::createWithType(type));
        }
        setStrip(strip);
        tallyRows();
        return stripAsText();
    }
    return initConfiguredReel(dictionaryAtPath(reelCfg_, "SymbolCount", nullptr));
}

engine::Array* Reel::updateReelSymbol(engine::Dictionary* symbolCount) { return initConfiguredReel(symbolCount); }

engine::Array* Reel::initConfiguredReel(engine::Dictionary* symbolCount) {
    auto* specials = engine::Array::create();
    auto* ordinary = engine::Array::create();
    if (symbolCount) {
        for (const auto& entry : *symbolCount) {
            int type = configvalue::toInt(engine::String::create(entry.key.text()), 0);
            // A zero or negative count adds nothing, since the loop below does not run.
            int count = std::min(configvalue::toInt(entry.value, 0), kMaxSymbolsPerEntry);
            if (type < 1 || type > kSymbolDisplayTypeMax) continue;
            int trueType = Symbol::trueTypeOf(type);
            bool special = trueType == kSymbolBonus || trueType == kSymbolScatter || trueType == kSymbolWild;
            for (int i = 0; i < count; ++i) (special ? specials : ordinary)->addObject(Symbol::createWithType(type));
        }
    }
    engine::Array* strip = shuffleArray_Fisher_Yates(ordinary);
    engine::Array* shuffledSpecials = shuffleArray_Fisher_Yates(specials);
    int r = static_cast<int>(strip->count());
    int s = static_cast<int>(shuffledSpecials->count());
    if (s > 0) {
        // Spread the specials so that two of them rarely share a window.
        int high = (r + s) / s;
        // With 27 ordinary symbols, 3 specials and 3 rows, high is 10 and low is 3, so each step
        // is drawn between 3 and 10 cells. The min keeps low from passing high when specials are
        // crowded: 4 and 4 give high 2 and low 2.
        int low = std::min(high, rowCount_);
        std::size_t position = 0;
        for (engine::Ref* item : *shuffledSpecials) {
            // The position accumulates, so each step is measured from the previous special. The
            // max stops a negative step from wrapping to a huge unsigned value.
            position += static_cast<std::size_t>(std::max(0, CCRandomUtil::randomRangeInt(low, high)));
            strip->insertObject(Symbol::createWithType(static_cast<Symbol*>(item)->getShowSymbolType()), position);
        }
    }
    setStrip(strip);
    // Expansion waits until the specials are in place, as a later insertion could split a tall
    // block; the tallies come last because they need the final cells.
    expandTallSymbols();
    tallyRows();
    return stripAsText();
}

void Reel::expandTallSymbols() {
    for (std::size_t i = 0; i < symbolArray_->count(); ++i) {
        auto* symbol = static_cast<Symbol*>(symbolArray_->objectAtIndex(i));
        int n = symbol->getSymbolSize();
        for (int k = 1; k < n; ++k)
            symbolArray_->insertObject(Symbol::createWithType(symbol->getTrueSymbolType() + kSymbolTallOffset), i + k);
        // Steps over the cells just inserted: a symbol of size 3 at index 4 fills 5 and 6, and the
        // loop goes on at 7.
        if (n > 1) i += static_cast<std::size_t>(n - 1);
    }
}

void Reel::tallyRows() {
    for (auto& row : symbolTally_) std::fill(std::begin(row), std::end(row), 0);
    int machine = GameUser::currentUserSlotsIndex();
    const auto& cells = symbolArray_->data();
    int n = static_cast<int>(cells.size());
    if (machine == 0) {
        // Over all starts each strip cell lands once on every row, so a row's tally is simply the
        // count of the type in the strip.
        int rows = std::min(rowCount_, 4);
        for (engine::Ref* item : cells) {
            int t = static_cast<Symbol*>(item)->getTrueSymbolType();
            for (int row = 0; row < rows; ++row) ++symbolTally_[row][t];
        }
    } else if (machine == 1 && n > 0) {
        // Tries each strip position as the first row of a four-row window and counts the cells
        // after the tall-wild shift. On other machines the tallies stay 0.
        auto* window = engine::Array::createWithCapacity(4);
        for (int i = 0; i < n; ++i) {
            window->removeAllObjects();
            for (int r = 0; r < 4; ++r) window->addObject(cells[static_cast<std::size_t>(wrapIndex(i + r, n))]);
            int f = getWildFixCount(window);
            for (int r = 0; r < 4; ++r) {
                // A positive shift moves the window back along the strip, as in
                // getSelectedSymbols; near the start the index turns negative and wrapIndex brings
                // it round.
                auto* symbol = static_cast<Symbol*>(cells[static_cast<std::size_t>(wrapIndex(i - f + r, n))]);
                ++symbolTally_[r][symbol->getTrueSymbolType()];
            }
        }
    }
}

engine::Array* Reel::stripAsText() const {
    auto* out = engine::Array::createWithCapacity(symbolArray_->count());
    for (engine::Ref* item : *symbolArray_)
        out->addObject(engine::String::createWithFormat("%d", static_cast<Symbol*>(item)->getShowSymbolType()));
    return out;
}

// Leaves spinIndex_ and spinSymbols_ untouched, so the opening picture does not count as a spin.
engine::Array* Reel::getInitSymbols() const {
    auto* out = engine::Array::create();
    int n = getSymbolCount();
    if (n == 0) return out;
    int start = CCRandomUtil::randomInt(n - 1);
    int total = getTotalSymbolsCount();
    for (int i = 0; i < total; ++i) out->addObject(symbolArray_->objectAtIndex(static_cast<std::size_t>(wrapIndex(start + i, n))));
    return out;
}

void Reel::spin() {
    int n = getSymbolCount();
    if (n == 0) {
        spinIndex_ = 0;
        spinSymbols_->removeAllObjects();
        return;
    }
    spin(CCRandomUtil::randomInt(n - 1));
}

void Reel::spin(int start) {
    spinSymbols_->removeAllObjects();
    int n = getSymbolCount();
    if (n == 0) {
        spinIndex_ = 0;
        return;
    }
    spinIndex_ = wrapIndex(start, n);
    const auto& cells = symbolArray_->data();
    for (int i = 0; i < kReelSpinCells; ++i) spinSymbols_->addObject(cells[static_cast<std::size_t>(wrapIndex(spinIndex_ + i, n))]);
}

void Reel::applyDesignedResult() {
    WinningControlHandler* control = WinningControlHandler::getInstance();
    engine::Array* designed = control ? control->getAFormattedArray() : nullptr;
    auto* entry = designed ? dynamic_cast<engine::Array*>(designed->objectAtIndex(static_cast<std::size_t>(index_))) : nullptr;
    if (!entry) return;
    std::size_t limit = std::min({entry->count(), spinSymbols_->count(), static_cast<std::size_t>(kReelSpinCells)});
    // Cell 0 of the design is a hidden one: with one hidden cell under the screen, the window
    // starts at design cell 1. Only the drawn cells change, so the strip and its tallies stay as
    // built.
    for (std::size_t i = 0; i < limit; ++i)
        spinSymbols_->replaceObjectAtIndex(i, Symbol::createWithType(configvalue::toInt(entry->objectAtIndex(i), 0)));
}

engine::Array* Reel::getSelectedSymbols(bool all, bool fixWild) {
    auto* out = engine::Array::createWithCapacity(static_cast<std::size_t>(std::max(rowCount_, 0)) + 4);
    int under = getSymbolsCountUnderScreen();
    int total = getTotalSymbolsCount();
    if (rowCount_ <= 0 || getSymbolCount() < total || static_cast<int>(spinSymbols_->count()) < total) return out;
    const auto& cells = spinSymbols_->data();
    int first = under;
    int count = rowCount_;
    if (all) {
        first = 0;
        count = total;
    } else if (fixWild) {
        // Keep the shifted window inside the drawn cells.
        int f = getWildFixCount();
        int cellCount = static_cast<int>(cells.size());
        // With 2 hidden cells, 4 rows and 10 drawn cells the shift is held between -4 and 2, so
        // the window starts between cells 6 and 0. The length check above keeps the lower bound
        // from exceeding the upper.
        f = std::clamp(f, under + rowCount_ - cellCount, under);
        first = under - f;
    }
    for (int i = first; i < first + count; ++i) out->addObject(cells[static_cast<std::size_t>(i)]);
    return out;
}

// Tells how far to move the window so that a cut tall wild shows whole: positive moves it back,
// negative forward. The display type marks the wild's first cell, while the true type also matches
// its other cells. With size 3, one wild cell left at the start gives 2 and two give 1; one at the
// end gives -2 and two give -1. A wild already whole at either end gives 0, and a cut at the start
// is handled before one at the end.
int Reel::getWildFixCount(const engine::Array* window) {
    if (!window || window->empty()) return 0;
    Slots* machine = GameUser::currentUserSlots();
    int w = machine ? machine->getSymbolWildSize() : 1;
    const auto& cells = window->data();
    int size = static_cast<int>(cells.size());
    auto at = [&](int i) { return static_cast<Symbol*>(cells[static_cast<std::size_t>(i)]); };
    if (at(0)->getShowSymbolType() == kSymbolWild) return 0;
    if (size - w >= 0 && size - w < size && at(size - w)->getShowSymbolType() == kSymbolWild) return 0;
    if (at(0)->getTrueSymbolType() == kSymbolWild) {
        int k = 1;
        if (size > 1 && at(1)->getTrueSymbolType() == kSymbolWild) k = 2;
        return w - k;
    }
    if (at(size - 1)->getTrueSymbolType() == kSymbolWild) {
        int k = 1;
        if (size > 1 && at(size - 2)->getTrueSymbolType() == kSymbolWild) k = 2;
        return k - w;
    }
    return 0;
}

int Reel::getWildFixCount() const {
    int under = getSymbolsCountUnderScreen();
    if (rowCount_ <= 0 || static_cast<int>(spinSymbols_->count()) < under + rowCount_) return 0;
    auto* window = engine::Array::createWithCapacity(static_cast<std::size_t>(rowCount_));
    for (int i = under; i < under + rowCount_; ++i) window->addObject(spinSymbols_->objectAtIndex(static_cast<std::size_t>(i)));
    return getWildFixCount(window);
}

// Shifts the cells under a fixed window offset instead of moving the offset. With 2 hidden cells,
// a shift of 2 puts two regular symbols in front and the old cell 0 becomes the first row; a shift
// of -2 drops two cells, leaving 8 of 10.
int Reel::fixWild() {
    int f = getWildFixCount();
    if (f > 0) {
        for (int i = 0; i < f; ++i) spinSymbols_->insertObject(Symbol::createWithType(kSymbolRegularFirst), 0);
    } else if (f < 0) {
        for (int i = 0; i < -f && !spinSymbols_->empty(); ++i) spinSymbols_->removeObjectAtIndex(0);
    }
    return f;
}
