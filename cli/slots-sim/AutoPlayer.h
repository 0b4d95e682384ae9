#pragma once
// Plays a machine as a player would, through the real profile path: spin, the level-up alert's
// coins, spinDone and updateSpinResult, bonus games played through their rules models with
// random picks and paid as their screens pay them, free spins run out, coins bought when they
// run out. Every coin that moves is booked in a ledger that must balance.

#include <functional>
#include <string>

namespace slots::sim {

struct Ledger {
    long long coinsAtStart = 0;
    long long bets = 0;
    long long lineWins = 0;
    long long bonusWins = 0;
    long long levelUpCoins = 0;
    long long purchases = 0;
    long long coinsAtEnd = 0;
    int level = 0;
    int experience = 0;
    int experienceNeeded = 0;
    long long spins = 0;       // paid and free
    long long freeSpins = 0;
    long long bonusGames = 0;
    long long purchaseCount = 0;

    // What the coins should be from the start and every booked movement.
    [[nodiscard]] long long expectedCoins() const {
        return coinsAtStart - bets + lineWins + bonusWins + levelUpCoins + purchases;
    }
    [[nodiscard]] bool balances() const { return expectedCoins() == coinsAtEnd; }
};

struct PlayOptions {
    int machine = 0;
    long long spins = 100;
    // Store product bought whenever the coins do not cover the bet.
    std::string refillProduct = "Coins_1";
    // Called after every spin with the spins done so far.
    std::function<void(long long done)> progress;
    // Called after every spin (the save has been written); false stops the session.
    std::function<bool()> afterSpin;
};

// Plays `spins` spins (then any free spins left) on the player of the save data. False with a
// reason when the machine cannot be played or a refill credits nothing.
bool playSession(const PlayOptions& options, Ledger* ledger, std::string* error);

}  // namespace slots::sim
