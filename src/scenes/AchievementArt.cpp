/*
 * Builds a medal by appending shapes to a UiPicture, which paints them in the order they were
 * added: ring, face, sign, then pips. The tier picks the metal and the number of pips, and the
 * sign picks the drawing in the middle. Everything is laid out in a 200 x 200 design box about the
 * centre, so the same medal fits elements of different sizes.
 */
#include "scenes/AchievementArt.h"
#include <cmath>
#include "content/Palette.h"
#include "content/World.h"
#include "platform/ui/UiPicture.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {
constexpr Vec2 kBox{200, 200};
constexpr float kRing = 88, kFace = 74;

// Bronze, silver, gold, then the game's blue and its hexa pink.
constexpr Color kMetals[AchievementArt::kTiers] = {Color::hex(0xCD7F32), Color::hex(0xC9D3E3), Color::hex(0xFFC83D),
                                                   Palette::primary, Palette::hexa};

Shape hexagon(float r, Color fill, Vec2 at) {
    Shape s = Shape::regular(6, r, fill, 0);
    // The points are shifted by hand, since this call gives Shape::regular() no position.
    for (Vec2& p : s.points) p = p + at;
    return s;
}

void sign(kv::UiPicture& pic, AchievementArt::Sign s) {
    using S = AchievementArt::Sign;
    // Raised 8 units to leave the foot of the face to the pips: a disc of radius 42 here ends at
    // -34, and the pips begin at -51.
    const Vec2 c{0, 8};
    switch (s) {
        case S::Asteroid: StoryArt::rock(pic, c, 40, Palette::Attacker::rockKinds[2], 71); break;
        case S::Shield:
            pic.add(Shape::circle(42, Palette::Ui::successBack, c)).withRim(Palette::success, 6).withGlow(Palette::success.withAlpha(0.5f), 10);
            pic.add(Shape::circle(16, Palette::success.withAlpha(0.8f), c)).asLight();
            break;
        case S::Beam:
            // A wide translucent stroke goes under a thin white one on the same path, giving a
            // bright core with a coloured edge.
            pic.add(Shape::line({{-46, -30}, {46, 46}}, 16, Palette::Arsenal::beam.withAlpha(0.7f))).withGlow(Palette::Arsenal::beam.withAlpha(0.5f), 10).asLight();
            pic.add(Shape::line({{-46, -30}, {46, 46}}, 5, Palette::white)).asLight();
            break;
        case S::HexaBomb: pic.add(hexagon(40, Palette::Arsenal::bombShell, c).withRim(Palette::hexa, 6).withGlow(Palette::hexa.withAlpha(0.6f), 10)); break;
        case S::Repair:
            pic.add(Shape::line({{-30, -26}, {26, 40}}, 14, Palette::Arsenal::metal));
            pic.add(Shape::circle(18, Palette::Arsenal::metal, {30, 44})).withRim(kit::lighter(Palette::Arsenal::metal, 0.4f), 3);
            // Painted in the navy of the face, and wholly inside the metal disc (8.5 + 8 is less
            // than 18), so it reads as a hole.
            pic.add(Shape::circle(8, Palette::Ui::navy, {36, 50}));
            break;
        case S::HexaCore:
            pic.add(hexagon(38, Palette::Ui::hexaBack, c).withRim(Palette::hexa, 5));
            pic.add(hexagon(18, Palette::hexa, c).withGlow(Palette::hexa.withAlpha(0.8f), 12)).asLight();
            break;
        case S::Tutorial: StoryArt::planet(pic, c, 40, World::Earth); break;
    }
}
}  // namespace

// Out-of-range tiers take the nearest metal: -1 gives the first, 7 the last.
Color AchievementArt::tierColour(int tier) { return kMetals[tier < 0 ? 0 : tier >= kTiers ? kTiers - 1 : tier]; }

// Shapes are appended, not replaced, so the picture should be empty when it is passed in.
void AchievementArt::medal(kv::UiPicture& pic, Sign s, int tier) {
    pic.designSize = kBox;
    const Color metal = tierColour(tier);
    pic.add(Shape::circle(kRing, kit::darker(metal, 0.35f))).withRim(metal, 6).withGlow(metal.withAlpha(0.35f), 14);
    pic.add(Shape::circle(kFace, Palette::Ui::navy)).withRim(kit::darker(metal, 0.6f), 3);
    sign(pic, s);
    // One pip per tier along the foot of the face.
    const int pips = tier + 1;
    for (int i = 0; i < pips; ++i) {
        // Centres the row: three pips stand at -16, 0 and 16, five run from -32 to 32. The
        // outermost then reaches about 69.5 from the centre, inside the face's 74.
        const float x = (static_cast<float>(i) - static_cast<float>(pips - 1) / 2) * 16;
        pic.add(Shape::circle(5, metal, {x, -56})).asLight();
    }
}
