/*
 * Sums the booked entries by sign and lays them out as a readable account. The report groups
 * entries into lines, then closes with the same totals that decide whether the end balance fits.
 * Start 1000, two bets of 50 and a win of 120 give "- bet x2" 100, "+ spin win" 120 and 1000 + 120
 * - 100 = 1020.
 */
#include "app/harness/CoinLedger.h"

#include <map>

namespace slots::harness {

long long CoinLedger::credits() const {
    long long sum = 0;
    for (const Entry& e : entries_)
        if (e.coins > 0) sum += e.coins;
    return sum;
}

long long CoinLedger::debits() const {
    long long sum = 0;
    for (const Entry& e : entries_)
        if (e.coins < 0) sum -= e.coins;
    return sum;
}

std::string CoinLedger::report(long long endCoins) const {
    // In the order each kind first moved; a kind's credits and debits are kept apart.
    struct Line {
        std::string what;
        int count = 0;
        long long coins = 0;
    };
    std::vector<Line> lines;
    std::map<std::string, std::size_t> at;
    for (const Entry& e : entries_) {
        // The suffix only separates the groups and is never printed. An entry of zero coins is
        // grouped with the credits and raises their count.
        const std::string key = e.what + (e.coins < 0 ? " (debit)" : "");
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.emplace(key, lines.size()).first;
            lines.push_back({e.what, 0, 0});
        }
        ++lines[it->second].count;
        lines[it->second].coins += e.coins;
    }
    std::string out = "  coins at start " + std::to_string(start_) + "\n";
    for (const Line& l : lines) {
        std::string left = "  " + std::string(l.coins < 0 ? "- " : "+ ") + l.what + (l.count > 1 ? " x" + std::to_string(l.count) : "");
        // Pads short names so the amounts start in one column; longer names are not cut.
        if (left.size() < 34) left.resize(34, ' ');
        out += left + " " + std::to_string(l.coins < 0 ? -l.coins : l.coins) + "\n";
    }
    out += "  " + std::to_string(start_) + " + " + std::to_string(credits()) + " - " + std::to_string(debits()) + " = " +
           std::to_string(expectedEnd()) + " (balance at end: " + std::to_string(endCoins) + ", " +
           (balances(endCoins) ? "balanced" : "NOT balanced") + ")\n";
    return out;
}

}  // namespace slots::harness
