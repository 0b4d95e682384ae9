/*
 * Runs a chest game turn by turn and also works out what it pays on average. In play,
 * getNextTurnChest serves a turn, activeANewChest applies each opened chest, isGameover tells when
 * to stop, and collectReward pays before clearData resets the state. currentTurn_ counts the turns
 * served, so it is already 1 while the first turn is open. The expectation is calculated from the
 * configured turns and can be checked against simulated games; both work in bet multiples, while
 * live play works in coins.
 */
#include "model/rules/BonusB.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/CCRandomUtil.h"
#include "config/ConfigUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "kit/VnUmengHelper.h"
#include "model/data/CoinMath.h"
#include "model/data/GameUser.h"

namespace {

constexpr int kTestGames = 100000;
// Chests in one turn of the shipped game; the virtual last turn of the expectation has as many
// skulls.
constexpr int kChestsPerTurn = 5;

engine::Dictionary* chestAt(const engine::Array* turn, int index) {
    return turn ? dynamic_cast<engine::Dictionary*>(turn->objectAtIndex(static_cast<std::size_t>(index))) : nullptr;
}

}  // namespace

BonusB* BonusB::create(engine::Dictionary* cfg) {
    auto* bonus = new BonusB;
    bonus->init(cfg);
    return engine::autoreleased(bonus);
}

BonusB::~BonusB() {
    engine::releaseAndClear(turns_);
    engine::releaseAndClear(cfg_);
}

bool BonusB::init(engine::Dictionary* cfg) {
    alertBonusCfg(cfg);
    return true;
}

void BonusB::alertBonusCfg(engine::Dictionary* cfg) {
    engine::assignRetained(cfg_, cfg);
    auto* turns = engine::Array::create();
    std::size_t n = cfg ? cfg->count() : 0;
    // Turns are looked up by the keys "1" to the entry count, so numbering must have no gaps: with
    // keys "1", "2", "4", the third turn is empty and "4" is not read.
    for (std::size_t i = 1; i <= n; ++i) {
        // A missing or malformed turn stays in its place as a turn without chests.
        auto* turn = dynamic_cast<engine::Array*>(cfg->objectForKey(std::to_string(i)));
        turns->addObject(turn ? static_cast<engine::Ref*>(turn) : engine::Array::create());
    }
    engine::assignRetained(turns_, turns);
}

engine::Array* BonusB::getNextTurnChest() {
    auto* chests = engine::Array::create();
    // Skulls count per turn: one skull in each of two turns does not end the game.
    endSymbolCount_ = 0;
    if (!turns_ || turns_->empty()) return chests;
    // Once all turns are served, the next call starts over at the first.
    if (currentTurn_ < 0 || static_cast<std::size_t>(currentTurn_) >= turns_->count()) currentTurn_ = 0;
    auto* turn = static_cast<engine::Array*>(turns_->objectAtIndex(static_cast<std::size_t>(currentTurn_)));
    int bet = GameUser::currentUser()->getCurrentBet();
    for (engine::Ref* item : *turn) {
        auto* chest = dynamic_cast<engine::Dictionary*>(item);
        if (!chest) continue;
        // A new dictionary per chest, so multiplying by the bet leaves the configuration
        // unchanged. The value passed on to activeANewChest is thus already in coins.
        auto* out = engine::Dictionary::create();
        out->setObject(engine::String::createWithFormat("%d", intAtPath(chest, "Type", 0)), "Type");
        out->setObject(engine::String::createWithFormat("%d", coinmath::product(intAtPath(chest, "Count", 0), bet)), "Count");
        chests->addObject(out);
    }
    ++currentTurn_;
    return shuffleArray_Fisher_Yates(chests);
}

// Applies one opened chest; value matters only for coins. From a total of 300, a doubler gives
// 600, and coins of 200 then give 800. A skull leaves the total as it is.
int BonusB::activeANewChest(int type, int value) {
    if (type == kChestTypeDoubler)
        totalReward_ = coinmath::product(totalReward_, 2);
    else if (type == kChestTypeCoins)
        totalReward_ = coinmath::sum(totalReward_, value);
    else if (type == kChestTypeSkull)
        ++endSymbolCount_;
    // On the last turn a chest other than a skull wins, and so does the second skull; a first
    // skull leaves the game open.
    if (currentTurn_ == kTurnCount && (type != kChestTypeSkull || endSymbolCount_ == 2)) win_ = true;
    return totalReward_;
}

