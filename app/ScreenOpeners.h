#pragma once
// The hooks through which lower screens open the ones above them, installed by every launch:
// the game scene's reel editor (the designer screens). The lobby opener comes with the lobby;
// until then whoever runs the game scene installs its own.

namespace slots::app {

// Safe to call more than once.
void installScreenOpeners();

}  // namespace slots::app
