#include "scenes/CombatLook.h"
#include <algorithm>
#include <array>
#include "content/Palette.h"

bool CombatLook::moonIn(int levelInWorld) const {
    return std::find(moonLevels.begin(), moonLevels.end(), levelInWorld) != moonLevels.end();
}

const CombatLook& CombatLook::of(World w) {
    static const std::array<CombatLook, kWorldCount> looks = [] {
        std::array<CombatLook, kWorldCount> t;
        for (int i = 0; i < kWorldCount; ++i) {
            const WorldDef& d = kWorldTable[i];
            const WorldLook& l = d.look;
            CombatLook& c = t[i];
            c = {d.capsTitle, l.skyTop, l.skyBottom, l.nebula, l.planet, l.surface, l.surfaceKind,
                 l.hasAtmosphere, l.atmosphere, l.moon, {}, {}};
            for (int level : l.moonLevels)
                if (level > 0) c.moonLevels.push_back(level);
            for (const char* song : l.songs)
                if (song) c.songs.emplace_back(song);
        }
        return t;
    }();
    return looks[worldIndex(w)];
}
