/*
 * Launches charges at a fixed interval until the launching time is spent. awake resets that time
 * and picks the interval, start begins the routine only if the interval is positive, and update
 * counts down the time that the routine checks after each wait.
 */
#include "level/EmpChargeSpawner.h"
#include "content/SceneId.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

std::optional<float> EmpChargeSpawner::intervalFor(int levelSelection, float firstLevelInterval) {
    switch (levelSelection) {
    case 1: return firstLevelInterval;
    case 2: case 4: return 35.f;
    case 3: case 5: case 7: return 30.f;
    case 6: case 8: case 10: return 25.f;
    case 9: case 11: case 13: return 20.f;
    case 12: case 14: return 15.f;
    default: return std::nullopt;
    }
}

void EmpChargeSpawner::awake() {
    secondsToLaunch = kLaunchingSeconds;
    int build = runtime().activeScene();
    std::optional<float> interval;
    if (build == scene::KeplerLevels) interval = intervalFor(gameState(*this).crossSceneValues.kepler186fLevelSelected, kKeplerFirstInterval);
    else if (build == scene::GlieseLevels) interval = intervalFor(gameState(*this).crossSceneValues.gliese581dLevelSelected, kGlieseFirstInterval);
    // Other scenes, and selections outside 1 to 14, keep the interval already set on the
    // component.
    if (interval) secondsBetweenEmps = *interval;
}

void EmpChargeSpawner::start() {
    // A spawner without a positive interval would launch a charge every frame.
    if (secondsBetweenEmps <= 0) {
        kv::Log::error(object().name + ": no interval between EMPs, none launched");
        return;
    }
    startRoutine(EMPLaunch());
}

void EmpChargeSpawner::update() { secondsToLaunch -= static_cast<float>(time().deltaTime); }

kv::Routine EmpChargeSpawner::EMPLaunch() {
    for (;;) {
        co_await kv::wait(secondsBetweenEmps);
        // Checked after the wait, so nothing is launched late: at 40 s intervals the sixth charge
        // leaves at about 240 s and the routine ends at about 280 s.
        if (secondsToLaunch <= 0) co_return;
        launchOne();
    }
}

void EmpChargeSpawner::launchOne() {
    if (spawnPoints.empty()) {
        kv::Log::error("No spawn points referenced.");
        return;
    }
    // The upper bound is exclusive, which keeps the index inside the list.
    kv::Object* point = spawnPoints[kv::Random::range(0, static_cast<int>(spawnPoints.size()))].get();
    // An empty reference skips this launch only; the routine goes on.
    if (!point) return;
    runtime().spawn(EMP, point->position(), point->rotation());
}
