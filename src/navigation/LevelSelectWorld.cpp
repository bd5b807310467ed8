/*
 * Holds one table row per world and answers scene and unlock questions from it. A row follows one
 * of two schemes, a run of consecutive scenes or a shared scene plus a boss scene, and
 * scenePerLevel() picks the branch in both hasScene and sceneOfLevel.
 */
#include "navigation/LevelSelectWorld.h"
#include "state/Controlador.h"

namespace {
// Rows are found by worldIndex, so their order must match it; -1 marks the scheme a world does not
// use.
const LevelSelectWorld kWorlds[kWorldCount] = {
    {World::Earth, 8, -1, 22, &Controlador::earthLevelSelected, 2},
    {World::Moon, 23, -1, 37, nullptr, 1},
    {World::Mars, -1, 38, 39, &Controlador::marsLevelSelected, 1},
    {World::Callisto, -1, 41, 42, &Controlador::callistoLevelSelected, 1},
    {World::Kepler186f, -1, 45, 46, &Controlador::kepler186fLevelSelected, 1},
    {World::Gliese581d, -1, 48, 49, &Controlador::gliese581dLevelSelected, 1},
};
}  // namespace

const LevelSelectWorld& LevelSelectWorld::of(World w) { return kWorlds[worldIndex(w)]; }

bool LevelSelectWorld::worldOfScene(int scene, World& out) {
    for (const LevelSelectWorld& w : kWorlds)
        if (w.hasScene(scene)) {
            out = w.world;
            return true;
        }
    return false;
}

bool LevelSelectWorld::hasScene(int scene) const {
    // The upper bound is exclusive: Earth's 15 levels cover scenes 8 to 22.
    if (scenePerLevel()) return scene >= firstLevelScene && scene < firstLevelScene + kLevelsPerWorld;
    return scene == sharedScene || scene == bossScene;
}

int LevelSelectWorld::listedButtons() const { return kLevelsPerWorld - firstListedLevel + 1; }

int LevelSelectWorld::sceneOfLevel(int levelInWorld) const {
    if (scenePerLevel()) return firstLevelScene + levelInWorld - 1;
    return levelInWorld == kLevelsPerWorld ? bossScene : sharedScene;
}

bool LevelSelectWorld::unlocked(int levelInWorld, int progress) const {
    // Button i of a list is enabled when `level` > base + i; for every world
    // that is `level` > 15 w + n - 2. The tutorial is always open.
    if (world == World::Earth && levelInWorld == 1) return true;
    // The strict comparison with - 2 lets in a player whose progress is one below this level's own
    // value.
    return progress > progressValue(world, levelInWorld) - 2;
}
