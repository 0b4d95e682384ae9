/*
 * Moves the player through a table of steps, holding at most one designed result armed at a time.
 * didFinishIntervention() is the centre: init() calls it to arm the stored step, while
 * contrastRate() and loadAWorkingCfg() call it to move on. A step may be current and still arm
 * nothing, and then the spin count alone ends it. The situation and its table are read once, in
 * init(), so a change of either needs a new instance.
 */
#include "model/rules/WinningControlHandler.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/AppSetting.h"
#include "config/CCRandomUtil.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"
#include "kit/Require.h"
#include "model/data/GameUser.h"

namespace {

engine::SharedInstance<WinningControlHandler> g_winControl(engine::ResetStage::Model);

// High enough that std::min replaces it with the first armed rate.
constexpr float kNoLowerRate = 100000000.0f;
// A designed result counts as shown when the spin paid at least this share of its rate.
constexpr double kShownRateShare = 0.9;

const char* eventName(GameEvent event) {
    switch (event) {
        case kGameEventNormal: return "Normal";
        case kGameEventLongOff: return "Charge";
        case kGameEventFirstCharge: return "AFK";
        default: return "";
    }
}

}  // namespace

WinningControlHandler* WinningControlHandler::getInstance() {
    if (!g_winControl.get()) g_winControl.adopt(new WinningControlHandler)->init();
    return g_winControl.get();
}

void WinningControlHandler::releaseInstance() {
    g_winControl.release();
}

WinningControlHandler::~WinningControlHandler() {
    engine::releaseAndClear(eventTable_);
    engine::releaseAndClear(currentCfg_);
    engine::releaseAndClear(aFormattedArray_);
}

bool WinningControlHandler::init() {
    GameUser* user = GameUser::currentUser();
    gameEvent_ = user->getGameEvent();
    engine::assignRetained(eventTable_, GameConfig::sharedGameConfig()->getWinningCfg(user->getCurrentSlotsIndex(), gameEvent_));
    currentCfgIndex_ = user->getCurrentWinControlIndex();
    // Arms the stored step without logging it, advancing the index or zeroing the spin counter.
    didFinishIntervention(false);
    return true;
}

void WinningControlHandler::resetArmed() {
    engine::releaseAndClear(aFormattedArray_);
    rateCountLower_ = kNoLowerRate;
    rateCountUpper_ = 0.0f;
    waitForBonus_ = false;
    waitForFreeSpins_ = false;
    bonusArrayCount_ = 0;
    scattersCount_ = 0;
    currentWinningRate_ = 0.0f;
    engine::releaseAndClear(currentCfg_);
}

void WinningControlHandler::didFinishIntervention(bool finished) {
    GameUser* user = GameUser::currentUser();
    if (finished) {
        // Comes before the counter is zeroed, the index moves and the result is dropped, because
        // the log line prints the finished step's values.
        triggerWinControl();
        user->setSpinCountForInterference(0);
        ++currentCfgIndex_;
    }
    // Disarming first means that a lookup failing anywhere below leaves no result of an earlier
    // step behind.
    resetArmed();
    if (eventTable_ && currentCfgIndex_ >= 0 && static_cast<std::size_t>(currentCfgIndex_) < eventTable_->count())
        engine::assignRetained(currentCfg_, dynamic_cast<engine::Dictionary*>(eventTable_->objectAtIndex(currentCfgIndex_)));

    if (currentCfg_) {
        engine::Array* ids = arrayAtPath(currentCfg_, "EventID", nullptr);
        // One event is picked at random from the step, and below one of its designs for this
        // machine, so arming the same step again can give another result.
        engine::String* id = ids ? configvalue::toString(ids->randomObject()) : nullptr;
        engine::Dictionary* details = GameConfig::sharedGameConfig()->getWinningDetails(user->getCurrentSlotsIndex(), gameEvent_);
        auto* result = id && details ? dynamic_cast<engine::Dictionary*>(details->objectForKey(id->getString())) : nullptr;
        if (result) {
            bonusArrayCount_ = intAtPath(result, "BonusArrayCount", 0);
            scattersCount_ = intAtPath(result, "ScattersCount", 0);
            // Three or more symbols make the step wait for the bonus or the free spins themselves
            // instead of a win rate; a count of 2 does not. The flags can be set even when no
            // reels are found, so contrastRate() tests the armed array first.
            waitForBonus_ = bonusArrayCount_ > 2;
            waitForFreeSpins_ = scattersCount_ > 2;
            std::string slotKey = "Slot_" + std::to_string(user->getCurrentSlotsIndex());
            auto* designs = dynamic_cast<engine::Array*>(result->objectForKey(slotKey));
            auto* design = designs ? dynamic_cast<engine::Dictionary*>(designs->randomObject()) : nullptr;
            engine::Array* reels = arrayAtPath(design, "WinningReels", nullptr);
            if (reels) {
                engine::assignRetained(aFormattedArray_, reels);
                currentWinningRate_ = floatAtPath(design, "WinningRate", 0.0f);
                rateCountLower_ = std::min(rateCountLower_, currentWinningRate_);
                rateCountUpper_ = std::max(rateCountUpper_, currentWinningRate_);
            }
        }
    }
    // Also stored when finishing ran past the last step, where no step is current; otherwise a
    // restart would take up the finished step again.
    if (currentCfg_ || finished) user->setCurrentWinControlIndex(currentCfgIndex_);
}

