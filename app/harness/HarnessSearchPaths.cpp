#include "app/harness/HarnessSearchPaths.h"

#include <string>
#include <vector>

#include "config/VnResolutionHelper.h"
#include "engine/core/FileUtils.h"

namespace slots::harness {

void layHarnessSearchPaths() {
    auto* helper = vantorel::VnResolutionHelper::sharedResolutionHelper();
    std::vector<std::string> paths{helper->getSearchPatch(), "Sound", "Particle", "UI"};
    // The drawn folders are 768x1280 and 480x800; every other resolution falls back to them.
    for (const char* fallback : {"768x1280", "480x800"})
        if (paths.front() != fallback) paths.emplace_back(fallback);
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

}  // namespace slots::harness
