/*
 * Sets up file lookup, configuration and texture key from the build settings, so that programs
 * outside the game read the same files as it does.
 */
#include "config/ShippedWorld.h"

#include "BuildSettings.h"
#include "config/GameConfig.h"
#include "engine/codec/ImageCodec.h"
#include "engine/core/FileUtils.h"

std::vector<std::string> shippedResourceRoots() { return {buildsettings::kResourceDir, buildsettings::kContentDir}; }

void useShippedResources() {
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(shippedResourceRoots());
    files->setSearchPaths({"EncryptConfig"});
}

void openShippedWorld(const std::string& writablePath) {
    engine::FileUtils::getInstance()->setWritablePath(writablePath);
    useShippedResources();
    // Has to come last: decryptGameCfg finds the archive through the roots and search path set
    // just before.
    GameConfig::sharedGameConfig()->decryptGameCfg();
}

void installShippedTextureKey() {
    // Clearing matters as well, since a key installed earlier would otherwise stay in the codec.
    if (buildsettings::kTextureEncryptionEnabled)
        engine::image::setTextureKey({buildsettings::kTextureKey1, buildsettings::kTextureKey2,
                                      buildsettings::kTextureKey3, buildsettings::kTextureKey4});
    else
        engine::image::clearTextureKey();
}
