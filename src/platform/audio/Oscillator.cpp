/*
 * Backs Oscillator::sine() with a table of one full turn, built on first use and read by
 * interpolating between neighbouring entries.
 */
#include "platform/audio/Oscillator.h"

#include <array>
#include <cmath>

namespace kv {

namespace {

constexpr int kTableSize = 4096;

// The extra last entry repeats the start of the turn, so interpolation can read one past index
// 4095.
const std::array<float, kTableSize + 1>& sineTable() {
    // Initialising a local static is thread-safe, which matters when songs render in parallel.
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[std::size_t(i)] = float(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        return t;
    }();
    return table;
}

} // namespace

float Oscillator::sine(float cycles) {
    const float x = (cycles - std::floor(cycles)) * kTableSize;
    int i = int(x);
    float frac = x - float(i);
    if (i >= kTableSize) { i = 0; frac = 0.f; } // a tiny negative argument rounds up to a whole turn
    const auto& t = sineTable();
    return t[std::size_t(i)] + (t[std::size_t(i) + 1] - t[std::size_t(i)]) * frac;
}

} // namespace kv
