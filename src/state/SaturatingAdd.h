#pragma once
// Currency and counter additions that stop at the int range instead of
// wrapping: a record already near the top must not turn negative on a reward.
#include <limits>

inline int saturatingAdd(int value, int amount) {
    long long sum = static_cast<long long>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
