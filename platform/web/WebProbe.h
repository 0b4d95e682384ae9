#pragma once
// What the page can tell its script about the game on screen, for the browser test and a
// developer's console: which scene runs (splash, lobby, a machine's game scene), which alert is on
// top, the player's coins, and where the controls a person presses are, in canvas pixels from the
// top left. The test finds a button here and then presses it with the real mouse or a finger, so
// every press still goes through the page's input and the game's touch dispatch.
//
//   JSON.parse(UTF8ToString(Module._slots_page_probe()))
//   -> { "scene": "lobby", "transition": false, "alert": "wheel", "alerts": ["wheel"],
//        "coins": 5000, "gems": 0, "level": 1, "machine": -1, "gameState": -1,
//        "controls": { "wheel-spin": [x, y, width, height], ... } }

#include <string>

namespace slots::web {

// The state as the JSON object above. Scene names: "none", "splash", "lobby", "game", "other"
// (the test screen, a harness scene); alert names: "wheel", "wheel-claim", "pause", "store", "settings", "level-up",
// "pay-table", "bonus-a", "bonus-b", "double-up", "other". Controls are listed for the top alert
// once it has opened (none while it opens or closes), or for the scene when no alert is left;
// none during a scene transition.
[[nodiscard]] std::string probePage();

}  // namespace slots::web
