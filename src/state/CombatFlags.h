#pragma once
// Flags owned by the planet and by bosses 1 and 2, held here so that the wave
// spawners and the level completion can read them before those components
// exist. The owners refer to these (EPlanetScript::isEarthDestroyed,
// Boss1::bossAlive, Boss2::bossAlive) rather than declaring their own.
class CombatFlags {
public:
    // The planet of the current level has been destroyed: no reward, no completion flag.
    static inline bool isEarthDestroyed = false;
    static inline bool boss1Alive = true;
    static inline bool boss2Alive = true;

    // Process-start values; for tests.
    static void resetToProcessStart();
};
