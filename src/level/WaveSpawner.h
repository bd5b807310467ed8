#pragma once
// What every wave spawner shares: count down, spawn a wave's attackers one by
// one at random spawn points, wait until the field holds none of them, next
// wave, until the last one is cleared. `Waves()` runs that timeline; the
// once-a-second search for remaining attackers and the completion check stay
// in the every-frame handler (see update()). The world spawners and the
// diamond-and-debris spawners fill in the template set, the search and the
// completion check.
#include <map>
#include <string>
#include <vector>
#include "level/SpawnState.h"
#include "level/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class WaveSpawner : public kv::Component {
public:
    static constexpr float kDefaultTimeBetweenWaves = 5;  // seconds
    static constexpr float kSearchInterval = 1;            // seconds between searches for attackers

    std::vector<Wave> waves;
    int nextWave = 0;
    std::vector<kv::Vec3> spawnPoints;
    // Templates that come in at points of their own rather than at spawnPoints.
    std::map<std::string, std::vector<kv::Vec3>> spawnPointsOf;
    float timeBetweenWaves = kDefaultTimeBetweenWaves;
    float waveCountdown = kDefaultTimeBetweenWaves;
    float searchCountdown = kSearchInterval;
    SpawnState state = SpawnState::COUNTING;

    // While waiting: the search for remaining attackers, then the completion check.
    void update() override;

    // The level's timeline, from the first countdown to the last cleared wave.
    kv::Routine Waves();
    // Closes the wave just cleared: the next one, or all waves done.
    void WaveCompleted();
    // Searches for remaining attackers at most once a second; "alive" in between.
    bool EnemyIsAlive();
    kv::Routine SpawnWave(Wave wave);
    // One attacker: a random spawn point first, then a random template of the
    // set; a template with points of its own then draws one of those.
    void SpawnEnemy(const std::vector<std::string>& set);

protected:
    virtual const std::vector<std::string>& spawnSet() const = 0;
    // The by-tag search: true while the attackers this spawner waits for remain.
    virtual bool attackersRemain() const = 0;
    // Runs every frame after the state machine.
    virtual void completionCheck() = 0;
    virtual void onLastWaveCleared() {}

    // Scene-start steps both roles share.
    void reportMissingSpawnPoints() const;
    // The first countdown begins, and the timeline with it.
    void startWaves();

private:
    // waveCountdown from its value down to 0, one frame at a time.
    kv::Routine CountDown();
};
