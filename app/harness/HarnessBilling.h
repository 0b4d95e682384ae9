#pragma once
// The platform's billing simulator as harness scripts reach it: a script that wants to see a
// purchase fail asks for it here, and the platform that simulates billing (the desktop host)
// installs the handler. Without one (a real billing service) nothing can be chosen.

#include <functional>

namespace slots::harness {

enum class HarnessPurchaseOutcome { Complete, Fail, Cancel };

// Installs (or, with an empty function, removes) the platform's handler; it answers whether the
// next purchase will end that way.
void setPurchaseOutcomeHandler(std::function<bool(HarnessPurchaseOutcome)> handler);
// Makes the next purchase end that way; false when the platform cannot simulate it.
bool chooseNextPurchaseOutcome(HarnessPurchaseOutcome outcome);

}  // namespace slots::harness
