#pragma once
// Drops the save data, every model singleton (machines, bets, win control, bonus games, the
// wheel), the configuration store and, with them, every other shared instance and engine cache
// (the world reset of engine/core/WorldReset.h), so the next use loads everything again. For
// tools that switch save folders or configurations within one process, and for tests.

void releaseModelSingletons();
