/*
 * Turns the saved progress number into one world's line of text, and on a level select also
 * switches the marks of the cleared levels. The overload with a runtime only finds out whether the
 * next level has a scene, then leaves the wording to the other.
 */
#include "scenes/WorldProgress.h"
#include <algorithm>
#include "navigation/LevelSelectWorld.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Runtime.h"
#include "scenes/CombatLook.h"
#include "state/GameState.h"
#include "state/Player.h"

std::string WorldProgress::progressLine(World w, int progress, bool nextPlayable) {
    // Progress counts through all worlds, so the world's start is taken off: with a start of 15,
    // progress 22 gives 7 and progress 3 gives 0.
    const int cleared = std::clamp(progress - progressValue(w, 0), 0, kLevelsPerWorld);
    if (cleared == kLevelsPerWorld) return "ALL 15 LEVELS CLEARED";
    // Leaving Earth out also keeps the index below from becoming -1: the line names the world
    // before this one.
    if (w != World::Earth && progress < progressValue(w, 0))
        return kLockedLine + std::string(CombatLook::of(static_cast<World>(worldIndex(w) - 1)).title);
    std::string line = std::to_string(cleared) + " / 15 ";
    if (!nextPlayable) return line + "LEVELS CLEARED";
    // At most 15, since a complete world has returned above; 14 cleared makes it 15, the boss.
    const int next = cleared + 1;
    return line + "CLEARED  \u00B7  NEXT: " + (next == kLevelsPerWorld ? std::string("THE BOSS") : "LEVEL " + std::to_string(next));
}

std::string WorldProgress::progressLine(const kv::Runtime& rt, World w, int progress) {
    // Clamped before the 1 is added, so the level asked for stays within 1 to 15 even when the
    // world is complete or locked.
    const int next = std::clamp(progress - progressValue(w, 0), 0, kLevelsPerWorld - 1) + 1;
    return progressLine(w, progress, rt.hasScene(LevelSelectWorld::of(w).sceneOfLevel(next)));
}

void WorldProgress::start() {
    // Mark i belongs to level i + 1.
    for (std::size_t i = 0; i < marks.size(); ++i)
        kv::setActive(marks[i], gameState(*this).record.level >= progressValue(world, static_cast<int>(i) + 1));
    LayoutWidgets::set(progressText, progressLine(runtime(), world, gameState(*this).record.level));
}
