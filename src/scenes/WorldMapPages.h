#pragma once
// The live parts of the world map's pages: each world's progress line, and
// the strip turned at start to the world of the level just played (or, on
// the way in from the hub, the furthest world reached).
#include <vector>
#include "content/World.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WorldMapScroll;
namespace kv {
class Object;
}

class WorldMapPages : public kv::Component {
public:
    std::vector<kv::Ref<kv::Object>> progressTexts;  // in world order
    // A world not reached yet shows locked: its planet dimmed, its button grey,
    // still and reading LOCKED (a press still says what opens it).
    std::vector<kv::Ref<kv::Object>> planets, worldButtons;  // in world order
    kv::Ref<WorldMapScroll> strip;

    void start() override;

    static World furthestWorld(int progress);
    static bool locked(World w, int progress);
    static World worldToShow(int progress, int lastLevelScene);
};
