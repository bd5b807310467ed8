#include "level/WorldTraits.h"
#include <array>
#include <iterator>
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {

// The level selection a world's spawners share with the rest of the game, in world-table order.
int CrossSceneState::* const kLevelSelection[] = {
    nullptr,
    nullptr,
    &CrossSceneState::marsLevelSelected,
    &CrossSceneState::callistoLevelSelected,
    &CrossSceneState::kepler186fLevelSelected,
    &CrossSceneState::gliese581dLevelSelected,
};
static_assert(std::size(kLevelSelection) == kWorldCount, "WorldTraits: every world table row needs its level selection here");

}  // namespace

const WorldTraits& worldTraits(World w) {
    static const std::array<WorldTraits, kWorldCount> traits = [] {
        std::array<WorldTraits, kWorldCount> t{};
        for (int i = 0; i < kWorldCount; ++i) {
            const WorldDef& d = kWorldTable[i];
            t[i] = {d.world, d.dataFile, kLevelSelection[i], d.hasDebrisSpawner, d.debrisWaitsForBothKinds,
                    d.sharedLevelScene};
        }
        return t;
    }();
    return traits[worldIndex(w)];
}

bool* debrisComplete(GameState& game, World w) {
    return worldTraits(w).hasDebrisFlag ? &game.debrisComplete[worldIndex(w)] : nullptr;
}
