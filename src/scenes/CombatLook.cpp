#include "scenes/CombatLook.h"
#include <algorithm>
#include <array>
#include "platform/ui/Palette.h"

using kv::rgbHex;

bool CombatLook::moonIn(int levelInWorld) const {
    return std::find(moonLevels.begin(), moonLevels.end(), levelInWorld) != moonLevels.end();
}

const CombatLook& CombatLook::of(World w) {
    using S = CombatLook::Surface;
    const kv::Color top = kv::Palette::spaceTop, bottom = kv::Palette::spaceBottom;
    const kv::Color grey = rgbHex(0x9AA3AD);
    static const std::array<CombatLook, kWorldCount> looks{{
        {"EARTH", top, bottom, rgbHex(0x1B2A6B), rgbHex(0x1E6FD9), rgbHex(0x3FA34D), S::Continents, true,
         rgbHex(0x7FD4FF), grey, {5, 8, 11, 13, 14}, {"level1", "level2", "level3"}},
        {"MOON", top, bottom, rgbHex(0x2A2F3A), grey, rgbHex(0x6F7782), S::Craters, false, {}, grey, {},
         {"level2", "level3", "level4"}},
        {"MARS", top, bottom, rgbHex(0x4A1410), rgbHex(0xC1440E), rgbHex(0x8E2F0A), S::Craters, true,
         rgbHex(0xFF8A5C), rgbHex(0x8C7B6B), {}, {"level3", "level4", "level5"}},
        {"CALLISTO", top, bottom, rgbHex(0x5C3B1E), rgbHex(0x7A6A58), rgbHex(0x5A4D40), S::Craters, false, {},
         grey, {}, {"level4", "level5", "level6"}},
        {"KEPLER-186F", top, bottom, rgbHex(0x2B1247), rgbHex(0x6B3FA0), rgbHex(0x9C6BD6), S::Bands, true,
         rgbHex(0xC9A7FF), grey, {}, {"level5", "level6"}},
        {"GLIESE 581D", top, bottom, rgbHex(0x0E3B3A), rgbHex(0x1F8A7A), rgbHex(0x39B59E), S::Continents, true,
         rgbHex(0x7FFFE1), grey, {}, {"level5", "level6"}},
    }};
    return looks[worldIndex(w)];
}
