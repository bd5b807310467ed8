#pragma once
// The autoplay bot in the shop, on the world map before it goes to a level.
// It opens the shop, reads the two balances, the prices on the buttons and
// the levels the bars show, and buys as a sensible player does: the
// HexaCannon's levels with hexa cores once the cannon is there, otherwise
// satellite and shield levels (the lower one first) with hexa cores, then
// with platinum, then the cannon itself, and HexaBombs when the stock runs
// low and nothing better is left. Then it closes the shop. It presses only
// buttons the screen offers, one at a time, and closes the shop after
// kMaxSeconds of a visit whatever is left.
#include <optional>
#include "app/AutoplayRoad.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

class AutoplayShopper {
public:
    static constexpr double kMaxSeconds = 40;
    static constexpr int kLowBombStock = 10;

    // What to press on the world map; nothing elsewhere, or once this visit's shopping is done.
    std::optional<AutoplayRoad::Move> next(kv::Runtime& rt);

private:
    std::optional<AutoplayRoad::Move> inShop(kv::Runtime& rt) const;

    bool backFromLevel_ = false;  // a result screen has been seen
    bool looked_ = false;         // the shop has been open during this visit of the map
    double visitSince_ = 0;
    int lastScene_ = -1;
};
