/*
 * Turns the resolution held by the shared helper into the director's design size and an ordered
 * list of resource folders. fitResolution reads the helper and passes its type and folder to
 * searchPathsForResolution, which builds the list from the two switches below and touches no
 * shared state. Each run replaces the earlier list, so the helper must hold the wanted resolution
 * first.
 */
#include "app/FitResolution.h"

#include <algorithm>

#include "config/VnResolutionHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ViewInfo.h"
#include "engine/run/Director.h"

namespace slots::app {

namespace {
using namespace vantorel;

const char* familyFolder(VnResolutionType type) {
    switch (type) {
        case kVnResolution640x960:
        case kVnResolution640x1136:
        case kVnResolution750x1334: return "iPhone";
        case kVnResolution480x800:
        case kVnResolution480x854:
        case kVnResolution768x1280:
        case kVnResolution768x1366: return "Android";
        case kVnResolution768x1024:
        case kVnResolution1536x2048: return "iPad";
        default: return nullptr;
    }
}

// The order given here is kept in the search list: 768x1366 looks in 768x1280 first, then 480x854,
// then 480x800.
std::vector<std::string> fallbackFolders(VnResolutionType type) {
    switch (type) {
        case kVnResolution640x1136: return {"640x960"};
        case kVnResolution750x1334: return {"640x1136", "640x960"};
        case kVnResolution480x854: return {"480x800"};
        case kVnResolution768x1280: return {"480x800"};
        case kVnResolution768x1366: return {"768x1280", "480x854", "480x800"};
        case kVnResolution1536x2048: return {"768x1024"};
        default: return {};
    }
}
}  // namespace

std::vector<std::string> searchPathsForResolution(VnResolutionType type, const std::string& ownFolder) {
    std::vector<std::string> paths{ownFolder, "Sound", "Particle", "UI", "EncryptConfig"};
    if (const char* family = familyFolder(type)) paths.emplace_back(family);
    for (std::string& folder : fallbackFolders(type)) paths.push_back(std::move(folder));
    // The generated art exists for these two sizes only: a resolution whose list reaches neither
    // draws from them.
    const std::vector<std::string> drawn{"768x1280", "480x800"};
    // Own folder "640x1136" brings in "iPhone" and "640x960", so neither drawn size is found and
    // both are appended; 480x854 already falls back to 480x800, so its list stays as it is.
    const bool reachesArt = std::find_first_of(paths.begin(), paths.end(), drawn.begin(), drawn.end()) != paths.end();
    if (!reachesArt) paths.insert(paths.end(), drawn.begin(), drawn.end());
    return paths;
}

void fitResolution() {
    VnResolutionHelper* helper = VnResolutionHelper::sharedResolutionHelper();
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(helper->getDesignResolution());
    engine::FileUtils::getInstance()->setSearchPaths(
        searchPathsForResolution(helper->getResolutionType(), helper->getSearchPatch()));
}

}  // namespace slots::app
