#pragma once
// The pictures of the menu screens, drawn from vector shapes in the look of
// the levels: the six story pages, the studio logo, the title emblem, the
// skin previews and the parts of the HexaCannon showcase. Each fills a
// kv::UiPicture and sets its design box.
#include <cstdint>
#include "content/World.h"
#include "platform/core/Math.h"

namespace kv { class UiPicture; }

class StoryArt {
public:
    static constexpr int kPages = 6;
    static constexpr int kSkins = 6;
    static constexpr kv::Vec2 kPageBox{900, 560};

    static void page(kv::UiPicture& pic, int index);  // 0-5
    // The closing page, after the last boss: the six worlds safe, the warship's cabin fleeing.
    static void finale(kv::UiPicture& pic);
    static void studioLogo(kv::UiPicture& pic);
    static void titleEmblem(kv::UiPicture& pic);
    static void titleGlow(kv::UiPicture& pic);
    static void menuPlanet(kv::UiPicture& pic);
    static void skin(kv::UiPicture& pic, int slot);
    static const char* skinName(int slot);

    // The showcase: the planet and the cannon, the charge at the muzzle,
    // the beam, the target rock and its burst. All share one design box.
    static constexpr kv::Vec2 kShowcaseBox{820, 460};
    static constexpr kv::Vec2 kMuzzle{-188, 34};
    static void showcaseBase(kv::UiPicture& pic);
    static void showcaseCharge(kv::UiPicture& pic);
    static void showcaseBeam(kv::UiPicture& pic, kv::Vec2 to);
    static void showcaseRock(kv::UiPicture& pic);
    static void showcaseBurst(kv::UiPicture& pic);

    // A rock of the levels' look at a point of a picture.
    static void rock(kv::UiPicture& pic, kv::Vec2 at, float radius, kv::Color colour, std::uint32_t seed);
    // A world's planet as the levels draw it, lit from the top left.
    static void planet(kv::UiPicture& pic, kv::Vec2 at, float radius, World w);
};
