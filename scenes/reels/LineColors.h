#pragma once
// The look of the pay lines: the colour of each line (index 0 to 49), for its drawn line and the
// frames around its cells, and whether they are outlined.

#include "engine/render/Color.h"

namespace reels {

inline constexpr int kLineColorCount = 50;

// The line's colour; an index outside the table wraps into it.
[[nodiscard]] engine::Color3B lineColor(int lineIndex);
// The same packed as SymbolBorderNode takes it: red in the low byte, then green, then blue.
[[nodiscard]] int lineColorValue(int lineIndex);

// Whether lines and frames get their black outline: not on the small Android screens (480 x 800
// and 480 x 854).
[[nodiscard]] bool drawsOutlines();

}  // namespace reels
