#pragma once
// Particle files: property lists with the well-known particle-designer keys.

#include <string>
#include <vector>

#include "artgen/Params.h"

namespace artgen {

struct ParticleKey {
    const char* name;
    const char* fallback;  // value when the manifest gives none
    bool isString;
};
// Every key a particle file carries, in the order it is written.
const std::vector<ParticleKey>& particleKeys();

// The property list of a particle file: the defaults overridden by the manifest's values.
std::string particlePlist(const Params& values);

}  // namespace artgen
