#include "model/data/ModelReset.h"

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/AutoreleasePool.h"
#include "model/data/DataSource.h"
#include "model/rules/Bet.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/SlotsHandler.h"
#include "model/rules/TurnTable.h"
#include "model/rules/WinningControlHandler.h"

void releaseModelSingletons() {
    DataSource::purgeSharedDataSource();
    WinningControlHandler::releaseInstance();
    SlotsHandler::purgeSharedSlotsHandler();
    BetHandler::releaseInstance();
    BonusHandler::releaseInstance();
    TurnTable::releaseInstance();
    GameConfig::purgeSharedGameConfig();
    AppSetting::setCurrentAppSetting(nullptr);
    engine::AutoreleasePool::drainMain();
}
