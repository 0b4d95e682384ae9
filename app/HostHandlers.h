#pragma once
// The game's answers to the host shell's callbacks: the store's billing and price answers and
// its record decoding, the app records' rating answers, the ad control's banner events and the
// language question. Every launch installs them before anything uses the save data, so a
// purchase the host reports, even one left over from an earlier run, is credited.

namespace slots::app {

// Safe to call more than once (each layer's handlers are simply set again).
void installHostHandlers();

}  // namespace slots::app
