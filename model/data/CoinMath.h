#pragma once
// Coin arithmetic. Balances and amounts are 32-bit signed counts; sums and products are taken
// in 64 bits and then held at the ends of the 32-bit range instead of wrapping.

#include <climits>

namespace coinmath {

[[nodiscard]] constexpr int clamp(long long value) {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

[[nodiscard]] constexpr int sum(int a, long long b) { return clamp(static_cast<long long>(a) + b); }

[[nodiscard]] constexpr int product(int a, int b) { return clamp(static_cast<long long>(a) * b); }

// bet x win count / 100: coins won for a win counted in hundredths of the bet, rounded toward
// zero.
[[nodiscard]] constexpr int hundredths(int bet, int winCount) {
    return clamp(static_cast<long long>(bet) * winCount / 100);
}

}  // namespace coinmath
