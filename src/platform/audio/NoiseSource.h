#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

// Seeded white noise in [-1, 1]: the same seed gives the same clip every run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // A seed drawn from a name, so each named clip has noise of its own.
    static NoiseSource forName(std::string_view name) {
        std::uint32_t h = 2166136261u; // FNV-1a
        for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
        return NoiseSource(h);
    }

    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) * (2.f / 4294967295.f) - 1.f;
    }

private:
    std::uint32_t state_;
};

} // namespace kv
