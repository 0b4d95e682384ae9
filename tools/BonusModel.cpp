/*
 * Turns a bonus game into an exact payout distribution and can also play it one random game at a
 * time. The configured game is read through the bonus handler and handed to one of two builders,
 * which store the draw data, work out the distribution and finish with the mean and variance.
 * Simulated games draw from that same stored data, so they follow the odds the distribution was
 * built from. A machine with neither game keeps the default model, which pays 0 with certainty.
 */
#include "tools/BonusModel.h"

#include <map>

#include "config/ConfigUtil.h"
#include "model/rules/BonusB.h"
#include "model/rules/BonusHandler.h"

namespace slots::tools {

namespace {
constexpr int kColours = 4;
// Anything that is neither coins nor a doubler plays as a skull.
bool isSkull(int type) { return type != kChestTypeDoubler && type != kChestTypeCoins; }
}  // namespace

BonusModel BonusModel::forMachine(int slotsID) {
    BonusHandler* handler = BonusHandler::getInstance();
    BonusModel model;
    if (slotsID == 0) {
        // The colours as the game reads them: keys "1" to "4".
        engine::Dictionary* cfg = handler->getBonusCfg(0);
        std::vector<double> weights(kColours, 0.0);
        std::vector<int> rewards(kColours, 0);
        for (int colour = 1; colour <= kColours; ++colour) {
            engine::Dictionary* entry = dictionaryAtPath(cfg, std::to_string(colour).c_str(), nullptr);
            weights[static_cast<std::size_t>(colour - 1)] = floatAtPath(entry, "Weight", 0.0f);
            rewards[static_cast<std::size_t>(colour - 1)] = intAtPath(entry, "Reward", 0);
        }
        model = jars(weights, rewards);
    } else if (slotsID == 1) {
        std::vector<std::vector<std::pair<int, int>>> turns;
        if (engine::Array* configured = handler->getBonusB()->getTurns())
            for (engine::Ref* item : *configured) {
                std::vector<std::pair<int, int>> chests;
                if (auto* turn = dynamic_cast<engine::Array*>(item))
                    for (engine::Ref* chest : *turn) {
                        auto* c = dynamic_cast<engine::Dictionary*>(chest);
                        // An entry that is not a dictionary still takes a place as a skull, so the
                        // number of chests, and with it every pick chance, stays as configured.
                        chests.emplace_back(c ? intAtPath(c, "Type", 0) : kChestTypeSkull, c ? intAtPath(c, "Count", 0) : 0);
                    }
                turns.push_back(chests);
            }
        model = chests(turns);
    }
    // Set last, because the builders return a whole new model and the assignment above would
    // overwrite it.
    model.reported_ = handler->getBonusExpect(slotsID);
    return model;
}

// Needs a reward for each weight, since both are read by the same index.
BonusModel BonusModel::jars(const std::vector<double>& weights, const std::vector<int>& rewards) {
    BonusModel model;
    model.kind_ = Kind::Jars;
    model.rewards_ = rewards;
    // The game keeps its running totals in single precision and, with nothing weighted, always
    // ends on the last colour.
    float running = 0.0f;
    for (double w : weights) {
        running = static_cast<float>(running + w);
        model.cumulative_.push_back(running);
    }
    // Keyed by payout, so colours with equal rewards merge and the result comes out ascending.
    // Weights 1, 1, 2 with rewards 5, 10, 5 give 5 at 0.75 and 10 at 0.25.
    std::map<long long, double> payouts;
    const double total = model.cumulative_.empty() ? 0.0 : model.cumulative_.back();
    double previous = 0.0;
    for (std::size_t i = 0; i < model.cumulative_.size(); ++i) {
        // Chances come from the rounded running totals, not the raw weights, because play()
        // compares its draw with those same totals.
        double p = total > 0 ? (model.cumulative_[i] - previous) / total : (i + 1 == model.cumulative_.size() ? 1.0 : 0.0);
        previous = model.cumulative_[i];
        if (p > 0) payouts[rewards[i]] += p;
    }
    model.distribution_.assign(payouts.begin(), payouts.end());
    model.summarise();
    return model;
}

BonusModel BonusModel::chests(const std::vector<std::vector<std::pair<int, int>>>& turns) {
    BonusModel model;
    model.kind_ = Kind::Chests;
    for (const auto& turn : turns) {
        std::vector<Chest> chests;
        for (auto [type, coins] : turn) chests.push_back({type, coins});
        model.turns_.push_back(chests);
    }
    // Totals of the games still running, turn by turn. A pick is uniform over the turn's c
    // chests; a skull first gives a second pick uniform over the other c - 1, and a second
    // skull ends the game with the total so far.
    std::map<long long, double> running{{0, 1.0}};
    std::map<long long, double> ended;
    for (const auto& turn : model.turns_) {
        const int c = static_cast<int>(turn.size());
        // An empty turn offers no pick and leaves the totals alone, just as play() skips it.
        if (c == 0) continue;
        int skulls = 0;
        for (const Chest& chest : turn) skulls += isSkull(chest.type);
        // With 4 chests and 2 skulls, the game ends with chance 2*1/(4*3) = 1/6. Each other chest
        // is reached with 1/4 + 2/4/3 = 5/12, and the two of them plus 1/6 make 1. A single chest
        // has no second pick, so a lone skull ends the game for certain.
        const double pEnd = c == 1 ? skulls : static_cast<double>(skulls) * (skulls - 1) / (static_cast<double>(c) * (c - 1));
        const double pChest = c == 1 ? 1.0 : 1.0 / c + static_cast<double>(skulls) / c / (c - 1);
        std::map<long long, double> next;
        for (auto [total, p] : running) {
            if (pEnd > 0) ended[total] += p * pEnd;
            for (const Chest& chest : turn) {
                if (isSkull(chest.type)) continue;
                // A doubler acts on the total so far, so the order of turns matters: from 10, a
                // chest of 5 coins leads to 15 and a doubler to 20.
                long long after = chest.type == kChestTypeDoubler ? total * 2 : total + chest.coins;
                next[after] += p * pChest;
            }
        }
        running.swap(next);
    }
    // Games that survive the last turn join those stopped by skulls; the same total may occur in
    // both, so the chances are added.
    for (auto [total, p] : running) ended[total] += p;
    model.distribution_.assign(ended.begin(), ended.end());
    model.summarise();
    return model;
}

void BonusModel::summarise() {
    mean_ = 0.0;
    double square = 0.0;
    for (auto [payout, p] : distribution_) {
        mean_ += p * static_cast<double>(payout);
        square += p * static_cast<double>(payout) * static_cast<double>(payout);
    }
    variance_ = square - mean_ * mean_;
    // Rounding can push a variance of zero slightly below it.
    if (variance_ < 0) variance_ = 0;
}

long long BonusModel::play(StreamRandom& random) const {
    if (kind_ == Kind::Jars) {
        const double total = cumulative_.empty() ? 0.0 : cumulative_.back();
        // The first running total above r wins. Weights 1, 0, 3 give totals 1, 1, 4, so r = 1
        // picks the third colour and the weightless second is never chosen here.
        const double r = random.unit() * total;
        for (std::size_t i = 0; i < cumulative_.size(); ++i)
            if (cumulative_[i] > r) return rewards_[i];
        return rewards_.empty() ? 0 : rewards_.back();
    }
    if (kind_ == Kind::Chests) {
        long long total = 0;
        for (const auto& turn : turns_) {
            const auto c = static_cast<std::uint32_t>(turn.size());
            if (c == 0) continue;
            std::uint32_t pick = random.below(c);
            if (isSkull(turn[pick].type)) {
                if (c == 1) return total;
                std::uint32_t second = random.below(c - 1);
                // Skips the first pick without a redraw: with 4 chests and first pick 1, draws 0,
                // 1, 2 become chests 0, 2, 3.
                if (second >= pick) ++second;
                pick = second;
                if (isSkull(turn[pick].type)) return total;
            }
            total = turn[pick].type == kChestTypeDoubler ? total * 2 : total + turn[pick].coins;
        }
        return total;
    }
    return 0;
}

}  // namespace slots::tools
