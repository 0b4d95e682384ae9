/*
 * Keeps three replaceable callbacks in function-local statics, built on first use, so a setter
 * works even during static initialisation; the open calls test for an empty callback first,
 * because calling an empty std::function throws.
 */
#include "scenes/lobby/LobbyOpeners.h"

#include <utility>

#include "kit/LogUtil.h"

namespace lobby_openers {

namespace {
MachineSceneOpener& machineOpener() {
    static MachineSceneOpener opener;
    return opener;
}
LobbyToolOpener& moneyTestOpener() {
    static LobbyToolOpener opener;
    return opener;
}
LobbyToolOpener& eventEditorOpener() {
    static LobbyToolOpener opener;
    return opener;
}
}  // namespace

void setMachineSceneOpener(MachineSceneOpener opener) { machineOpener() = std::move(opener); }
void setMoneyTestOpener(LobbyToolOpener opener) { moneyTestOpener() = std::move(opener); }
void setEventEditorOpener(LobbyToolOpener opener) { eventEditorOpener() = std::move(opener); }

bool openMachineScene(int index) {
    if (!machineOpener()) {
        LogUtil::warn("Lobby: the scene of machine %d is not built", index);
        return false;
    }
    // The opener's own answer is passed on, so false means either no opener or one that could not
    // open the scene.
    return machineOpener()(index);
}

bool openMoneyTest(LobbyLayer* lobby) {
    if (!moneyTestOpener()) {
        LogUtil::warn("Lobby: the money-run test screen is not built");
        return false;
    }
    // A tool opener returns nothing, so true says that it was called, not that a screen appeared.
    moneyTestOpener()(lobby);
    return true;
}

bool openEventEditor(LobbyLayer* lobby) {
    if (!eventEditorOpener()) {
        LogUtil::warn("Lobby: the event editor is not built");
        return false;
    }
    eventEditorOpener()(lobby);
    return true;
}

}  // namespace lobby_openers
