#pragma once
// The game layer headless on the real director: opening a machine's scene, taps and long presses
// on the spin button through the real dispatcher, waiting for the play loop to rest, and stops for
// a wanted kind of spin, found with the machine model's own evaluation.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "engine/run/TouchDispatcher.h"
#include "kit/ProcessRandom.h"
#include "model/rules/Slots.h"
#include "model/rules/SpinResult.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "tests/scenes/game/GameScreenTest.h"

namespace slots::test {

// Stops whose spin gives a wanted result on the player's current machine, searched with the
// machine model's own draw and evaluation (its strips are the ones played). The search leaves
// the profile's figures as they were; the windows it leaves behind are replaced by the next
// spin. Win control is left out of the search; the played spin still runs it, so a caller
// checks the result it got.
class StopsFinder {
public:
    using Wanted = std::function<bool(SpinResult*)>;

    // All zeros (and a test failure) when nothing in `tries` random stops gives it.
    std::array<int, kReelCount> find(const Wanted& wanted, int tries = 200000) {
        std::array<int, kReelCount> stops{};
        GameUser* user = GameUser::currentUser();
        Slots* machine = user ? user->getCurrentSlots() : nullptr;
        if (!machine) {
            ADD_FAILURE() << "no current machine";
            return stops;
        }
        const int spinCount = user->getSpinCountForInterference();
        const int exp = user->getCurrentLevelExp();
        const bool skipSpecial = machine->getSkipSpecialChecks(), skipExp = machine->getSkipDiamondExp();
        machine->setSkipDiamondExp(true);
        bool found = false;
        for (int t = 0; t < tries && !found; ++t) {
            for (int k = 0; k < kReelCount; ++k) stops[std::size_t(k)] = int(random_() % 1000);
            machine->setSkipSpecialChecks(true);  // no win-control design in the search
            machine->spinReel(false, stops[0], stops[1], stops[2], stops[3], stops[4]);
            machine->setSkipSpecialChecks(skipSpecial);
            found = wanted(machine->spinDone(user->getLineCount()));
        }
        machine->setSkipDiamondExp(skipExp);
        user->setSpinCountForInterference(spinCount);
        EXPECT_EQ(user->getCurrentLevelExp(), exp);  // no experience from the search
        if (!found) {
            ADD_FAILURE() << "no stops found in " << tries << " tries";
            return {};
        }
        return stops;
    }

    // The kinds of spin the tests play.
    static bool losing(SpinResult* r) { return r->getResultType() != kSpinResultWin; }
    static bool lineWin(SpinResult* r) {
        return r->getResultType() == kSpinResultWin && r->getWinCount() > 0 && r->getWinCount() < 500 &&
               r->getBonusGameCount() == 0 && r->getScatterRewardCount() == 0 && r->getDiamondCount() == 0 &&
               !r->getFiveOfKind();
    }
    static bool bonusGame(SpinResult* r) { return r->getBonusGameCount() > 0 && r->getScatterRewardCount() == 0; }

private:
    std::mt19937 random_{7};
};

class GameLayerFixture : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        vantorel::seedProcessRandom(11);  // the same draws every run
        CCLayerBoard::loadTextureForKey("Common/Common");
        IAPHelper::installHostHandlers();
        game_openers::setLobbySceneOpener([this] { ++lobbyOpened; });
    }
    void TearDown() override {
        game_openers::setLobbySceneOpener(nullptr);
        GameScreenTest::TearDown();
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
    }
    GameLayer* open(int machine) {
        director->runWithScene(GameLayer::sceneWithSlotsIndex(machine));
        frames(2);
        return layer();
    }
    GameLayer* layer() const {
        engine::Scene* scene = director->getRunningScene();
        return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(GameLayerServices::kGameLayerTag)) : nullptr;
    }
    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    bool waitFor(const std::function<bool()>& done, float limit = 30) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    bool idle() const {
        GameLayer* game = layer();
        return game && game->getGameState() != GameLayerStatusSpinning && !game->getEffectLayer() &&
               !game->isAutoSpinScheduled() && game->getAutoSpinMenuItem()->isEnabled() && !find<CCAlertBase>(game);
    }
    void tapSpin() { tapNode(layer()->getAutoSpinMenuItem()); }
    void longPressSpin() {
        engine::Node* item = layer()->getAutoSpinMenuItem();
        const engine::Point at = item->convertToWorldSpace({item->getContentSize().width / 2, item->getContentSize().height / 2});
        touches()->touchBegan(3, at);
        frames(CCLongTouchMenu::kLongTouchFrames + 5);
        touches()->touchEnded(3, at);
        frames(1);
    }
    int lobbyOpened = 0;
};

}  // namespace slots::test
