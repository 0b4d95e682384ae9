/*
 * Holds one handler for the whole process in a function-local static, made on first use; with none
 * installed, choosing an outcome answers false.
 */
#include "app/harness/HarnessBilling.h"

#include <utility>

namespace slots::harness {

namespace {
std::function<bool(HarnessPurchaseOutcome)>& handler() {
    static std::function<bool(HarnessPurchaseOutcome)> installed;
    return installed;
}
}  // namespace

void setPurchaseOutcomeHandler(std::function<bool(HarnessPurchaseOutcome)> next) { handler() = std::move(next); }

bool chooseNextPurchaseOutcome(HarnessPurchaseOutcome outcome) { return handler() && handler()(outcome); }

}  // namespace slots::harness
