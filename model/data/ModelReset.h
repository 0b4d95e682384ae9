#pragma once
// Drops the save data and every model singleton (machines, bets, win control, bonus games, the
// wheel) and the configuration store, so the next use loads everything again. For tools that
// switch save folders or configurations within one process, and for tests.

void releaseModelSingletons();
