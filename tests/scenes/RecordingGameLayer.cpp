/*
 * Builds the recording layer, tagged so that it is found as the game layer, and counts a call's
 * name in its log.
 */
#include "tests/scenes/RecordingGameLayer.h"

#include <algorithm>

namespace slots::test {

RecordingGameLayer* RecordingGameLayer::create() {
    auto* layer = new RecordingGameLayer();
    layer->init();
    layer->setTag(kGameLayerTag);
    return engine::autoreleased(layer);
}

int RecordingGameLayer::count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

}  // namespace slots::test