int WinningControlHandler::getSpinCountLower() const { return intAtPath(currentCfg_, "SpinCountLower", 0); }

int WinningControlHandler::getSpinCountUpper() const { return intAtPath(currentCfg_, "SpinCountUpper", 0); }

bool WinningControlHandler::isNeedIntervention() {
    if (!currentCfg_) return false;
    // Redrawn on each call, so the answer can differ for the same counter. A range of 5 to 8 gives
    // thresholds between 4 and 7: below 4 the spin is never due, and from 7 on it is certain.
    int threshold = CCRandomUtil::randomRangeInt(getSpinCountLower() - 1, getSpinCountUpper() - 1);
    return GameUser::currentUser()->getSpinCountForInterference() >= threshold;
}

bool WinningControlHandler::isCfgUseUp() const {
    // The count is cast to int so that an index of -1 compares as below it; as an unsigned number
    // it would look past the end.
    return !eventTable_ || currentCfgIndex_ >= static_cast<int>(eventTable_->count());
}

// This ends because each pass raises the index by one. Steps passed over this way are logged and
// zero the spin counter like played ones.
void WinningControlHandler::loadAWorkingCfg() {
    while (!isCfgUseUp() && !aFormattedArray_) didFinishIntervention(true);
}

void WinningControlHandler::contrastRate(float rate, bool gotFreeSpins, bool gotBonus) {
    // The first condition that applies decides alone: a step waiting for a bonus ignores free
    // spins and the rate. Otherwise a designed rate of 20 is met by a win of 18 bets or more.
    bool finish;
    if (!aFormattedArray_)
        finish = isNeedIntervention();
    else if (waitForBonus_)
        finish = gotBonus;
    else if (waitForFreeSpins_)
        finish = gotFreeSpins;
    else
        finish = static_cast<double>(rate) >= kShownRateShare * static_cast<double>(rateCountLower_);
    if (finish) didFinishIntervention(true);
}

void WinningControlHandler::triggerWinControl() {
    if (!AppSetting::currentAppSetting()->getIsEditerModeOn()) return;
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "WinControlTest.csv";
    std::FILE* file = std::fopen(path.c_str(), "a");
    VN_REQUIRE(file);  // the writable folder refuses the record
    GameUser* user = GameUser::currentUser();
    // Both forms write six columns, with dashes where nothing was armed; the machine is numbered
    // from 1.
    if (aFormattedArray_)
        std::fprintf(file, "%s, %d, %d, %0.1f,%d,%d\n", eventName(gameEvent_), user->getCurrentSlotsIndex() + 1,
                     user->getSpinCountForInterference(), currentWinningRate_, scattersCount_, bonusArrayCount_);
    else
        std::fprintf(file, "%s, %d, %d, -,-,-\n", eventName(gameEvent_), user->getCurrentSlotsIndex() + 1,
                     user->getSpinCountForInterference());
    std::fclose(file);
}
