#pragma once
// The coins a scripted session expects to move, booked one by one from what each event pays or
// costs (a bet from the bet in force, a win from the spin's result, a purchase from its product,
// a bonus from its settlement), kept apart from the balance itself. At the end the balance must
// equal the coins at the start plus every credit minus every debit: a screen that pays twice or
// not at all, or moves coins nobody booked, breaks it.

#include <string>
#include <vector>

namespace slots::harness {

class CoinLedger {
public:
    struct Entry {
        std::string what;  // "bet", "spin win", "purchase Coins_1"
        long long coins;   // credits positive, debits negative
    };

    void start(long long coins) { start_ = coins; }
    void credit(std::string what, long long coins) { entries_.push_back({std::move(what), coins}); }
    void debit(std::string what, long long coins) { entries_.push_back({std::move(what), -coins}); }

    [[nodiscard]] long long startCoins() const { return start_; }
    [[nodiscard]] long long credits() const;
    [[nodiscard]] long long debits() const;  // as a positive sum
    [[nodiscard]] long long expectedEnd() const { return start_ + credits() - debits(); }
    [[nodiscard]] bool balances(long long endCoins) const { return expectedEnd() == endCoins; }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

    // The ledger as lines: every entry, entries of the same name summed with their count, then
    // "coins at start + credits - debits = expected (balance at end: N)".
    [[nodiscard]] std::string report(long long endCoins) const;

private:
    long long start_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace slots::harness
