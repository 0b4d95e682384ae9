#pragma once
// Screens above the game scene, reached through hooks that app/ installs at launch (harnesses
// and tests install their own): the reel editor of a machine, and the lobby the game returns
// to. Until one is installed its call logs that the screen is not there and does nothing.

#include <functional>

namespace game_openers {

// Pushes the reel editor of the machine (editor builds only).
using ReelEditorOpener = std::function<void(int machineIndex)>;
// Replaces the running scene by the lobby.
using LobbySceneOpener = std::function<void()>;

void setReelEditorOpener(ReelEditorOpener opener);
void setLobbySceneOpener(LobbySceneOpener opener);
[[nodiscard]] bool hasLobbySceneOpener();

// True when a hook was there to call.
bool openReelEditor(int machineIndex);
bool openLobbyScene();

}  // namespace game_openers
