#pragma once
// The one process-wide random generator: the C library's 48-bit lrand48 family. Two sources draw
// from it (the model's CCRandomUtil and the kit's VnRandomHelper); each seeds it from the wall
// clock on its own first draw. Tests and designer tools seed it explicitly, which marks both
// sources as seeded so that neither reseeds from the clock and a seeded run repeats.

namespace vantorel {

enum class RandomSource { Model, Kit };

// Seeds from the clock if this source has not been seeded yet.
void ensureRandomSeeded(RandomSource source);
// Seeds the generator and marks both sources as seeded.
void seedProcessRandom(long seed);
// Next 31-bit non-negative output (no seeding check; callers call ensureRandomSeeded first).
long nextProcessRandom();

}  // namespace vantorel
