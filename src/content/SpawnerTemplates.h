#pragma once
// The templates a level's wave spawners may send at the planet, by spawner:
// the world spawner sends attackers (asteroids in every skin's look, drones,
// capsules), the diamond-and-debris spawner diamonds and debris. A level file
// that lists anything else (a boss, a black hole, a missile) is refused: the
// spawner would wait for an attacker that never comes, or never needs to be cleared.
#include <string_view>
#include "content/TemplateNames.h"

namespace templates {

inline bool isAttacker(std::string_view name) {
    for (const auto& slot : AsteroidBySkin)
        for (const char* kind : slot)
            if (name == kind) return true;
    return name == CallistoDrone || name == Capsule;
}

inline bool isDiamondOrDebris(std::string_view name) {
    return name == Diamond || name == BigDebris || name == SmallDebris;
}

}  // namespace templates
