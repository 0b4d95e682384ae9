#include "cli/slots-sim/SimSetup.h"

#include "BuildSettings.h"
#include "config/GameConfig.h"
#include "engine/core/FileUtils.h"
#include "model/data/AppInfo.h"
#include "model/data/ModelReset.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"

namespace slots::sim {

bool prepareSimulation(const SimPaths& paths, std::string* error) {
    auto* files = engine::FileUtils::getInstance();
    if (paths.dataDir.empty() || !engine::FileUtils::createDirectory(paths.dataDir)) {
        if (error) *error = "cannot create the data folder '" + paths.dataDir + "'";
        return false;
    }
    std::string dataDir = paths.dataDir;
    if (dataDir.back() != '/') dataDir += '/';
    files->setWritablePath(dataDir);
    files->setResourceRoots({buildsettings::kResourceDir, paths.contentDir.empty() ? buildsettings::kContentDir : paths.contentDir});
    files->setSearchPaths({"EncryptConfig"});
    IAPHelper::installHostHandlers();
    AppInfo::installHostHandlers();
    GameConfig::sharedGameConfig()->decryptGameCfg();
    return true;
}

void releaseSimulation() {
    IAPHelper::purgeSharedIAPHelper();
    IAPConfig::purgeSharedIAPConfig();
    releaseModelSingletons();
}

}  // namespace slots::sim
