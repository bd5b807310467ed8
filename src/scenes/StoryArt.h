#pragma once
// The pictures of the menu screens, drawn from vector shapes in the look of
// the levels: the six story pages, the studio logo, the title emblem, the
// skin previews and the parts of the HexaCannon showcase. Each fills a
// UiPicture and sets its design box.
#include <cstdint>
#include "level/World.h"
#include "platform/core/Math.h"

class UiPicture;

class StoryArt {
public:
    static constexpr int kPages = 6;
    static constexpr int kSkins = 6;
    static constexpr kv::Vec2 kPageBox{900, 560};

    static void page(UiPicture& pic, int index);  // 0-5
    static void studioLogo(UiPicture& pic);
    static void titleEmblem(UiPicture& pic);
    static void titleGlow(UiPicture& pic);
    static void menuPlanet(UiPicture& pic);
    static void skin(UiPicture& pic, int slot);
    static const char* skinName(int slot);

    // The showcase: the planet and the cannon, the charge at the muzzle,
    // the beam, the target rock and its burst. All share one design box.
    static constexpr kv::Vec2 kShowcaseBox{820, 460};
    static constexpr kv::Vec2 kMuzzle{-188, 34};
    static void showcaseBase(UiPicture& pic);
    static void showcaseCharge(UiPicture& pic);
    static void showcaseBeam(UiPicture& pic, kv::Vec2 to);
    static void showcaseRock(UiPicture& pic);
    static void showcaseBurst(UiPicture& pic);

    // A rock of the levels' look at a point of a picture.
    static void rock(UiPicture& pic, kv::Vec2 at, float radius, kv::Color colour, std::uint32_t seed);
    // A world's planet as the levels draw it, lit from the top left.
    static void planet(UiPicture& pic, kv::Vec2 at, float radius, World w);
};
