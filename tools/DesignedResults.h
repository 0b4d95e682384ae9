#pragma once
// Checks on designed results before they ship in the win-control lists: that win control,
// replaying one, shows the same win, and that its tall wilds are whole within the cells it
// lists (a result is cut from a spin's drawn cells, which may end in the middle of a tall wild
// above or below the window).

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "model/rules/Slots.h"

namespace slots::tools {

// What win control shows when it replays a designed result's "WinningReels" on the machine:
// each reel's first cells replaced, the window read as a spin reads it.
struct DesignedReplay {
    bool readable = false;   // every window cell comes from the design
    int winCount = 0;        // hundredths of the bet
    int scatterSymbols = 0;  // as the spin result reports them (0 when they win nothing)
    int bonusSymbols = 0;
};
DesignedReplay replayDesignedResult(Slots* slots, const engine::Array* winningReels);

// A copy of the design's reels in which a tall wild cut by the first or last listed cell is
// replaced, outside the window only, by a plain symbol of that reel's strip. Null (with a
// reason) when a cut wild reaches into the window or the reel has no plain symbol.
engine::Array* wholeDesignedReels(Slots* slots, const engine::Array* winningReels, std::string* why);

// True when every cell is a symbol type 1 to 13 or a lower wild cell following its head, and
// every tall wild's head is followed by all its lower cells.
bool designedReelsAreWhole(const Slots* slots, const engine::Array* winningReels);

}  // namespace slots::tools
