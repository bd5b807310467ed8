#pragma once
// How far the player has come in one world, shown on its level select when
// the screen starts: a mark on each cleared level's button and a progress line
// (the world map's pages show the same line).
#include <string>
#include <vector>
#include "content/World.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

class WorldProgress : public kv::Component {
public:
    World world = World::Earth;
    std::vector<kv::Ref<kv::Object>> marks;  // level 1 first
    kv::Ref<kv::Object> progressText;

    void start() override;

    // How the line of a world not reached yet begins.
    static constexpr const char* kLockedLine = "BEAT THE BOSS OF ";

    // "7 / 15 CLEARED  ·  NEXT: LEVEL 8" (the next level named only while
    // the game has its scene), or what opens a world not reached yet.
    static std::string progressLine(World w, int progress, bool nextPlayable = true);
    // The line of a world as this game shows it: the next level named if its scene exists.
    static std::string progressLine(const kv::Runtime& rt, World w, int progress);
};
