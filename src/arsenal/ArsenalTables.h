#pragma once
// The numbers the weapons take from the upgrade levels, in one place. A level
// outside 0 to 10 has no entry: the component keeps the value it was given.
#include <optional>
#include <string_view>

namespace kv { class Runtime; }

struct ArsenalTables {
    static constexpr int kMaxUpgrade = 10;
    // In the tutorial level: free shields and bombs, no statistics, its own timings.
    static constexpr float kTutorialCannonRecharge = 5.f;   // seconds
    static constexpr float kTutorialSatelliteWait = 40.f;   // seconds

    // Seconds for the HexaCannon to charge after a shot, by hexaCannonLvl: 30 down to 10.
    static std::optional<float> cannonRecharge(int level);
    // Seconds a shield stands, by shieldLvl: 3.5 up to 13.5.
    static std::optional<float> shieldTime(int level);
    // Seconds the satellite waits before each salvo, by satelite: 20 down to 5.
    static std::optional<float> satelliteWait(int level);
    // Only these salvo sizes fire: 3 at the start and 2 more per promotion bundle.
    static bool isSalvoSize(int misiles);

    static bool inTutorial(kv::Runtime& rt);
    // One weapon out of its stock and onto its count, stored as one step (a kill between the
    // two writes would give a free one, or one spent uncounted); the count stops at the top.
    static void spendOne(kv::Runtime& rt, std::string_view stock, std::string_view count);
};
