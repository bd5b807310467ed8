#pragma once
// The main menu (scene::MainMenu): the flickering title over the blue planet, start,
// credits and exit, the developer's debug panel, and an asteroid in the sky to
// tap to pieces while the player is there.
#include "platform/core/Math.h"

namespace kv {
class Runtime;
}

class MainMenuScene {
public:
    // Where the menu asteroid spins: in the empty sky right of the emblem, clear of every button.
    static constexpr kv::Vec2 kAsteroidAt{2.9f, 5.6f};
    static constexpr float kAsteroidRadius = 0.55f;      // world units
    static constexpr float kAsteroidSpin = 32;           // degrees per second
    static constexpr const char* kAsteroidSpot = "MenuAsteroideInst";

    static void assemble(kv::Runtime& rt);
    // The menu asteroid's template (templates::MenuAsteroid).
    static void registerTemplates(kv::Runtime& rt);
};
