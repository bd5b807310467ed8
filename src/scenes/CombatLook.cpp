/*
 * Turns the world table's rows into the looks the combat scenes read, and lets an object being
 * built find out which world it is in, through the planet's tag. The looks are made once, on the
 * first call of CombatLook::of, and handed out by reference after that.
 */
#include "scenes/CombatLook.h"
#include <algorithm>
#include <array>
#include "content/Palette.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"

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
            // Zeros, and null songs below, are left out of the lists, so moonIn(0) is false.
            for (int level : l.moonLevels)
                if (level > 0) c.moonLevels.push_back(level);
            for (const char* song : l.songs)
                if (song) c.songs.emplace_back(song);
        }
        return t;
    }();
    return looks[worldIndex(w)];
}

const WorldRocks* CombatWorld::rocksHere(kv::Runtime& rt) {
    kv::Object* planet = rt.findWithTag(tag::Planet);
    const CombatWorld* w = planet ? planet->get<CombatWorld>() : nullptr;
    return w ? &worldDef(w->world).look.rocks : nullptr;
}

kv::Color CombatWorld::tintHere(kv::Runtime& rt) {
    const WorldRocks* rocks = rocksHere(rt);
    if (!rocks) return {1, 1, 1, 1};
    // Metal takes half the share rocks do: it stays metal.
    const float k = rocks->share * 0.5f;
    // With a share of 0.4, k is 0.2, and a tint channel of 0.5 multiplies by 0.9.
    return {kv::lerp(1, rocks->tint.r, k), kv::lerp(1, rocks->tint.g, k), kv::lerp(1, rocks->tint.b, k), 1};
}
