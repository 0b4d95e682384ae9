#include "cli/slots-sim/SimSetup.h"

#include "config/GameConfig.h"
#include "config/ShippedWorld.h"
#include "engine/core/FileUtils.h"
#include "model/data/AppInfo.h"
#include "model/data/ModelReset.h"
#include "store/IAPHelper.h"

namespace slots::sim {

bool prepareSimulation(const SimPaths& paths, std::string* error) {
    releaseModelSingletons();  // a command starts from a clean world, whatever ran before it
    auto* files = engine::FileUtils::getInstance();
    if (paths.dataDir.empty() || !engine::FileUtils::createDirectory(paths.dataDir)) {
        if (error) *error = "cannot create the data folder '" + paths.dataDir + "'";
        return false;
    }
    std::string dataDir = paths.dataDir;
    if (dataDir.back() != '/') dataDir += '/';
    files->setWritablePath(dataDir);
    // These commands save after every one of thousands of spins; flushing each save to the disk
    // would cost more than the spins.
    files->setDurableWrites(false);
    if (paths.contentDir.empty()) {
        useShippedResources();
    } else {
        // Edited lists are read as they are: the build's packed archive would win over them, so
        // it is kept off the search path.
        if (!engine::FileUtils::isDirectoryExist(paths.contentDir)) {
            if (error) *error = "no content folder '" + paths.contentDir + "'";
            return false;
        }
        files->setResourceRoots({paths.contentDir});
        files->setSearchPaths({});
    }
    IAPHelper::installHostHandlers();
    AppInfo::installHostHandlers();
    GameConfig::sharedGameConfig()->decryptGameCfg();
    return true;
}

void releaseSimulation() { releaseModelSingletons(); }

}  // namespace slots::sim
