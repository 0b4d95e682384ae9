#pragma once
// The engine's few random picks (Array::randomObject) go through the process-wide 48-bit
// generator like every game draw. The kit installs its seeding source here so that a seeded run
// repeats; until then the C library's lrand48 is used as it stands.

namespace engine {

using RandomSource = long (*)();
void setRandomSource(RandomSource source);
// Next 31-bit non-negative output.
long nextRandom();

}  // namespace engine
