/*
 * Works on the lobby that is on screen now: steps look it up again through enteredLobby when they
 * run, so no lobby pointer is kept between them. The hourly steps measure the balance around a tap
 * and fail the script when the credit or the countdown is wrong. The machine steps go from the map
 * node to the game scene.
 */
#include "app/harness/LobbySteps.h"

#include "app/harness/GameSteps.h"
#include "app/harness/HarnessPlayer.h"
#include "engine/render/ScreenshotRequests.h"
#include "model/data/GameUser.h"

namespace slots::harness {

namespace {
constexpr unsigned kFlightFrames = 200;  // the thirty coins' flight to the coin bar, about 3 s
}

// A lobby counts as entered once its daily check is done; until then this gives null, so waiting
// conditions simply stay false.
LobbyLayer* enteredLobby(const LobbyLayer* other) {
    LobbyLayer* lobby = runningLayer<LobbyLayer>();
    return lobby && lobby != other && lobby->isDailyChecked() ? lobby : nullptr;
}

void addHourlyCoinsSteps(StepScript& script, CoinLedger* ledger, const std::string& readyMoment,
                         const std::string& collectedMoment) {
    // Shared by the two steps below.
    auto coinsBefore = std::make_shared<int>(0);
    script.shot(readyMoment, 30, [] {
        LobbyLayer* lobby = enteredLobby();
        return lobby && lobby->getBonusPrompt()->getBonusState() == BonusStateReady;
    });
    script.add("collect the hourly coins", 0, nullptr, [ledger, coinsBefore] {
        *coinsBefore = GameUser::currentUser()->getCoinsCount();
        tapNode(enteredLobby()->getBonusPrompt());
        if (ledger) ledger->credit("hourly coins", GameUser::kHourlyBonusCoins);
    });
    script.add("hourly coins landed", kFlightFrames, nullptr, [&script, coinsBefore, collectedMoment] {
        const int credited = GameUser::currentUser()->getCoinsCount() - *coinsBefore;
        if (credited != GameUser::kHourlyBonusCoins)
            return script.fail("the hourly coins credited " + std::to_string(credited));
        if (enteredLobby()->getBonusPrompt()->getBonusState() != BonusStateCountdown)
            return script.fail("the hourly button does not count down to the next bonus");
        engine::requestScreenshot(collectedMoment);
    });
}

void addOpenMachineSteps(StepScript& script, int machine, const std::string& moment) {
    // The action uses enteredLobby without a null test; this condition has just proved that it
    // exists.
    script.add("open machine " + std::to_string(machine), 20, [] { return enteredLobby() != nullptr; }, [&script, machine] {
        CheckPointEnterNode* node = enteredLobby()->getLevelMap()->getEnterNode(machine);
        if (!node || node->getEnterType() != CPEnterNodeTypeOpen)
            return script.fail("machine " + std::to_string(machine) + " is not open on the map");
        tapNode(node->getButton(CheckPointEnterNode::kStartButtonTag));
    });
    script.shot(moment, 60, [machine] {
        // The index check keeps another machine's game scene from satisfying the wait.
        return GameSteps::layer() && GameUser::currentUser()->getCurrentSlotsIndex() == machine && GameSteps::idle();
    });
}

}  // namespace slots::harness
