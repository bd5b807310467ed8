/*
 * Maps a world to the member that records its chosen level, through a table indexed by worldIndex.
 */
#include "state/CrossSceneState.h"
#include <iterator>

namespace {

// In world-table order.
int CrossSceneState::* const kLevelSelections[] = {
    &CrossSceneState::earthLevelSelected,      nullptr, &CrossSceneState::marsLevelSelected, &CrossSceneState::callistoLevelSelected,
    &CrossSceneState::kepler186fLevelSelected, &CrossSceneState::gliese581dLevelSelected,
};
// Catches a missing or extra row at compile time, but not two rows swapped.
static_assert(std::size(kLevelSelections) == kWorldCount,
              "CrossSceneState: every world table row needs its level selection here");

}  // namespace

int CrossSceneState::*CrossSceneState::levelSelectionOf(World w) { return kLevelSelections[worldIndex(w)]; }
