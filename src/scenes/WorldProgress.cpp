#include "scenes/WorldProgress.h"
#include <algorithm>
#include "online/LayoutWidgets.h"
#include "scenes/CombatLook.h"
#include "state/Player.h"

std::string WorldProgress::progressLine(World w, int progress) {
    const int cleared = std::clamp(progress - progressValue(w, 0), 0, kLevelsPerWorld);
    if (cleared == kLevelsPerWorld) return "ALL 15 LEVELS CLEARED";
    if (w != World::Earth && progress < progressValue(w, 0))
        return kLockedLine + std::string(CombatLook::of(static_cast<World>(worldIndex(w) - 1)).title);
    return std::to_string(cleared) + " / 15 LEVELS CLEARED";
}

void WorldProgress::start() {
    for (std::size_t i = 0; i < marks.size(); ++i)
        kv::setActive(marks[i], Player::level >= progressValue(world, static_cast<int>(i) + 1));
    LayoutWidgets::set(progressText, progressLine(world, Player::level));
}
