/*
 * Answers which scene a level uses, which world a scene belongs to and whether a level is open,
 * from one table built at start-up out of the world definitions.
 */
#include "navigation/LevelSelectWorld.h"
#include <array>
#include "content/BossTable.h"
#include "state/CrossSceneState.h"

namespace {

// Filled in kWorldTable order but read through worldIndex, so the two orders must agree. The
// entries are constant and last as long as the program, which lets screens hold references to
// them.
const std::array<LevelSelectWorld, kWorldCount> kWorlds = [] {
    std::array<LevelSelectWorld, kWorldCount> t{};
    for (int i = 0; i < kWorldCount; ++i) {
        const WorldDef& d = kWorldTable[i];
        t[i] = {d.world,          d.firstLevelScene, d.sharedLevelScene, scene::bossOf(d.world),
                CrossSceneState::levelSelectionOf(d.world), d.firstListedLevel};
    }
    return t;
}();

}  // namespace

const LevelSelectWorld& LevelSelectWorld::of(World w) { return kWorlds[worldIndex(w)]; }

// On false, out is left untouched, so callers must test the result first.
bool LevelSelectWorld::worldOfScene(int scene, World& out) {
    for (const LevelSelectWorld& w : kWorlds)
        if (w.hasScene(scene)) {
            out = w.world;
            return true;
        }
    return false;
}

bool LevelSelectWorld::hasScene(int scene) const {
    if (scenePerLevel()) return scene >= firstLevelScene && scene < firstLevelScene + kLevelsPerWorld;
    return scene == sharedScene || scene == bossScene;
}

// Both ends count: a list starting at level 2 has 15 - 2 + 1 = 14 buttons.
int LevelSelectWorld::listedButtons() const { return kLevelsPerWorld - firstListedLevel + 1; }

int LevelSelectWorld::sceneOfLevel(int levelInWorld) const {
    if (scenePerLevel()) return firstLevelScene + levelInWorld - 1;
    return levelInWorld == kLevelsPerWorld ? bossScene : sharedScene;
}

bool LevelSelectWorld::unlocked(int levelInWorld, int progress) const {
    // Button i of a list is enabled when `level` > base + i; for every world
    // that is `level` > 15 w + n - 2. The tutorial is always open.
    if (world == World::Earth && levelInWorld == 1) return true;
    // For w = 1 and n = 3 the bound is 15 + 3 - 2 = 16, so the level opens at progress 17.
    return progress > progressValue(world, levelInWorld) - 2;
}
