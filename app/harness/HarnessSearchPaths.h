#pragma once
// Search paths for the generated resources at the current resolution, for harness scenes that
// run without the game's launch: the resolution's own folder, "Sound", "Particle", "UI", then the
// drawn folders it falls back to.

namespace slots::harness {

void layHarnessSearchPaths();

}  // namespace slots::harness
