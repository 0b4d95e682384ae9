#include "app/harness/WheelSteps.h"

#include "app/harness/HarnessPlayer.h"
#include "engine/render/ScreenshotRequests.h"
#include "model/rules/TurnTable.h"
#include "scenes/wheel/DailySlotsLayer.h"

namespace slots::harness {

void addDailyWheelSteps(StepScript& script, std::function<DailySlotsLayer*()> wheel, CoinLedger* ledger) {
    // The wheel drops in and its arrow settles before the spin button is pressed.
    script.add("the wheel is up", 100, [wheel] {
        DailySlotsLayer* screen = wheel();
        return screen && screen->isDidShow() && screen->isEnabled();
    }, [wheel, &script] {
        if (!wheel()->isFree()) return script.fail("the wheel shows its paid face, not today's free spin");
        engine::requestScreenshot("wheel-ready");
    });
    script.add("spin the wheel", 20, nullptr, [wheel] { tapNode(wheel()->getSpinButton()); });
    script.shot("wheel-spinning", 90);
    script.wait("the wheel stops", 0, [wheel] { return wheel()->getTurnTable()->getTableState() == TableStateStopped; });
    script.shot("wheel-stopped", 20);
    // The summary follows the stop after its flashes; its numbers count up before the claim.
    script.add("claim the summary", 180, [wheel] { return wheel()->getBonusAlert()->isDidShow(); }, [wheel, ledger] {
        engine::requestScreenshot("wheel-summary");
        if (ledger) ledger->credit("daily wheel", TurnTable::getInstance()->getSumBonus());
        tapNode(wheel()->getBonusAlert()->getClaimButton());
    });
    script.shot("wheel-claimed", 60);
}

}  // namespace slots::harness
