#include "cli/slots-sim/AutoPlayer.h"

#include "config/CCRandomUtil.h"
#include "config/ConfigUtil.h"
#include "engine/core/AutoreleasePool.h"
#include "model/data/DataSource.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/Slots.h"
#include "model/rules/SpinResult.h"
#include "store/IAPHelper.h"

namespace slots::sim {

namespace {

// Purchases one spin may need before the session gives up on its bet.
constexpr long long kMaxRefillsPerSpin = 100;

// Jars are broken until the game ends; the screen pays on closing.
long long playJarGame(BonusA* bonus) {
    bonus->randomBonus();
    while (!bonus->isGameOver()) {
        int colour = bonus->getCurrentDiamondType();
        if (colour == 0) break;  // a plan can always complete; this only guards a broken one
        bonus->activeANewDiamond(colour);
    }
    long long payout = bonus->getWinReward();
    bonus->collectReward();
    bonus->clearData();
    return payout;
}

// A chest is picked at random from those still closed; a coin chest or a doubler ends the
// turn, a skull asks for another pick.
long long playChestGame(BonusB* bonus) {
    bonus->clearData();
    engine::Array* chests = bonus->getNextTurnChest();
    for (int picks = 0; picks < 1000 && chests && !chests->empty(); ++picks) {
        int index = CCRandomUtil::randomRangeInt(0, static_cast<int>(chests->count()) - 1);
        auto* chest = static_cast<engine::Dictionary*>(chests->objectAtIndex(static_cast<std::size_t>(index)));
        int type = stringAtPath(chest, "Type", "0")->intValue();
        int value = stringAtPath(chest, "Count", "0")->intValue();
        chest->retain();
        chests->removeObjectAtIndex(static_cast<std::size_t>(index));
        bonus->activeANewChest(type, value);
        chest->release();
        if (bonus->isGameover()) break;
        if (type != kChestTypeSkull) chests = bonus->getNextTurnChest();
    }
    long long payout = bonus->getTotalReward();
    bonus->collectReward();
    bonus->clearData();
    return payout;
}

// A completed store purchase as the host reports it, with a transaction id of its own.
bool buyCoins(const std::string& product, Ledger* ledger, std::string* error) {
    IAPProduct* item = IAPHelper::sharedIAPHelper()->getProductByIndex(product);
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    if (!item || item->getRewardNumber() <= 0) {
        if (error) *error = "the refill product '" + product + "' credits no coins";
        return false;
    }
    engine::Dictionary* records = DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts();
    std::size_t next = (records ? records->count() : 0) + 1;
    std::string transaction = "slots-sim-" + std::to_string(next);
    while (records && records->objectForKey(transaction)) transaction = "slots-sim-" + std::to_string(++next);
    int before = user->getCoinsCount();
    IAPHelper::sharedIAPHelper()->onPurchaseCompleted(item->getProductId(), transaction);
    if (user->getCoinsCount() == before) {
        if (error) *error = "the refill purchase credited nothing";
        return false;
    }
    ledger->purchases += item->getRewardNumber();
    ++ledger->purchaseCount;
    return true;
}

}  // namespace

bool playSession(const PlayOptions& options, Ledger* ledger, std::string* error) {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->setCurrentSlotsIndex(options.machine);
    if (!user->getCurrentSlots()) {
        if (error) *error = "machine " + std::to_string(options.machine) + " has no settings";
        return false;
    }
    ledger->coinsAtStart = user->getCoinsCount();
    BonusHandler* bonuses = BonusHandler::getInstance();
    long long done = 0;
    while (done < options.spins || user->getFreeSpinCount() > 0) {
        engine::AutoreleaseScope scope;
        int bet = user->getCurrentBet();
        bool free = user->getFreeSpinCount() > 0;
        int status = user->spin();
        if (status == kSpinStatusOutOfCoins) {
            // A bet far beyond what the refill buys would have the session buy for ever.
            IAPProduct* refill = IAPHelper::sharedIAPHelper()->getProductByIndex(options.refillProduct);
            const long long short_ = static_cast<long long>(bet) - user->getCoinsCount();
            if (refill && refill->getRewardNumber() > 0 && short_ > kMaxRefillsPerSpin * refill->getRewardNumber()) {
                if (error)
                    *error = "the bet of " + std::to_string(bet) + " coins needs more than " + std::to_string(kMaxRefillsPerSpin) +
                             " purchases of '" + options.refillProduct + "' (" + std::to_string(refill->getRewardNumber()) +
                             " coins each)";
                return false;
            }
            if (!buyCoins(options.refillProduct, ledger, error)) return false;
            continue;
        }
        if (status != kSpinStatusSpun) {
            if (error) *error = "the spin was refused (status " + std::to_string(status) + ")";
            return false;
        }
        ++done;
        ++ledger->spins;
        if (free)
            ++ledger->freeSpins;
        else
            ledger->bets += bet;
        // The level-up alert comes before the spin is settled and pays the level's coins.
        if (user->isLevelUp()) {
            ledger->levelUpCoins += user->levelUp();
            user->clearLevelUp();
        }
        SpinResult* result = user->spinDone();
        ledger->lineWins += user->getRewardCurrentSpin();
        user->updateSpinResult();
        if (result && result->getBonusGameCount() > 0) {
            ++ledger->bonusGames;
            if (options.machine == 0)
                ledger->bonusWins += playJarGame(bonuses->getBonusA());
            else if (options.machine == 1)
                ledger->bonusWins += playChestGame(bonuses->getBonusB());
        }
        if (options.progress) options.progress(done);
        if (options.afterSpin && !options.afterSpin()) break;
    }
    ledger->coinsAtEnd = user->getCoinsCount();
    ledger->level = user->getLevel();
    ledger->experience = user->getCurrentLevelExp();
    ledger->experienceNeeded = user->getNextLevelMaxExp();
    return true;
}

}  // namespace slots::sim
