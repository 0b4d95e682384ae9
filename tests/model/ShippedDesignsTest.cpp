// Every designed result the game ships for win control, replayed on its machine the way a
// player meets it: the step that arms it is due, the spin shows it, GameUser::spinDone
// evaluates it and reports it to win control. A design that no longer pays its stated rate
// (a machine retuned after the designs were made) never finishes its step, and a player under
// win control then sees the same window on nearly every spin.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/AppSetting.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "kit/ProcessRandom.h"
#include "model/rules/WinningControlHandler.h"
#include "tests/model/ModelTestEnv.h"

using engine::Array;
using engine::Dictionary;
using slots::test::ModelTestEnv;

namespace {

struct Situation {
    GameEvent event;
    const char* folder;
};
constexpr Situation kSituations[] = {{kGameEventNormal, "Normal"}, {kGameEventLongOff, "LongOff"}, {kGameEventFirstCharge, "FirstCharge"}};
constexpr int kPlayableMachines = 2;

class ShippedDesignsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vantorel::seedProcessRandom(5);
        user = env.user();  // loading the save data brings its own app settings
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    }
    void TearDown() override { AppSetting::currentAppSetting()->setIsEditerModeOn(false); }

    // Edited win-control lists in the writable folder (editor mode reads them there): one step,
    // due on the next spin, that can show only this design.
    void armOnly(const Situation& s, const std::string& id, Dictionary* result, int machine, Dictionary* design) {
        const std::string folder = env.dir().path() + "/WinControl/" + s.folder;
        ASSERT_TRUE(engine::FileUtils::createDirectory(folder));
        auto* step = Dictionary::create();
        step->setObject(engine::String::create("1"), "SpinCountLower");
        step->setObject(engine::String::create("1"), "SpinCountUpper");
        auto* ids = Array::create();
        ids->addObject(engine::String::create(id));
        step->setObject(ids, "EventID");
        auto* table = Array::create();
        table->addObject(step);
        auto* event = Dictionary::create();
        event->setObject(table, "Table");
        auto* only = Dictionary::create();
        for (const auto& [key, value] : *result) only->setObject(value, key.text());
        auto* designs = Array::create();
        designs->addObject(design);
        only->setObject(designs, "Slot_" + std::to_string(machine));
        auto* details = Dictionary::create();
        details->setObject(only, id);
        ASSERT_TRUE(engine::plist::writeToFile(event, folder + "/Event.plist"));
        ASSERT_TRUE(engine::plist::writeToFile(details, folder + "/Result.plist"));
    }

    ModelTestEnv env{ModelTestEnv::shippedContent()};
    GameUser* user = nullptr;
};

TEST_F(ShippedDesignsTest, EveryDesignPaysItsRateAndTriggersItsFeatureThroughWinControl) {
    int replayed = 0;
    for (const Situation& s : kSituations) {
        // The shipped lists, read before any edited copy lies in the writable folder.
        Dictionary* shipped = GameConfig::sharedGameConfig()->getWinningDetails(0, s.event);
        ASSERT_NE(shipped, nullptr) << s.folder;
        shipped->retain();
        for (const auto& [key, value] : *shipped) {
            auto* result = dynamic_cast<Dictionary*>(value);
            ASSERT_NE(result, nullptr);
            const int bonus = intAtPath(result, "BonusArrayCount", 0);
            const int scatters = intAtPath(result, "ScattersCount", 0);
            for (int machine = 0; machine < kPlayableMachines; ++machine) {
                Array* designs = arrayAtPath(result, ("Slot_" + std::to_string(machine)).c_str(), nullptr);
                ASSERT_NE(designs, nullptr) << s.folder << " result " << key.text() << " machine " << machine;
                for (std::size_t i = 0; i < designs->count(); ++i) {
                    SCOPED_TRACE(std::string(s.folder) + " result " + key.text() + " machine " + std::to_string(machine) +
                                 " design " + std::to_string(i));
                    auto* design = static_cast<Dictionary*>(designs->objectAtIndex(i));
                    armOnly(s, key.text(), result, machine, design);
                    user->setGameEvent(s.event);
                    user->setCurrentWinControlIndex(0);
                    user->setSpinCountForInterference(0);
                    env.chooseMachine(machine);  // win control is made again, for this machine
                    user->setCoinsCount(100000000);
                    ASSERT_EQ(user->getSpinCountForInterference(), 0);
                    ASSERT_EQ(user->spin(), kSpinStatusSpun);
                    ASSERT_TRUE(user->getCurrentSlots()->getReel(0)->getIntervention());
                    SpinResult* spin = user->spinDone();
                    ASSERT_NE(spin, nullptr);
                    const double rate = floatAtPath(design, "WinningRate", -1.0f);
                    // The stated rate is the win rounded to a tenth ("%0.1f"): 0.75 may read 0.8.
                    EXPECT_NEAR(spin->getWinCount() / 100.0, rate, 0.05 + 1e-4);
                    if (bonus >= 3) {
                        EXPECT_GT(spin->getBonusGameCount(), 0);
                    }
                    if (scatters >= 3) {
                        EXPECT_GT(spin->getScatterRewardCount(), 0);
                    }
                    // The spin that showed the design finished its step.
                    EXPECT_EQ(WinningControlHandler::getInstance()->getCurrentCfgIndex(), 1);
                    user->updateSpinResult();
                    ++replayed;
                }
            }
        }
        shipped->release();
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
