#include "state/ProgressLimits.h"
#include <algorithm>
#include <climits>
#include "content/WorldTable.h"

namespace {
constexpr ProgressLimits::Range kCount{0, INT_MAX};
constexpr ProgressLimits::Range kUpgrade{0, ProgressLimits::kMaxUpgradeLevel};
constexpr ProgressLimits::Range kSkin{0, Player::kSkinEquipped};  // locked, owned, equipped
// The last level of the last world.
constexpr ProgressLimits::Range kProgress{0, kLevelsPerWorld * kWorldCount};

struct Limit {
    std::string_view field;
    ProgressLimits::Range range;
};
constexpr ProgressLimits::Range kBought{0, 1};
constexpr Limit kLimits[] = {
    {"level", kProgress},
    {"satelite", kUpgrade},
    {"shieldLvl", kUpgrade},
    {"hexaCannonLvl", kUpgrade},
    {"user", kBought},
    {"factorys", {0, 3}},  // none, shields, HexaBombs, both
    {"misiles", {0, 11}},  // 3, then 2 more a bundle
    {"tutorialCompletadoA", {0, 2}},
    {"promo1", kBought},
    {"promo2", kBought},
    {"promo3", kBought},
    {"promo4", kBought},
    {"skin0", kSkin},
    {"skin1", kSkin},
    {"skin2", kSkin},
    {"skin3", kSkin},
    {"skin4", kSkin},
    {"skin5", kSkin},
    {"skin6", kSkin},
    {"skin7", kSkin},
    {"skin8", kSkin},
    {"skin9", kSkin},
};
}  // namespace

ProgressLimits::Range ProgressLimits::of(std::string_view f) {
    for (const Limit& l : kLimits)
        if (l.field == f) return l.range;
    // Stocks, currencies, statistics, tiers and marks are never negative; vibracion counts
    // only 1 as on, so any value of it is kept.
    return f == "vibracion" ? ProgressLimits::Range{INT_MIN, INT_MAX} : kCount;
}

bool ProgressLimits::clamp(Player::Values& values) {
    bool moved = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Range r = of(Player::fields()[i].key);
        const int v = std::clamp(values[i], r.low, r.high);
        moved = moved || v != values[i];
        values[i] = v;
    }
    return moved;
}
