#pragma once
// The whole progression of the game: which level sets which `level` value and
// what a first clear pays, for the world spawners, the tutorial and the boss ends.
#include <vector>
#include "content/ProgressionRow.h"
#include "content/World.h"

class ProgressionTable {
public:
    static constexpr int kReplayPlatinum = 100;      // any other win of a wave level
    static constexpr int kBossReplayPlatinum = 500;  // a boss beaten again
    static constexpr int kBossEndHexa = 2;           // a boss beaten for the first time

    // The rows a world spawner tests, in table order.
    static const std::vector<ProgressionRow>& worldRows(World w);
    // The row a boss end applies (hexa = kBossEndHexa).
    static ProgressionRow bossEndRow(World w);
    // The tutorial's row (Earth level 1, scene 8).
    static ProgressionRow tutorialRow();
};
