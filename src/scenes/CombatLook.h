#pragma once
// What a world's combat scenes look like: the sky, the planet, the moon that
// circles it in the levels that have one, and the level songs, as the world
// table's rows give them; the assembly (CombatScene) is the same for all.
#include <string>
#include <vector>
#include "content/World.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

struct CombatLook {
    using Surface = WorldLook::Surface;

    const char* title;
    kv::Color skyTop, skyBottom, nebula;
    kv::Color planet, surface;
    Surface surfaceKind;
    bool hasAtmosphere;
    kv::Color atmosphere;
    kv::Color moon;
    std::vector<int> moonLevels;  // levels of the world (1-14) whose scene has the orbiting moon
    std::vector<std::string> songs;

    bool moonIn(int levelInWorld) const;
    static const CombatLook& of(World w);
};

// On the planet of a combat scene: the world it is, so what comes at it can
// take the world's look when it is made.
class CombatWorld : public kv::Component {
public:
    World world = World::Earth;

    // The rocks' look of the world being fought in; null outside a combat scene.
    static const WorldRocks* rocksHere(kv::Runtime& rt);
    // What the world's tint does to a drawing of metal (debris, drones, capsules):
    // the colour its renderer multiplies by; white outside a combat scene.
    static kv::Color tintHere(kv::Runtime& rt);
};
