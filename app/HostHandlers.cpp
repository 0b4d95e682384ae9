/*
 * Connects the host shell's callbacks to the game by having each of four classes register the
 * handlers it answers with.
 */
#include "app/HostHandlers.h"

#include "config/VnLanguageHelper.h"
#include "model/data/AppInfo.h"
#include "store/IAPHelper.h"
#include "store/VnAdController.h"

namespace slots::app {

void installHostHandlers() {
    IAPHelper::installHostHandlers();
    AppInfo::installHostHandlers();
    vantorel::VnAdController::installHostHandlers();
    vantorel::VnLanguageHelper::registerHostCallbacks();
}

}  // namespace slots::app
