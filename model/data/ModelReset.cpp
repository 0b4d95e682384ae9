/*
 * Hands the whole release to the engine's world reset.
 */
#include "model/data/ModelReset.h"

#include "engine/core/WorldReset.h"

void releaseModelSingletons() { engine::resetWorld(); }
