/*
 * Holds the table of world looks, finds the row of a world and tells whether a level has the
 * orbiting moon. The table is built on the first request and lives as long as the program, so
 * callers may keep the reference they get.
 */
#include "scenes/CombatLook.h"
#include <algorithm>
#include <array>
#include "content/Palette.h"

bool CombatLook::moonIn(int levelInWorld) const {
    // An empty list, as in five of the six rows, gives false for every level. So does level 0, the
    // shared scene, since no row lists it.
    return std::find(moonLevels.begin(), moonLevels.end(), levelInWorld) != moonLevels.end();
}

const CombatLook& CombatLook::of(World w) {
    using S = CombatLook::Surface;
    const kv::Color top = Palette::spaceTop, bottom = Palette::spaceBottom;
    const kv::Color grey = Palette::Moon::rock;
    // Rows stand in worldIndex order. The array would accept a row too few and leave the last
    // title null, so a new world needs its row here, at its index.
    static const std::array<CombatLook, kWorldCount> looks{{
        {"EARTH", top, bottom, Palette::Earth::nebula, Palette::Earth::ocean, Palette::Earth::land, S::Continents, true,
         Palette::Earth::atmosphere, grey, {5, 8, 11, 13, 14}, {"level1", "level2", "level3"}},
        {"MOON", top, bottom, Palette::Moon::nebula, grey, Palette::Moon::ground, S::Craters, false, {}, grey, {},
         {"level2", "level3", "level4"}},
        {"MARS", top, bottom, Palette::Mars::nebula, Palette::Mars::rock, Palette::Mars::ground, S::Craters, true,
         Palette::Mars::atmosphere, Palette::Mars::moon, {}, {"level3", "level4", "level5"}},
        {"CALLISTO", top, bottom, Palette::Callisto::nebula, Palette::Callisto::rock, Palette::Callisto::ground, S::Scars, false, {},
         grey, {}, {"level4", "level5", "level6"}},
        {"KEPLER-186F", top, bottom, Palette::Kepler::nebula, Palette::Kepler::rock, Palette::Kepler::ground, S::Bands, true,
         Palette::Kepler::atmosphere, grey, {}, {"level5", "level6"}},
        {"GLIESE 581D", top, bottom, Palette::Gliese::nebula, Palette::Gliese::sea, Palette::Gliese::land, S::Continents, true,
         Palette::Gliese::atmosphere, grey, {}, {"level5", "level6"}},
    }};
    return looks[worldIndex(w)];
}
