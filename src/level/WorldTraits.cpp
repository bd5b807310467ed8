/*
 * Builds the spawner traits from kWorldTable on first use and hands out references into that one
 * static table, so a spawner can keep its reference as a member.
 */
#include "level/WorldTraits.h"
#include <array>
#include "state/CrossSceneState.h"
#include "state/GameState.h"

const WorldTraits& worldTraits(World w) {
    static const std::array<WorldTraits, kWorldCount> traits = [] {
        std::array<WorldTraits, kWorldCount> t{};
        for (int i = 0; i < kWorldCount; ++i) {
            const WorldDef& d = kWorldTable[i];
            // Only a world whose levels share one scene tells its spawners the level that way.
            int CrossSceneState::*selection = d.sharedLevelScene > 0 ? CrossSceneState::levelSelectionOf(d.world) : nullptr;
            // Stored by table position but looked up by worldIndex(), so kWorldTable has to list
            // the worlds in that order.
            t[i] = {d.world, d.dataFile, selection, d.hasDebrisSpawner, d.debrisWaitsForBothKinds, d.sharedLevelScene};
        }
        return t;
    }();
    return traits[worldIndex(w)];
}

bool* debrisComplete(GameState& game, World w) {
    return worldTraits(w).hasDebrisFlag ? &game.debrisComplete[worldIndex(w)] : nullptr;
}
