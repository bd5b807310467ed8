#pragma once
// The second spawner of the Moon to Gliese 581d levels: a parallel wave table
// of diamonds ("Diamond") and debris ("Escombros") that raises its world's
// process-wide completion flag once its last wave is cleared.
#include <array>
#include "content/World.h"
#include "level/WaveSpawner.h"

class GameState;

struct WorldTraits;

class DiamondDebrisSpawner : public WaveSpawner {
public:
    std::vector<std::string> enemies;
    // enemiesWave1 ... enemiesWave14 and specialWave1 ... specialWave14: the
    // per-level sets and tables of the worlds whose levels share one scene.
    std::array<std::vector<std::string>, kWaveLevelsPerWorld> enemiesWave;
    std::array<std::vector<Wave>, kWaveLevelsPerWorld> specialWave;

    // Creation: the level selection picks the table and the template set.
    void awake() override;
    void start() override;

    World world() const;

    // Names the game's completion flags in its StateRegistry ("EWave03Spawner.eWave03Complete", ...).
    static void registerCompletionFlags(GameState& game);

protected:
    explicit DiamondDebrisSpawner(World w);
    // The flag operation every diamond-and-debris spawner runs each frame.
    void raiseFlag();

    const std::vector<std::string>& spawnSet() const override { return enemies; }
    bool attackersRemain() const override;

private:
    const WorldTraits& traits_;
};
