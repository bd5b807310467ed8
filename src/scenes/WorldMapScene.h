#pragma once
// The world map (scene::WorldMap): the shields and platinum, the snapping strip of
// the six worlds with a button each, options and back, a shield for
// platinum, a rewarded ad for platinum with its reward panel, and the shop's
// place (its canvas, tabs and offer groups; the shop fills them).
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class WorldMapScene {
public:
    // The world buttons in world order, as a player finds them on the pages.
    static constexpr const char* kWorldButtons[] = {"EarthButton",      "MoonButton",      "MarsButton",
                                                    "JupiterButton",    "Kepler186fButton", "Gliese581dButton"};
    static constexpr const char* kStrip = "ScrollZawarudo";
    // The line under a world's name on its page: its progress, or what opens it.
    static std::string progressTextName(World w);

    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
