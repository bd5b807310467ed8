#include "level/WaveSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

// The search stays here rather than in the timeline: an attacker whose health
// ran out this frame is removed by its own every-frame handler, after this one,
// so this search still counts it. A routine, resumed after every handler, would
// see it gone and close the wave a second early.
void WaveSpawner::update() {
    if (state == SpawnState::WAITING) {
        if (EnemyIsAlive()) return;
        WaveCompleted();
    }
    completionCheck();
}

kv::Routine WaveSpawner::Waves() {
    for (;;) {
        co_await CountDown();
        if (state == SpawnState::WAVES_COMPLETED) co_return;  // the last wave's countdown starts nothing
        if (nextWave < 0 || nextWave >= static_cast<int>(waves.size())) {
            // A spawner assembled without this wave has nothing to run: say so each countdown.
            kv::Log::error(object().name + ": no wave " + std::to_string(nextWave) + " to spawn");
            waveCountdown = timeBetweenWaves;
            co_await kv::nextFrame();
            continue;
        }
        // Its own routine, so its spawns keep their turn among the routines started before the wave.
        startRoutine(SpawnWave(waves[nextWave]));
        // Spawning, then waiting until update()'s search finds the field clear.
        co_await kv::until([this] { return state == SpawnState::COUNTING || state == SpawnState::WAVES_COMPLETED; });
    }
}

kv::Routine WaveSpawner::CountDown() {
    while (waveCountdown > 0) {
        waveCountdown -= static_cast<float>(time().deltaTime);
        co_await kv::nextFrame();
    }
}

void WaveSpawner::WaveCompleted() {
    kv::Log::info("Wave Completed!");
    state = SpawnState::COUNTING;
    waveCountdown = timeBetweenWaves;
    if (nextWave + 1 > static_cast<int>(waves.size()) - 1) {
        onLastWaveCleared();
        state = SpawnState::WAVES_COMPLETED;
    } else {
        nextWave += 1;
    }
}

bool WaveSpawner::EnemyIsAlive() {
    searchCountdown -= static_cast<float>(time().deltaTime);
    if (searchCountdown > 0) return true;
    searchCountdown = kSearchInterval;
    return attackersRemain();
}

kv::Routine WaveSpawner::SpawnWave(Wave wave) {
    kv::Log::info("Spawning Wave: " + wave.name);
    state = SpawnState::SPAWNING;
    for (int i = 0; i < wave.count; ++i) {
        SpawnEnemy(spawnSet());
        co_await kv::wait(1.0 / wave.rate);
    }
    state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(const std::vector<std::string>& set) {
    if (spawnPoints.empty() || set.empty()) {
        kv::Log::error(object().name + (spawnPoints.empty() ? ": no spawn point" : ": no template") + " to spawn from");
        return;
    }
    int point = kv::Random::range(0, static_cast<int>(spawnPoints.size()));
    int pick = kv::Random::range(0, static_cast<int>(set.size()));
    kv::Vec3 at = spawnPoints[point];
    auto own = spawnPointsOf.find(set[pick]);
    if (own != spawnPointsOf.end() && !own->second.empty())
        at = own->second[kv::Random::range(0, static_cast<int>(own->second.size()))];
    runtime().spawn(set[pick], at, kv::Quat{});
}

void WaveSpawner::startWaves() {
    waveCountdown = timeBetweenWaves;
    startRoutine(Waves());
}

void WaveSpawner::reportMissingSpawnPoints() const {
    if (spawnPoints.empty()) kv::Log::error("No spawn points referenced.");
}
