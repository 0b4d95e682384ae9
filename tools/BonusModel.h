#pragma once
// A machine's bonus game as plain numbers: its exact payout distribution (in bets) for the
// exact engine, and fast simulated games for long runs. Game A (the jars) pays the reward of a
// colour drawn by weight; game B (the chests) is played with uniformly random picks, as the
// game's own simulation plays it. Machines without a bonus game pay 0.

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/StreamRandom.h"

namespace slots::tools {

class BonusModel {
public:
    enum class Kind { None, Jars, Chests };

    // The bonus game of the machine with this slotsID, from the game's bonus handler.
    static BonusModel forMachine(int slotsID);
    // Game A from its four colours (weights, rewards in bets).
    static BonusModel jars(const std::vector<double>& weights, const std::vector<int>& rewards);
    // Game B from its turns: per turn the chests as (ChestType, coins in bets).
    static BonusModel chests(const std::vector<std::vector<std::pair<int, int>>>& turns);

    [[nodiscard]] Kind kind() const { return kind_; }
    // Every payout (bets) with its probability, ascending.
    [[nodiscard]] const std::vector<std::pair<long long, double>>& distribution() const { return distribution_; }
    [[nodiscard]] double mean() const { return mean_; }
    [[nodiscard]] double variance() const { return variance_; }
    // The expectation the game itself reports (its own arithmetic).
    [[nodiscard]] double reportedExpectation() const { return reported_; }

    // One game's payout in bets.
    [[nodiscard]] long long play(StreamRandom& random) const;

private:
    void summarise();

    Kind kind_ = Kind::None;
    std::vector<double> cumulative_;  // jars: running weight totals
    std::vector<int> rewards_;
    struct Chest {
        int type;
        int coins;
    };
    std::vector<std::vector<Chest>> turns_;
    std::vector<std::pair<long long, double>> distribution_{{0, 1.0}};
    double mean_ = 0.0;
    double variance_ = 0.0;
    double reported_ = 0.0;
};

}  // namespace slots::tools
