/*
 * Plays one diamond game from a plan made in advance: randomBonus draws the winner and fixes the
 * sequence, getCurrentDiamondType hands it out and activeANewDiamond counts what was revealed.
 * isGameOver has to be asked before collectReward, because it is what sets the winning colour that
 * the payout reads. The counts of revealed diamonds are reset only by clearData, so it belongs
 * between two games. The expectation and test methods use just the reward and weight tables.
 */
#include "model/rules/BonusA.h"

#include <cstdio>

#include "config/ConfigUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "kit/Require.h"
#include "kit/VnNumber.h"
#include "kit/VnRandomHelper.h"
#include "kit/VnUmengHelper.h"
#include "model/data/CoinMath.h"
#include "model/data/GameUser.h"

namespace {

// Indexed by colour minus 1, as are the names below and the member tables.
constexpr int kEndCounts[4] = {2, 3, 4, 5};
constexpr const char* kAnalyticsNames[4] = {"Blue_Diamond", "Red_Diamond", "Purple_Diamond", "Green_Diamond"};
constexpr int kTestDraws = 100000;

}  // namespace

BonusA* BonusA::create(engine::Dictionary* cfg) {
    auto* bonus = new BonusA;
    bonus->init(cfg);
    return engine::autoreleased(bonus);
}

BonusA::~BonusA() {
    engine::releaseAndClear(cfg_);
    engine::releaseAndClear(combination_);
}

bool BonusA::init(engine::Dictionary* cfg) {
    alertBonusCfg(cfg);
    return true;
}

void BonusA::alertBonusCfg(engine::Dictionary* cfg) {
    engine::assignRetained(cfg_, cfg);
    VN_REQUIRE(cfg);
    for (const auto& entry : *cfg) {
        // A key that is not a number becomes 0 and is skipped. A colour missing from the
        // dictionary keeps its former values.
        int k = configvalue::toInt(engine::String::create(entry.key.text()), 0);
        if (k < 1 || k > 4) continue;  // the game has exactly four colours
        auto* colour = dynamic_cast<engine::Dictionary*>(entry.value);
        count_[k - 1] = intAtPath(colour, "Count", 0);
        reward_[k - 1] = intAtPath(colour, "Reward", 0);
        weight_[k - 1] = floatAtPath(colour, "Weight", 0.0f);
    }
}

int BonusA::getEndDiamondCount(int type) { return type >= 1 && type <= 4 ? kEndCounts[type - 1] : 0; }

// Picks by running totals. Weights 10, 20, 30, 40 give totals 10, 30, 60, 100, so r = 35 selects
// index 2. The strict comparison keeps a colour of weight 0 from being picked in the loop, as its
// total equals the one before it.
int BonusA::drawWinningIndex() const {
    float totals[4];
    float running = 0.0f;
    for (int i = 0; i < 4; ++i) {
        running = static_cast<float>(running + weight_[i]);
        totals[i] = running;
    }
    float r = vantorel::VnRandomHelper::randomFloatBetween(0.0f, totals[3]);
    for (int i = 0; i < 4; ++i)
        if (totals[i] > r) return i;
    // Reached when r is not below the last total, for example when all weights are 0.
    return 3;
}

void BonusA::randomBonus() {
    rewardDue_ = true;
    int w = drawWinningIndex();
    int u = vantorel::VnRandomHelper::randomIntBetween(1, 4);
    // u is the 0-based index of the one colour that may be absent from the plan: its lower bound
    // below is 0, the others' is 1. If u equals w or lies past 3, no colour has that exemption;
    // with w = 2, a draw of 3 becomes 4.
    if (u >= w + 1) u = w + 2;
    auto* plan = engine::Array::create();
    for (int j = 0; j < 4; ++j) {
        if (j == w) continue;
        int n = vantorel::VnRandomHelper::randomIntBetween(j == u ? 0 : 1, kEndCounts[j]);
        for (int i = 0; i < n; ++i) plan->addObject(engine::Integer::create(j + 1));
        surplus_[j] = count_[j] - n;
    }
    // One diamond short of completion goes into the shuffle and the last is appended after it, so
    // the winner completes on the final entry. For purple, which needs 4, three are shuffled in
    // and the fourth closes the plan.
    for (int i = 0; i < kEndCounts[w] - 1; ++i) plan->addObject(engine::Integer::create(w + 1));
    engine::Array* shuffled = shuffleArray_Fisher_Yates(plan);
    shuffled->addObject(engine::Integer::create(w + 1));
    engine::assignRetained(combination_, shuffled);
    // Can be negative when the configured count is below the number planned; getSuplusSymbols then
    // adds none of that colour.
    surplus_[w] = count_[w] - kEndCounts[w];
    cursor_ = 0;
}

