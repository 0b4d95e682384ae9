#pragma once
// The hooks through which lower screens open the ones above them, installed by every launch:
// the lobby's machine scenes, the game scene's way back to the lobby, editor mode's reel editor,
// money-run test and event editor, and the profile reader of every level bar. Harnesses that run
// a screen on its own may replace one with their own.

namespace slots::app {

// Safe to call more than once.
void installScreenOpeners();

}  // namespace slots::app
