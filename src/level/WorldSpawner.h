#pragma once
// The world spawner of a level scene: spawns the attackers tagged "Enemy" from
// the template set of the equipped skin and, once its waves (and, from the
// Moon on, those of the diamond-and-debris spawner) are done, pays the level
// and loads the result screen a second later.
#include <array>
#include "content/World.h"
#include "level/WaveSpawner.h"
#include "state/Player.h"

struct WorldTraits;

class WorldSpawner : public WaveSpawner {
public:
    static constexpr double kResultScreenDelay = 1;  // seconds from the reward to the level-won screen

    // enemies0 ... enemies5: the attacker templates for each skin slot.
    std::array<std::vector<std::string>, Player::kEquippableSkins> enemies;
    std::vector<std::string> enemiesToUse;
    bool rewardGiven = false;
    // The per-level tables of the worlds whose levels 1-14 share one scene
    // (mars1 ... mars14 and so on); unused on Earth and the Moon.
    std::array<std::vector<Wave>, kWaveLevelsPerWorld> levelWaves;

    // Creation: the level selection picks the wave table.
    void awake() override;
    void start() override;
    // Loads the level-won screen.
    void LoadLevelWonScreen();

    World world() const;

protected:
    explicit WorldSpawner(World w);
    // The completion operation every world spawner runs each frame.
    void completeLevel();

    const std::vector<std::string>& spawnSet() const override { return enemiesToUse; }
    bool attackersRemain() const override;
    void onLastWaveCleared() override;

private:
    const WorldTraits& traits_;
};
