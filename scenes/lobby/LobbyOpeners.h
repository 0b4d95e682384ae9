#pragma once
// Screens the lobby opens that live above it or beside it: the machine scene (until the game
// scene is linked in, the launch decides what opening a machine does), and the two designer
// screens of editor mode, the money-run test and the event editor. The launch installs them;
// harnesses and tests install their own. Without an opener the lobby logs that the screen is
// not built and stays where it is.

#include <functional>

class LobbyLayer;

namespace lobby_openers {

// Replaces the running scene by machine `index`'s scene; false when it cannot be opened.
using MachineSceneOpener = std::function<bool(int index)>;
// Opens a designer screen over the lobby.
using LobbyToolOpener = std::function<void(LobbyLayer* lobby)>;

void setMachineSceneOpener(MachineSceneOpener opener);
void setMoneyTestOpener(LobbyToolOpener opener);
void setEventEditorOpener(LobbyToolOpener opener);

bool openMachineScene(int index);
bool openMoneyTest(LobbyLayer* lobby);
bool openEventEditor(LobbyLayer* lobby);

}  // namespace lobby_openers
