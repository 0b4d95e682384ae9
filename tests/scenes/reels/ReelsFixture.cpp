/*
 * Puts a machine's reels on the test's game layer and drives them from chosen stops to rest.
 * Showing a machine has to come first, because it sets the machine, the reel array and the
 * delegate link that the other steps read. The search then finds stops through the model, a
 * profile spin applies them and starts the sprites, and frames are stepped until the sprites are
 * idle. The last two readers take display types from the sprites and from the model, so that a
 * test can compare them.
 */
#include "tests/scenes/reels/ReelsFixture.h"

#include <cstdio>

#include "config/CCRandomUtil.h"
#include "config/LocalizedNames.h"
#include "kit/ProcessRandom.h"
#include "model/data/GameUser.h"
#include "model/rules/Reel.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::test {

void ReelsDelegate::reelSpriteWillFixWild(ReelSprite*) {
    ++waiting;
    // Calls from the earlier reels return here; the call that finds every reel waiting releases
    // them all together.
    for (ReelSprite* r : engine::typedItems<ReelSprite>(reels))
        if (r->getReelStatus() != ReelStatusFixWild) return;
    for (ReelSprite* r : engine::typedItems<ReelSprite>(reels)) r->fixWild();
}

void ReelsTest::showMachine(int index) {
    // Seeding comes first so that the random stops tried later repeat from run to run.
    vantorel::seedProcessRandom(4242);
    machine = chooseMachine(index);
    ASSERT_NE(machine, nullptr);
    char name[64];
    for (const char* atlas : {"hero", "bg_reel"}) {
        std::snprintf(name, sizeof name, "SlotScene_0/slots_%d/%s", machine->getSlotsResID(), atlas);
        CCLayerBoard::loadTextureForKey(name);
    }
    CCLayerBoard::loadTextureForKey("GameLayer/GameLayer");
    CCLayerBoard::loadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());
    CCLayerBoard::loadTextureForKey("GameLayer/EffectABC");
    runGameScene();
    reels = engine::Array::create();
    // The delegate holds a plain pointer, so the fixture's RefPtr is what keeps the array alive.
    delegate.reels = reels;
    for (int i = 0; i < kReelCount; ++i) {
        ReelSprite* r = ReelSprite::create(i, machine->getReelSymbolsCount(i));
        ASSERT_NE(r, nullptr);
        r->setPosition(machine->getSlotsPositionx() + float(i) * machine->getSlotsReelWidth(), machine->getSlotsReelPostionY(i));
        r->setDelegate(&delegate);
        gameLayer->addChild(r, 1998);
        reels->addObject(r);
    }
}

std::array<int, kReelCount> ReelsTest::findStops(const std::function<bool(SpinResult*)>& wanted, int tries) {
    GameUser* player = user();
    const int counter = player->getSpinCountForInterference();
    const int exp = player->getCurrentLevelExp();
    // The trial spins run the machine's real evaluation, so this flag is on only during the search
    // and the two profile values read above are written back after it.
    machine->setSkipDiamondExp(true);
    std::array<int, kReelCount> found{-1, -1, -1, -1, -1};
    // A first stop of -1 doubles as "not found yet". If the tries run out, five times -1 is
    // returned along with a failed expectation.
    for (int t = 0; t < tries && found[0] < 0; ++t) {
        std::array<int, kReelCount> stops{};
        for (int k = 0; k < kReelCount; ++k) stops[std::size_t(k)] = CCRandomUtil::randomInt(machine->getReel(k)->getSymbolCount() - 1);
        machine->spinReel(false, stops[0], stops[1], stops[2], stops[3], stops[4]);
        if (wanted(machine->spinDone(machine->getLinesCount()))) found = stops;
    }
    machine->setSkipDiamondExp(false);
    player->setSpinCountForInterference(counter);
    player->setCurrentLevelExp(exp);
    EXPECT_GE(found[0], 0) << "no stops give the wanted result";
    return found;
}

void ReelsTest::spinOnto(const std::array<int, kReelCount>& stops) {
    // A failed assertion leaves only this helper, so the reels do not start but the calling test
    // goes on.
    ASSERT_TRUE(user()->setNextSpinStops(stops));
    ASSERT_EQ(user()->spin(), 1);
    for (ReelSprite* r : engine::typedItems<ReelSprite>(reels)) r->startSpinAction(false);
}

float ReelsTest::runUntilIdle(float limit) {
    int frame = 0;
    auto idle = [&] {
        for (ReelSprite* r : engine::typedItems<ReelSprite>(reels))
            if (r->getReelStatus() != ReelStatusIdle) return false;
        return true;
    };
    // Idleness is asked before the first step, so resting reels give 0 s. The default limit of 6 s
    // allows 360 frames.
    while (!idle() && frame < int(limit * 60)) {
        frames(1);
        ++frame;
    }
    EXPECT_TRUE(idle()) << "the reels did not come to rest in " << limit << " s";
    return float(frame) / 60;
}

std::vector<int> ReelsTest::visibleTypes(int k) const {
    std::vector<int> out;
    for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(reel(k)->getSymbolsSpriteArray())) out.push_back(cell->getShowSymbolType());
    return out;
}

std::vector<int> ReelsTest::modelWindow(int k) const {
    std::vector<int> out;
    auto* window = static_cast<engine::Array*>(machine->getSpinSymbolDic()->objectForKey(k));
    for (Symbol* s : engine::typedItems<Symbol>(window)) out.push_back(s->getShowSymbolType());
    return out;
}

}  // namespace slots::test