// Two skulls end the game on whichever turn they appear, but the total collected so far stays and
// is still paid.
bool BonusB::isGameover() { return endSymbolCount_ >= 2 || isWin(); }

bool BonusB::isWin() const { return currentTurn_ == kTurnCount && win_; }

void BonusB::collectReward() {
    if (rewardPaid_) return;
    // Set before the payout, so a repeated call adds nothing until clearData sets it back.
    rewardPaid_ = true;
    GameUser* user = GameUser::currentUser();
    user->setWinCount(coinmath::sum(user->getWinCount(), totalReward_));
    user->chargeProduct(totalReward_, kIAPProductTypeCoins);
    vantorel::VnUmengHelper::event("Bonus_Game", {{"Bonus_Index", "Bonus_Game_2"},
                                                  {"Bonus_2_End_Type", "End_Turn_" + std::to_string(currentTurn_)}});
}

void BonusB::clearData() {
    currentTurn_ = 0;
    endSymbolCount_ = 0;
    totalReward_ = 0;
    win_ = false;
    rewardPaid_ = false;
}

// The results are cleared first because calculate adds to expectedValue_; without that, a second
// call would return a doubled figure.
double BonusB::getBonusExcpect() {
    if (!turns_) return 0.0;
    expectedValue_ = 0.0;
    std::fill(std::begin(endProbability_), std::end(endProbability_), 0.0);
    std::fill(std::begin(countIncrease_), std::end(countIncrease_), 0.0);
    std::fill(std::begin(expectContribution_), std::end(expectContribution_), 0.0);
    calculate();
    return expectedValue_;
}

// Assumes that a turn ends at its first chest that is not a skull, and that two skulls end the
// game. Each pass gets the chance of ending at turn t and the expected total after surviving it,
// using the results of the turn before.
void BonusB::calculate() {
    int real = std::min(static_cast<int>(turns_->count()), kTurnCount);
    float totals[kTurnCount + 1] = {};  // A(t), expected total after turn t
    double survival = 1.0;              // chance that no earlier turn ended the game
    // Runs one step past the real turns. That virtual turn holds only skulls, so q is 1 and the
    // remaining chance of survival ends there with the total of the last real turn. The index can
    // reach kTurnCount, hence the extra element in totals.
    for (int t = 0; t <= real; ++t) {
        int chests = kChestsPerTurn, skulls = kChestsPerTurn, coins = 0, doublers = 0;
        if (t < real) {
            auto* turn = static_cast<engine::Array*>(turns_->objectAtIndex(static_cast<std::size_t>(t)));
            chests = static_cast<int>(turn->count());
            skulls = 0;
            for (int i = 0; i < chests; ++i) {
                engine::Dictionary* chest = chestAt(turn, i);
                int type = intAtPath(chest, "Type", 0);
                if (type == kChestTypeSkull)
                    ++skulls;
                else if (type == kChestTypeDoubler)
                    ++doublers;
                else if (type == kChestTypeCoins)
                    coins += intAtPath(chest, "Count", 0);
            }
        }
        if (t == 0) doublers = 0;  // doubling a total of 0 changes nothing
        float q = 0.0f;
        // Chance that two different chests are both skulls. With 2 skulls in 5 chests: 2/5 * 1 *
        // 1/4 = 0.1.
        if (skulls >= 2 && chests >= 2)
            q = static_cast<float>((static_cast<double>(skulls) / chests) * (skulls - 1) * (1.0 / (chests - 1)));
        endProbability_[t] = skulls < 2 ? 0.0 : (t == 0 ? q : q * survival);
        int open = chests - skulls;
        if (open > 0) {
            double previous = t == 0 ? 0.0 : totals[t - 1];
            // Averages over the chests that are not skulls. A previous total of 30, with 3 such
            // chests, 1 doubler and coins worth 30 together, gives 30 * (1 + 1/3) + 30/3 = 50.
            totals[t] = static_cast<float>(previous * (1.0 + static_cast<double>(doublers) / open) +
                                           static_cast<double>(coins) / open);
        }
        // A game lost at turn t pays what was held after turn t - 1, so losing at the first turn
        // contributes 0.
        expectContribution_[t] = (t == 0 || skulls < 2) ? 0.0 : endProbability_[t] * totals[t - 1];
        // Updated last, because the end probability above needs the chance of reaching this turn,
        // not of passing it.
        survival *= 1.0 - q;
    }
    for (int t = 0; t <= real; ++t) expectedValue_ += expectContribution_[t];
    if (real >= 1) {
        // Games that survive to the end finish at the last real turn, so the virtual turn's chance
        // is moved there. The expected value is already summed and does not change.
        endProbability_[real - 1] += endProbability_[real];
    }
    for (int t = 0; t <= real && totals[t] != 0.0f; ++t) countIncrease_[t] = t == 0 ? totals[0] : totals[t] - totals[t - 1];
}

