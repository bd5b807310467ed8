/*
 * Wave spawner phases: COUNTING, SPAWNING, WAITING, then COUNTING again or WAVES_COMPLETED.
 */
#pragma once

enum class SpawnState : int { SPAWNING = 0, WAITING = 1, COUNTING = 2, WAVES_COMPLETED = 3 };
