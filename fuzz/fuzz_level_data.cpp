// A world's level data file: the first byte picks the world, the rest is the file.
// Templates are the game's own attacker, diamond and debris names plus one that
// exists but plays no part in a level, so every branch of the checker is reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include "content/SpawnerTemplates.h"
#include "level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const World w = static_cast<World>(data[0] % kWorldCount);
    auto exists = [](const std::string& n) {
        return templates::isAttacker(n) || templates::isDiamondOrDebris(n) || n == templates::Boss1;
    };
    std::string error;
    auto d = LevelData::parse(w, std::string(reinterpret_cast<const char*>(data) + 1, size - 1), "fuzz.json", exists, error);
    if (!d) {
        if (error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();  // a refusal names the file
        return 0;
    }
    // What the checker lets through, a level can run.
    for (const LevelTables& t : d->levels)
        for (const Wave& wave : t.waves)
            if (!(wave.rate >= LevelDataLimits::kMinRate) || wave.count < 0 || wave.count > LevelDataLimits::kMaxCount)
                __builtin_trap();
    if (d->spawnPoints.empty() || d->enemiesToUse.empty()) __builtin_trap();
    return 0;
}
