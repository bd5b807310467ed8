#pragma once
// What differs between the bosses in the rules they share (their level, the
// sound of a tap, what a missile costs them, how far in front of them the
// purple hit particles are drawn, whether a tap still counts once they are
// down) is their row of the boss table.
#include "content/BossTable.h"

using BossTraits = BossDef;

// The row of boss `number`; a number with no row stops the program, never
// standing in for another boss.
const BossDef& bossTraits(int number);
