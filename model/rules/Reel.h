#pragma once
// One of a machine's five reels: its circular strip, the cells the last spin read from it, and
// the window those cells give (the visible rows plus hidden cells above and under).

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/Symbol.h"

class Reel : public engine::Ref {
public:
    // Rows and settings from the player's current machine; the strip is built at once.
    static Reel* createWithIndex(int index);
    // A reel from given settings (tools and tests); the strip is built at once.
    static Reel* createWithConfig(int index, int rowCount, engine::Dictionary* reelCfg);
    ~Reel() override;

    [[nodiscard]] virtual int getSpinIndex() const { return spinIndex_; }
    [[nodiscard]] virtual engine::Array* getSymbolArray() const { return symbolArray_; }
    [[nodiscard]] virtual bool getIntervention() const { return intervention_; }
    virtual void setIntervention(bool intervention) { intervention_ = intervention; }

    [[nodiscard]] int getIndex() const { return index_; }
    [[nodiscard]] int getRowCount() const { return rowCount_; }
    [[nodiscard]] engine::Dictionary* getReelCfg() const { return reelCfg_; }
    [[nodiscard]] engine::Array* getSpinSymbols() const { return spinSymbols_; }

    // Builds the strip from the settings: the fixed "SymbolArray" when there is one, else the
    // "SymbolCount" table. Returns the strip as decimal display types.
    engine::Array* initReelSymbol();
    // Rebuilds the strip from a new "SymbolCount" table (the reel editor).
    engine::Array* updateReelSymbol(engine::Dictionary* symbolCount);
    // The cells first shown when the game scene opens: a random start and the following
    // rows + above + under cells, wrapping. Empty for an empty strip.
    [[nodiscard]] engine::Array* getInitSymbols() const;

    [[nodiscard]] int getSymbolCount() const { return static_cast<int>(symbolArray_->count()); }
    // Cells of the strip whose true type is `type`.
    [[nodiscard]] int getSymbolCount(int type) const;
    // Strip positions that put true type `type` on window row `row` (0 to 3).
    [[nodiscard]] int getTally(int row, int type) const;

    // Hidden cells under and above the window: 2 on machine 1, 1 elsewhere.
    [[nodiscard]] static int getSymbolsCountUnderScreen();
    [[nodiscard]] static int getSymbolsCountAboveScreen();
    [[nodiscard]] int getTotalSymbolsCount() const;

    // Draws a uniform start; an empty strip draws nothing and reads nothing.
    void spin();
    // Reads ten cells from `start` on, wrapping; the start wraps into the strip.
    void spin(int start);

    // The cells of the last spin: with `all` every drawn cell (hidden ones included), else the
    // window, shifted by the tall-wild fix when `fixWild`. Empty when the strip is too short.
    // Every read of one spin gives the same cells.
    engine::Array* getSelectedSymbols(bool all, bool fixWild);
    // Puts the armed designed result of win control in place of the first drawn cells. Done
    // once per spin, by the machine's draw: settling the spin arms the next design, and a read
    // after that must still give the cells the player saw.
    void applyDesignedResult();
    // The tall-wild shift of the current window, or of a given one.
    [[nodiscard]] int getWildFixCount() const;
    [[nodiscard]] static int getWildFixCount(const engine::Array* window);
    // Applies the shift to the drawn cells (the reels on screen); returns it.
    int fixWild();

private:
    Reel(int index, int rowCount, engine::Dictionary* reelCfg);
    engine::Array* initConfiguredReel(engine::Dictionary* symbolCount);
    void setStrip(engine::Array* strip);
    void expandTallSymbols();
    void tallyRows();
    [[nodiscard]] engine::Array* stripAsText() const;

    int index_;
    int rowCount_;
    engine::Dictionary* reelCfg_ = nullptr;  // retained
    engine::Array* symbolArray_;             // retained, the strip
    int spinIndex_ = 0;
    engine::Array* spinSymbols_;  // retained, the cells of the last spin
    bool intervention_ = false;
    int symbolTally_[4][kSymbolTallOffset] = {};
};
