/*
 * Turns the bet settings into an ordered list of stakes and answers questions about it by index
 * and by player level. The shared handler is made on first use from GameConfig and kept until it
 * is released. List order matters: the highest unlocked bet is found by walking from the front.
 */
#include "model/rules/Bet.h"

#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/WorldReset.h"
#include "kit/LogUtil.h"
#include "kit/Require.h"

Bet* Bet::create(int betValue, int unlockLevel) { return engine::autoreleased(new Bet(betValue, unlockLevel)); }

Bet* Bet::createWithDictionary(const engine::Dictionary* cfg) {
    return create(intAtPath(cfg, "BetValue", 1), intAtPath(cfg, "UnlockLevel", 1));
}

namespace {
engine::SharedInstance<BetHandler> g_betHandler(engine::ResetStage::Model);
}

BetHandler::BetHandler(const engine::Array* betCfg) : bets_(engine::Array::create()) {
    bets_->retain();
    VN_REQUIRE(betCfg);
    // Edited lists can hold what the shipped one never does: a bet of 0 or less would pay the
    // player for spinning, one past the limit could never be paid. Such entries are left out.
    int entry = 0;
    for (engine::Ref* item : *betCfg) {
        // Counted before any check, so the logged number is the 1-based position in the settings,
        // skipped entries included.
        ++entry;
        auto* d = dynamic_cast<engine::Dictionary*>(item);
        if (!d) continue;
        Bet* bet = Bet::createWithDictionary(d);
        if (bet->getBetValue() < 1 || bet->getBetValue() > kMaxBetValue) {
            LogUtil::error("GameConfig/Bet.plist: entry %d: BetValue %d refused (1 to %d)", entry, bet->getBetValue(), kMaxBetValue);
            continue;
        }
        bets_->addObject(bet);
    }
}

BetHandler::~BetHandler() { bets_->release(); }

BetHandler* BetHandler::createWithArray(const engine::Array* betCfg) {
    return engine::autoreleased(new BetHandler(betCfg));
}

BetHandler* BetHandler::getInstance() {
    return g_betHandler.getOrMake([] { return new BetHandler(GameConfig::sharedGameConfig()->getBetCfg()); });
}

void BetHandler::releaseInstance() {
    g_betHandler.release();
}

Bet* BetHandler::getBetWithIndex(int index) const {
    if (bets_->empty()) return nullptr;
    // Must come before the cast below: as std::size_t, -1 would be a huge number and select the
    // last bet.
    if (index < 0) index = 0;
    if (static_cast<std::size_t>(index) >= bets_->count()) return static_cast<Bet*>(bets_->lastObject());
    return static_cast<Bet*>(bets_->objectAtIndex(static_cast<std::size_t>(index)));
}

int BetHandler::getMaxBetIndex(int level) const {
    int n = 0;
    for (engine::Ref* item : *bets_) {
        // Stops at the first locked bet. With unlock levels 1, 1, 5, 10 and level 5, n is 3 and
        // the index 2.
        if (static_cast<Bet*>(item)->getUnlockLevel() > level) break;
        ++n;
    }
    // A count of 0 also gives 0, so the result is not negative.
    return n >= 2 ? n - 1 : 0;
}

int BetHandler::getMinBetIndex(int /*level*/) const { return 0; }

bool BetHandler::isUnlockNewMaxBet(int level) const {
    for (engine::Ref* item : *bets_)
        if (static_cast<Bet*>(item)->getUnlockLevel() == level) return true;
    return false;
}
