#pragma once
// Launches EMP charges in the level scenes of Kepler-186f and Gliese 581d:
// one every `secondsBetweenEmps` seconds from a random launch point, for the
// first 276 s of the level. The interval shortens with the level selected;
// level 1 waits 40 s on Kepler-186f and 120 s on Gliese 581d.
#include <optional>
#include <string>
#include <vector>
#include "platform/core/Component.h"

class EmpChargeSpawner : public kv::Component {
public:
    static constexpr float kLaunchingSeconds = 276;
    static constexpr float kKeplerFirstInterval = 40;
    static constexpr float kGlieseFirstInterval = 120;

    std::string EMP;  // the charge template
    std::vector<kv::Ref<kv::Object>> spawnPoints;  // launch positions and orientations
    float secondsToLaunch = kLaunchingSeconds;
    float secondsBetweenEmps = 0;  // seconds; the scene's value outside the two level scenes

    void awake() override;
    void start() override;
    void update() override;

    // Every secondsBetweenEmps seconds one charge, while launching time is left.
    kv::Routine EMPLaunch();

    // The interval for a level selection, or none for a selection without one.
    static std::optional<float> intervalFor(int levelSelection, float firstLevelInterval);

private:
    void launchOne();
};
