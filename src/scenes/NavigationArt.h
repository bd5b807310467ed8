#pragma once
// The pictures of the world map and the level selects, drawn from vector
// shapes in the levels' look: each world's badge, the map's mechanical arm,
// the story picture of every level, shown while the level loads, and the
// result screens' emblem.
#include "content/World.h"
#include "platform/core/Math.h"

namespace kv { class UiPicture; }

class NavigationArt {
public:
    static constexpr kv::Vec2 kBadgeBox{720, 720};
    static constexpr kv::Vec2 kArmBox{300, 460};
    static constexpr kv::Vec2 kStoryBox{900, 560};
    static constexpr kv::Vec2 kEmblemBox{600, 340};

    // A world's colour for its buttons and rings: its air, or its ground where it has none.
    static kv::Color worldInk(World w);
    static void worldBadge(kv::UiPicture& pic, World w);
    static void arm(kv::UiPicture& pic);
    // Level 1-15 of a world: the planet and what comes at it, more and
    // redder as the world goes on; the boss at level 15.
    static void story(kv::UiPicture& pic, World w, int levelInWorld);
    // The result screen's picture: the world's planet safe under its shield,
    // or burning among the rocks that got through.
    static void resultEmblem(kv::UiPicture& pic, World w, bool won);
};
