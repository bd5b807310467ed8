#pragma once
// Collision layers of the game's objects.
#include <cstdint>

namespace layer {

enum Id : int {
    Default = 0,
    Boss = 10,  // the bosses' hit areas: what the HexaCannon's ray sees
};

inline constexpr std::uint32_t mask(Id l) { return 1u << l; }

}  // namespace layer