engine::Array* BonusA::getRewardCfg() const {
    auto* out = engine::Array::createWithCapacity(4);
    int bet = GameUser::currentUser()->getCurrentBet();
    for (int r : reward_) out->addObject(engine::Integer::create(coinmath::product(r, bet)));
    return out;
}

// Each successful call moves the cursor on, so call it once per jar and keep the result.
int BonusA::getCurrentDiamondType() {
    if (!combination_ || cursor_ < 0 || static_cast<std::size_t>(cursor_) >= combination_->count()) return 0;
    auto* entry = static_cast<engine::Integer*>(combination_->objectAtIndex(static_cast<std::size_t>(cursor_++)));
    return entry->getValue();
}

int BonusA::activeANewDiamond(int type) {
    if (type < 1 || type > 4) return 0;
    return ++found_[type - 1];
}

// Not a pure query: it records the completed colour in winIndex_, which getWinReward and
// getWinDiamondType read.
bool BonusA::isGameOver() {
    for (int i = 0; i < 4; ++i)
        if (found_[i] >= kEndCounts[i]) {
            winIndex_ = i;
            return true;
        }
    return false;
}

// Reads the bet at the time of the call, so it must still be the one the game was played at. A
// reward of 20 at a bet of 50 pays 1000.
int BonusA::getWinReward() const {
    return coinmath::product(reward_[winIndex_], GameUser::currentUser()->getCurrentBet());
}

engine::Array* BonusA::getSuplusSymbols() const {
    auto* out = engine::Array::create();
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < surplus_[i]; ++n) out->addObject(engine::Integer::create(i + 1));
    return shuffleArray_Fisher_Yates(out);
}

void BonusA::collectReward() {
    if (!rewardDue_) return;
    // Cleared before anything is paid, so a repeated call during the payout finds nothing due.
    rewardDue_ = false;
    GameUser* user = GameUser::currentUser();
    int payout = getWinReward();
    user->setWinCount(coinmath::sum(user->getWinCount(), payout));
    user->chargeProduct(payout, kIAPProductTypeCoins);
    user->addAnItemToStatics(kStatisticsItemWinCount, std::to_string(payout), false);
    vantorel::VnUmengHelper::event("Bonus_Game",
                                   {{"Bonus_Index", "Bonus_Game_1"}, {"Bonus_1_End_Type", kAnalyticsNames[winIndex_]}});
}

void BonusA::clearData() {
    rewardDue_ = false;
    for (int i = 0; i < 4; ++i) {
        found_[i] = 0;
        surplus_[i] = 0;
    }
    engine::releaseAndClear(combination_);
    cursor_ = 0;
}

// Weighted mean of the rewards, in bet multiples. Rewards 40, 30, 20, 10 with weights 10, 20, 30,
// 40 give 2000 / 100 = 20. Both sums are ints, so fractional weights do not carry through exactly.
float BonusA::getExpectReward() const {
    int sumWeight = 0;
    int sumRewardWeight = 0;
    for (int i = 0; i < 4; ++i) {
        sumWeight = vantorel::VnNumber::saturateToInt(sumWeight + weight_[i]);
        sumRewardWeight = vantorel::VnNumber::saturateToInt(sumRewardWeight + reward_[i] * weight_[i]);
    }
    if (sumWeight == 0) return 0.0f;
    return static_cast<float>(sumRewardWeight) / static_cast<float>(sumWeight);
}

int BonusA::getARandomResult() { return reward_[drawWinningIndex()]; }

// Sets the computed mean beside the average of simulated draws. Only the tables are read, so a
// game in progress is not disturbed.
engine::Dictionary* BonusA::doTest() {
    auto* out = engine::Dictionary::create();
    out->setObject(engine::String::create(engine::stringf("%0.8f", getExpectReward())), "expect");
    float sum = 0.0f;
    for (int i = 0; i < kTestDraws; ++i) sum += static_cast<float>(getARandomResult());
    out->setObject(engine::String::create(engine::stringf("%0.8f", sum / kTestDraws)), "test");
    return out;
}

int BonusA::getFoundCount(int type) const { return type >= 1 && type <= 4 ? found_[type - 1] : 0; }

int BonusA::getSurplusCount(int type) const { return type >= 1 && type <= 4 ? surplus_[type - 1] : 0; }
