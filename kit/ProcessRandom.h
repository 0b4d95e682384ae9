#pragma once
// The one process-wide random generator: the C library's 48-bit lrand48 family. Two sources draw
// from it (the model's CCRandomUtil and the kit's VnRandomHelper). The first draw of either seeds
// it once for both with 48 bits of the system's entropy, so no one who knows or sets the clock
// can foresee a draw. Tests and designer tools seed it explicitly, which marks both sources as
// seeded so that a seeded run repeats.

namespace vantorel {

enum class RandomSource { Model, Kit };

// Seeds from the system's entropy unless the generator has been seeded.
void ensureRandomSeeded(RandomSource source);
// Seeds the generator and marks both sources as seeded. A seed of 32 bits is srand48's seed; a
// larger one is the generator's whole 48-bit state (its low 48 bits), as the entropy seeding
// reports it, so a reported seed repeats its run.
void seedProcessRandom(long long seed);
// Seeds from 48 bits of the system's entropy, marks both sources as seeded, and returns the seed
// (always 2^32 or more, so that seedProcessRandom takes it as the whole state).
long long seedProcessRandomFromEntropy();
// Next 31-bit non-negative output (no seeding check; callers call ensureRandomSeeded first).
long nextProcessRandom();

}  // namespace vantorel
