#pragma once
// Plain numbers shared by the machine model, its evaluation and the screens that show it.

// True symbol types. A strip cell may also carry a display type: 14 to 27 are the lower cells
// of a tall symbol (true type + 14), so display type % 14 is always the true type.
enum SymbolType {
    kSymbolNone = 0,     // never placed by the configuration
    kSymbolBonus = 1,    // three or more anywhere open the bonus game
    kSymbolScatter = 2,  // counted anywhere, awards free spins
    kSymbolDiamond = 3,  // counted anywhere, worth the current bet each
    kSymbolWild = 4,     // substitutes on pay lines; may be several cells tall
    kSymbolRegularFirst = 5,
    kSymbolRegularLast = 13,
};

// Cells of a tall symbol below its head carry this offset on their display type.
inline constexpr int kSymbolTallOffset = 14;
// Highest display type a strip may hold (the lower cell of a tall regular symbol).
inline constexpr int kSymbolDisplayTypeMax = 27;
// The display type of the lower cells of a tall wild.
inline constexpr int kSymbolWildTail = kSymbolWild + kSymbolTallOffset;

// How many like symbols a reward needs (for the scatter: how many scatters).
enum RewardType {
    kRewardType2 = 2,
    kRewardType3 = 3,
    kRewardType4 = 4,
    kRewardType5 = 5,
};

// What one entry of a spin result is.
enum BaseResultType {
    kBaseResultNone = 0,
    kBaseResultDiamond = 1,
    kBaseResultFiveOfKind = 2,
    kBaseResultSuperWin = 3,
    kBaseResultMegaWin = 4,
    kBaseResultBigWin = 5,
    kBaseResultScatter = 6,
    kBaseResultBonus = 7,
    kBaseResultPayLine = 8,
};

enum SpinResultType {
    kSpinResultWin = 1,   // the result holds at least one entry
    kSpinResultNone = 2,  // nothing to show
};

// Every machine has five reels.
inline constexpr int kReelCount = 5;
// Cells a reel reads from its strip on each spin (window plus the hidden cells around it).
inline constexpr int kReelSpinCells = 10;
