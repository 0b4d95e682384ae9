/*
 * Asks the shared helper on each call, so unnamed readings follow a new fit.
 */
#include "config/VnResTable.h"

#include "config/VnResolutionHelper.h"

namespace vantorel {

VnResolutionType currentResolutionTypeForValues() {
    return VnResolutionHelper::sharedResolutionHelper()->getResolutionType();
}

}  // namespace vantorel