// Plays one whole game on the configured counts, without touching the live game's state. endTurn
// receives the 1-based turn of the second skull, or the number of turns if the game is survived.
long long BonusB::simulate(int* endTurn) const {
    long long total = 0;
    int turnCount = turns_ ? static_cast<int>(turns_->count()) : 0;
    *endTurn = turnCount;
    for (int t = 0; t < turnCount; ++t) {
        auto* turn = static_cast<engine::Array*>(turns_->objectAtIndex(static_cast<std::size_t>(t)));
        int n = static_cast<int>(turn->count());
        if (n == 0) continue;
        int first = CCRandomUtil::randomRangeInt(0, n - 1);
        int second = CCRandomUtil::randomRangeInt(0, n - 2);
        // Makes the two picks differ while keeping them evenly spread. With 5 chests and first =
        // 2, draws 0, 1, 2, 3 become 0, 1, 3, 4.
        if (second >= first) ++second;
        bool ended = false;
        for (int pick : {first, second}) {
            engine::Dictionary* chest = pick < n ? chestAt(turn, pick) : nullptr;
            // A pick past the end, or an entry that is not a dictionary, counts as a skull.
            int type = chest ? intAtPath(chest, "Type", 0) : kChestTypeSkull;
            if (type == kChestTypeDoubler) {
                total *= 2;
                break;
            }
            if (type == kChestTypeCoins) {
                total += intAtPath(chest, "Count", 0);
                break;
            }
            // Reached only if this pick neither doubled nor paid. As the two indexes differ,
            // equality with second means the first pick failed as well.
            if (pick == second) ended = true;  // the second skull of the turn
        }
        if (ended) {
            *endTurn = t + 1;
            return total;
        }
    }
    return total;
}

int BonusB::getARandomResult() {
    int endTurn = 0;
    return coinmath::clamp(simulate(&endTurn));
}

engine::Dictionary* BonusB::doTest() {
    auto* out = engine::Dictionary::create();
    // Must run first: it fills the per-turn arrays that the loop below formats.
    double expect = getBonusExcpect();
    auto* ends = engine::Array::create();
    auto* sums = engine::Array::create();
    auto* contributions = engine::Array::create();
    double endTurnExpect = 0.0;
    for (int t = 0; t < kTurnCount; ++t) {
        ends->addObject(engine::String::create(engine::stringf("%0.4f", endProbability_[t])));
        sums->addObject(engine::String::create(engine::stringf("%0.1f", countIncrease_[t])));
        contributions->addObject(engine::String::create(engine::stringf("%0.1f", expectContribution_[t])));
        // t is 0-based, the turn number 1-based: chances of 0.1 and 0.9 for two turns give 0.1 * 1
        // + 0.9 * 2 = 1.9.
        endTurnExpect += endProbability_[t] * (t + 1);
    }
    long long sum = 0;
    long long turnSum = 0;
    for (int i = 0; i < kTestGames; ++i) {
        int endTurn = 0;
        sum += simulate(&endTurn);
        turnSum += endTurn;
    }
    out->setObject(ends, "EndTurnExpect");
    out->setObject(sums, "CountSum");
    out->setObject(contributions, "ExpectCountAfterEndEachTurn");
    out->setObject(engine::String::create(engine::stringf("%0.8f", expect)), "expect");
    out->setObject(engine::String::create(engine::stringf("%0.8f", static_cast<double>(sum) / kTestGames)), "test");
    out->setObject(engine::String::create(engine::stringf("%0.8f", endTurnExpect)), "endTurnCountExpect");
    out->setObject(engine::String::create(engine::stringf("%0.8f", static_cast<double>(turnSum) / kTestGames)), "endTurnCountTest");
    return out;
}
