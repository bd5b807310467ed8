#pragma once
// The autoplay bot in the shop, on the world map before it goes to a level.
// It opens the shop, reads the two balances, the levels the bars show and the
// HexaBombs in stock, lets ShopPolicy pick the next good and presses that
// good's button (its tab first), one at a time, until the policy wants
// nothing more; then it closes the shop, and on the map buys shield charges
// while the map's shield chip shows the stock running low. It
// presses only buttons the screen offers, and closes the shop after
// kMaxSeconds of a visit whatever is left.
//
// A single run shops once, before its level. A campaign shops on every visit
// of the map, with what its levels (and their rewarded ads) have paid.
#include <optional>
#include <string>
#include "app/AutoplayRoad.h"
#include "level/DefendedPlanet.h"
#include "meta/ShopScript.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

// What a player holds, as the shop and the last level showed it.
struct Holdings {
    long long platinum = 0;
    long long hexa = 0;
    int satellite = 0;
    int shield = 0;
    int cannonLevel = 0;
    bool cannon = false;  // the HexaCannon unlocked
    int bombs = -1;       // HexaBombs in stock; -1 when not seen
    int shields = -1;     // shield charges the last level's button showed; -1 when not seen
};

// A sensible player's shopping, as rules in the order they are tried:
//  1. Hexa cores buy a pack of HexaBombs when the stock is low; otherwise
//     they go to the HexaCannon's levels once the cannon is there, else to
//     satellite and shield levels, the lower one first.
//  2. Platinum keeps a reserve for the repairs and shield charges of a bad
//     level or two; only what is above it is spent in the shop.
//  3. A pack of HexaBombs when the stock is low.
//  4. Satellite and shield levels, the lower one first, up to kLevelsBeforeCannon each.
//  5. The HexaCannon unlock.
//  6. The rest of the satellite and shield levels.
//  7. On the map, one shield charge at a time while the stock is low, a
//     smaller reserve for the next level's repairs kept.
struct ShopPolicy {
    enum class Good {
        None,
        CannonLevelHX,
        SatelliteHX,
        ShieldLevelHX,
        SatellitePL,
        ShieldLevelPL,
        CannonUnlockPL,
        BombsPL,
        BombsHX,
        ShieldCharge,  // the map's button, outside the shop
    };
    static constexpr long long kRepairReserve = 5LL * DefendedPlanet::kRepairCost;
    // What the shop leaves untouched: a level that goes wrong costs a dozen repairs and more
    // shield charges, and a bot that cannot pay them loses the level again and again.
    static constexpr long long kShopReserve = 20LL * DefendedPlanet::kRepairCost;
    static constexpr int kLowBombs = 5;
    static constexpr int kLowShields = 6;  // a charge (500 PL) saves about a repair (1000 PL)
    static constexpr int kLevelsBeforeCannon = 5;

    // The next good to buy in the shop; None when nothing more is worth it.
    static Good inShop(const Holdings& h);
    // On the map: ShieldCharge or None.
    static Good onMap(const Holdings& h);
};

class AutoplayShopper {
public:
    static constexpr double kMaxSeconds = 40;

    // `campaign`: shop on every visit of the map, not only before the first level.
    explicit AutoplayShopper(bool campaign = false) : campaign_(campaign) {}

    // What to press on the world map; nothing elsewhere, or once this visit's shopping is done.
    std::optional<AutoplayRoad::Move> next(kv::Runtime& rt);
    // Told of every button the bot has pressed off the levels.
    void pressed(const std::string& button);
    // The shield charges the level's shield button shows, read by the bot in a level.
    void sawShields(int count) { shieldsSeen_ = count; }

private:
    std::optional<AutoplayRoad::Move> inShop(kv::Runtime& rt);
    Holdings onTheMap(kv::Runtime& rt) const;

    bool campaign_;
    bool backFromLevel_ = false;  // a result screen has been seen
    bool looked_ = false;         // the shop has been open during this visit of the map
    double visitSince_ = 0;
    int lastScene_ = -1;
    int shieldsSeen_ = -1;
    long long platinumSeen_ = -1;  // the balance the shop showed last
};
