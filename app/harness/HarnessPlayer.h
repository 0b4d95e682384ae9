#pragma once
// The player a harness screen plays with: the configuration read as the launch reads it and the
// profile of the run's writable folder (a fresh one unless --data-dir names a folder), plus the
// helpers harness scripts share: a tap on a node through the real touch dispatcher and a plain
// backdrop standing in for the screen that would have opened the one shown.

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "model/data/GameUser.h"

namespace slots::harness {

// Lays the search paths (drawn folders and the packed configuration), reads the configuration
// and loads the profile, in editor mode with the test data when the program was asked for it
// (app::setEditorLaunch). Null when there is no profile to be had.
GameUser* prepareHarnessPlayer();
// Treats the trusted clock as answered now: harness screens that need a server time (the daily
// wheel) run without the time servers.
void assumeServerTimeReceived();
// A finger down and up on the middle of `node`.
void tapNode(engine::Node* node);
// A scene with a dark backdrop, run as the director's first scene.
engine::Scene* runBackdropScene();

}  // namespace slots::harness
