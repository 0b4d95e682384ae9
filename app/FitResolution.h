#pragma once
// The design resolution and the resource search paths that follow from it: set at launch and
// again when the test screen narrows the supported resolutions to one.

#include <string>
#include <vector>

#include "config/VnResolution.h"

namespace slots::app {

// The complete search-path list for a resolution type whose own folder is `ownFolder`: the own
// folder, "Sound", "Particle", "UI", "EncryptConfig", the device family's folder ("iPhone",
// "Android", "iPad" or none), the type's fallback folders, and last, when the list reaches
// neither of the two folders the art is drawn for, those two ("768x1280", "480x800").
std::vector<std::string> searchPathsForResolution(vantorel::VnResolutionType type, const std::string& ownFolder);

// Sets the shared resolution helper's design size with the show-all policy, the content scale
// (always 1 here: the engine draws in design points), and replaces the search paths by the list above.
void fitResolution();

}  // namespace slots::app
