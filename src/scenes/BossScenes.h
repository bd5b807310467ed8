#pragma once
// Every boss level is one assembly: the player's record, the combat scene of
// the boss's world at level 15, the boss song, the boss's own scene marks,
// its health bar under the planet's and the opening caption (and any panel of
// its own), the boss or the spawner that sends it, and the arsenal. What
// differs is the boss table's row (content/BossTable.h) and the boss's scene
// parts, which its templates file defines; the parts table in BossScenes.cpp
// has one entry per boss table row, checked when it compiles.
#include "content/BossTable.h"
#include <vector>
#include "platform/core/Runtime.h"
#include "platform/render/Shape.h"

struct BossSceneParts {
    // The name of the health bar's fill image, which the boss finds.
    const char* healthBar;
    // Scene objects the boss finds by name (its firing position, its target),
    // made before the canvas; null: none.
    void (*addMarks)(kv::Runtime& rt, const BossDef& boss);
    // A panel of its own on the canvas, after the caption; null: none.
    kv::Object* (*addPanel)(kv::Runtime& rt, kv::Object& canvas);
    // The boss, or the spawner that sends it; `caption` and `panel` may be null.
    void (*addBoss)(kv::Runtime& rt, const BossDef& boss, kv::Object* caption, kv::Object* panel);
    // The boss's own look, face on, in world units about its centre: the
    // emblem of its level's loading panel.
    void (*emblem)(std::vector<kv::Shape>& out);
};

namespace BossScenes {

// The scene parts of boss `number`; null for a number with no row.
const BossSceneParts* partsOf(int number);

void assemble(kv::Runtime& rt, const BossDef& boss);
// Registers the level of boss `number` ("Mars level 15: boss 3").
void registerScene(kv::Runtime& rt, int number);
void registerAll(kv::Runtime& rt);

// The spawner of a boss that is sent in (bosses 1 and 2), named `name`, where
// the boss enters; it shows `caption` for the intro.
template <typename Spawner>
Spawner& addSpawner(kv::Runtime& rt, const char* name, const BossDef& boss, kv::Object* caption) {
    kv::Object& o = rt.create(name);
    o.setPosition(boss.entersAt);
    Spawner& spawner = o.template add<Spawner>();
    if (caption) spawner.openingCaption = caption->ref();
    return spawner;
}

}  // namespace BossScenes
