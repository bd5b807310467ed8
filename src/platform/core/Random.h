#pragma once
// The one seeded random source of the game. Integer ranges exclude the upper
// bound, float ranges include both ends.
#include <cstdint>
#include <random>
#include "platform/core/Math.h"

namespace kv {

class Random {
public:
    static void seed(std::uint64_t s) { engine().seed(s); }
    static int range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        return lo + static_cast<int>(below(static_cast<std::uint64_t>(hiExclusive) - static_cast<std::uint64_t>(lo)));
    }
    static float range(float lo, float hi) {
        if (hi <= lo) return lo;
        // [lo, hi] inclusive: draw on a 24-bit grid that reaches both ends.
        auto step = static_cast<std::uint32_t>(below((1u << 24) + 1));
        return lo + (hi - lo) * (static_cast<float>(step) / static_cast<float>(1u << 24));
    }
    static float value() { return range(0.f, 1.f); }
    static Vec2 insideUnitCircle() {
        for (;;) {
            Vec2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
            if (v.lengthSquared() <= 1.f) return v;
        }
    }
    // A draw in [0, n), n > 0, from the engine's 64 bits by multiplication, rejecting the
    // few products that would favour some values. The same numbers on every compiler and
    // standard library (theirs differ), so the web build plays the desktop's game.
    static std::uint64_t below(std::uint64_t n) {
        unsigned __int128 product = static_cast<unsigned __int128>(engine()()) * n;
        auto low = static_cast<std::uint64_t>(product);
        if (low < n) {
            const std::uint64_t threshold = -n % n;
            while (low < threshold) {
                product = static_cast<unsigned __int128>(engine()()) * n;
                low = static_cast<std::uint64_t>(product);
            }
        }
        return static_cast<std::uint64_t>(product >> 64);
    }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e{12345};
        return e;
    }
};

}  // namespace kv
