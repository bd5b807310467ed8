#include "scenes/CombatLook.h"
#include <algorithm>
#include <array>
#include "content/Palette.h"


bool CombatLook::moonIn(int levelInWorld) const {
    return std::find(moonLevels.begin(), moonLevels.end(), levelInWorld) != moonLevels.end();
}

const CombatLook& CombatLook::of(World w) {
    using S = CombatLook::Surface;
    const kv::Color top = Palette::spaceTop, bottom = Palette::spaceBottom;
    const kv::Color grey = kv::Color::hex(0x9AA3AD);
    static const std::array<CombatLook, kWorldCount> looks{{
        {"EARTH", top, bottom, kv::Color::hex(0x1B2A6B), kv::Color::hex(0x1E6FD9), kv::Color::hex(0x3FA34D), S::Continents, true,
         kv::Color::hex(0x7FD4FF), grey, {5, 8, 11, 13, 14}, {"level1", "level2", "level3"}},
        {"MOON", top, bottom, kv::Color::hex(0x2A2F3A), grey, kv::Color::hex(0x6F7782), S::Craters, false, {}, grey, {},
         {"level2", "level3", "level4"}},
        {"MARS", top, bottom, kv::Color::hex(0x4A1410), kv::Color::hex(0xC1440E), kv::Color::hex(0x8E2F0A), S::Craters, true,
         kv::Color::hex(0xFF8A5C), kv::Color::hex(0x8C7B6B), {}, {"level3", "level4", "level5"}},
        {"CALLISTO", top, bottom, kv::Color::hex(0x5C3B1E), kv::Color::hex(0x7A6A58), kv::Color::hex(0x5A4D40), S::Craters, false, {},
         grey, {}, {"level4", "level5", "level6"}},
        {"KEPLER-186F", top, bottom, kv::Color::hex(0x2B1247), kv::Color::hex(0x6B3FA0), kv::Color::hex(0x9C6BD6), S::Bands, true,
         kv::Color::hex(0xC9A7FF), grey, {}, {"level5", "level6"}},
        {"GLIESE 581D", top, bottom, kv::Color::hex(0x0E3B3A), kv::Color::hex(0x1F8A7A), kv::Color::hex(0x39B59E), S::Continents, true,
         kv::Color::hex(0x7FFFE1), grey, {}, {"level5", "level6"}},
    }};
    return looks[worldIndex(w)];
}
