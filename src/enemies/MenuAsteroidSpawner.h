#pragma once
// The spot of the main menu's asteroid: makes one when the menu starts and,
// whenever none is alive, a new one 2 s later. The flag is raised as soon as
// a new one is scheduled, so only one is ever on its way.
#include <string>
#include "platform/core/Component.h"

class MenuAsteroidSpawner : public kv::Component {
public:
    static constexpr double kRespawnSeconds = 2;

    std::string asteroidTemplate;  // the menu asteroid template

    // A menu asteroid exists or is about to be made, in this game.
    static bool& IsMenuAsteroidAlive(kv::Runtime& rt);

    void start() override;
    void update() override;

private:
    void SpawnMenuAsteroid();
};
