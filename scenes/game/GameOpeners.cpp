/*
 * Keeps the two hooks that lead out of the game scene and calls them on request. Each open
 * function tests its hook first, logs and returns false when it is empty, and otherwise calls a
 * copy of it and returns true.
 */
#include "scenes/game/GameOpeners.h"

#include <utility>

#include "kit/LogUtil.h"

namespace game_openers {

namespace {
// A function-local static is built on first use, so a hook can be set even during static
// initialization.
ReelEditorOpener& editorOpener() {
    static ReelEditorOpener opener;
    return opener;
}
LobbySceneOpener& lobbyOpener() {
    static LobbySceneOpener opener;
    return opener;
}
}  // namespace

void setReelEditorOpener(ReelEditorOpener opener) { editorOpener() = std::move(opener); }
void setLobbySceneOpener(LobbySceneOpener opener) { lobbyOpener() = std::move(opener); }
bool hasLobbySceneOpener() { return bool(lobbyOpener()); }

bool openReelEditor(int machineIndex) {
    if (!editorOpener()) {
        LogUtil::info("the reel editor is not built yet (machine %d)", machineIndex);
        return false;
    }
    // A copy: the editor's scene may install another hook while this one runs.
    ReelEditorOpener opener = editorOpener();
    opener(machineIndex);
    return true;
}

bool openLobbyScene() {
    if (!lobbyOpener()) {
        LogUtil::error("no lobby to return to: the lobby is not built yet");
        return false;
    }
    LobbySceneOpener opener = lobbyOpener();
    opener();
    return true;
}

}  // namespace game_openers
