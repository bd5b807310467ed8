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
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(engine());
    }
    static float range(float lo, float hi) {
        if (hi <= lo) return lo;
        // [lo, hi] inclusive: draw on a 24-bit grid that reaches both ends.
        auto step = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(engine());
        return lo + (hi - lo) * (static_cast<float>(step) / static_cast<float>(1u << 24));
    }
    static float value() { return range(0.f, 1.f); }
    static Vec2 insideUnitCircle() {
        for (;;) {
            Vec2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
            if (v.lengthSquared() <= 1.f) return v;
        }
    }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e{12345};
        return e;
    }
};

}  // namespace kv
