/*
 * Draws the story pages, the closing picture, the logo and title pieces, the skin samples and the
 * parts of the cannon showcase, all as vector shapes added to a UiPicture. Shapes added later
 * cover earlier ones, so the order of the calls is part of each drawing. The public methods that
 * make a whole picture set its design size and clear its shapes first, while rock, planet and the
 * local helpers only append and can be combined freely. Scattered details come from dice with
 * fixed seeds. The showcase backdrop and its beam share one box and one muzzle point, so they line
 * up when laid over each other.
 */
#include "scenes/StoryArt.h"
#include <cmath>
#include <vector>
#include "content/Palette.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UiPicture.h"
#include "scenes/CallistoArt.h"
#include "scenes/CombatArt.h"
#include "scenes/CombatLook.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

// The rock template is drawn at this radius, then scaled to the picture's.
constexpr float kRockDesignRadius = 0.4f;

struct SkinLook {
    const char* name;
    Color rock;
};
// The position in the table is the slot number, which skinName and skin both use as index. Every
// slot needs its row: a shorter list would still compile and leave a null name at the end.
const SkinLook kSkinLooks[StoryArt::kSkins] = {
    {"CLASSIC", Palette::Attacker::green}, {"EMBER", Palette::Skin::ember}, {"FROST", Palette::Attacker::ice},
    {"TOXIC", Palette::Skin::toxic},   {"VOID", Palette::Skin::voidRock},  {"GOLD", Palette::Attacker::yellow},
};

// Allows the factor to stand on the left, as in (0.8f * r) * d, which the drawing code below uses
// throughout.
Vec2 operator*(float k, Vec2 v) { return {k * v.x, k * v.y}; }

using kit::placed;

// The point at the given distance from the first one in the direction of the second. It is not
// limited to the stretch between them: from (0, 0) towards (3, 4) by 10 gives (6, 8). When both
// points coincide there is no direction, and the start is returned instead of dividing by zero.
Vec2 towards(Vec2 from, Vec2 to, float distance) {
    Vec2 d = to - from;
    float len = d.length();
    return len > 0 ? from + (distance / len) * d : from;
}

// The picture's window: deep space, a faint nebula and scattered stars.
void window(kv::UiPicture& pic, Color nebula, std::uint32_t seed) {
    const Vec2 box = StoryArt::kPageBox;
    // Half the visible window: the gradient is 20 smaller than the box, so 10 are left free on
    // each side for the rim and its glow.
    const Vec2 half{box.x / 2 - 10, box.y / 2 - 10};
    pic.add(Shape::verticalGradient({box.x - 20, box.y - 20}, Palette::spaceTop, Palette::spaceBottom)).cornerRadius = 26;
    pic.add(Shape::radialGradient(half.x * 0.9f, nebula.withAlpha(0.7f), nebula.withAlpha(0), {-half.x * 0.3f, half.y * 0.3f}));
    pic.add(Shape::radialGradient(half.x * 0.55f, nebula.withAlpha(0.45f), nebula.withAlpha(0), {half.x * 0.5f, -half.y * 0.4f}));
    kit::Dice dice(seed);
    for (int i = 0; i < 70; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before y. All stars
        // share one sequence, and an extra draw here would move every star after it. The margin of
        // 12 exceeds the largest radius of 2.8 and keeps whole stars inside.
        Vec2 at{kit::between(dice, -half.x + 12, half.x - 12), kit::between(dice, -half.y + 12, half.y - 12)};
        float r = kit::between(dice, 1.f, 2.8f);
        pic.add(Shape::circle(r, Palette::Space::star.withAlpha(kit::between(dice, 0.35f, 0.95f)), at));
    }
}

// A clear rectangle that only contributes its outline. It is called last in a picture, so the
// frame stays on top of anything that reaches the edge; it does not cut such things off.
void windowRim(kv::UiPicture& pic) {
    const Vec2 box = StoryArt::kPageBox;
    Shape rim = Shape::rect({box.x - 20, box.y - 20}, Palette::clear, {}, 26);
    pic.add(rim.withRim(Palette::panelRim.withAlpha(0.85f), 3).withGlow(Palette::panelRim.withAlpha(0.3f), 14));
}

// Streaks behind a moving thing, fading away from it.
void trail(kv::UiPicture& pic, Vec2 at, Vec2 heading, float length, float width, Color c) {
    Vec2 back = towards(at, at - heading, length);
    const float alphas[] = {0.45f, 0.25f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        Vec2 a = at + (static_cast<float>(i) / 3.f) * (back - at), b = at + (static_cast<float>(i + 1) / 3.f) * (back - at);
        pic.add(Shape::line({a, b}, width * (1.f - 0.25f * static_cast<float>(i)), c.withAlpha(alphas[i])));
    }
}

// The points describe a gem about one unit high, and k scales it to the picture. The rim and glow
// are added after that scaling, so their widths have to carry the factor k themselves.
void diamond(kv::UiPicture& pic, Vec2 at, float k) {
    const std::vector<Vec2> gem = {{-0.2f, 0.3f}, {0.2f, 0.3f}, {0.38f, 0.1f}, {0, -0.44f}, {-0.38f, 0.1f}};
    pic.add(placed(Shape::polygon(gem, Palette::Attacker::ice.withAlpha(0.88f)), at, k)).withRim(Palette::white, 0.035f * k).withGlow(Palette::Attacker::ice.withAlpha(0.5f), 0.2f * k);
    pic.add(placed(Shape::line({{-0.38f, 0.1f}, {0.38f, 0.1f}}, 0.02f, Palette::white.withAlpha(0.75f)), at, k));
    pic.add(placed(Shape::polygon({{-0.1f, 0.1f}, {0.1f, 0.1f}, {0, -0.44f}}, Palette::white.withAlpha(0.25f)), at, k));
}

void debris(kv::UiPicture& pic, Vec2 at, float k) {
    const std::vector<Vec2> plate = {{-0.5f, -0.22f}, {0.38f, -0.3f}, {0.52f, 0.05f}, {0.3f, 0.28f}, {-0.42f, 0.24f}};
    pic.add(placed(Shape::polygon(plate, Palette::Attacker::gunmetal), at, k)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.45f), 0.035f * k);
    pic.add(placed(Shape::polygon({{0.12f, -0.27f}, {0.38f, -0.3f}, {0.5f, 0.02f}, {0.2f, -0.05f}}, Palette::Attacker::rust.withAlpha(0.9f)), at, k));
    pic.add(placed(Shape::line({{-0.18f, -0.25f}, {-0.12f, 0.26f}}, 0.025f, kit::darker(Palette::Attacker::gunmetal, 0.55f)), at, k));
}

// Drawn at its final size without the scaling helper, hence k in each measure. The panels reach
// 0.36 + 0.25 = 0.61 k to either side, so k = 150 gives a satellite 183 wide.
void satellite(kv::UiPicture& pic, Vec2 at, float k) {
    const Color panel = Palette::panelRim;
    pic.add(Shape::rect({k * 0.5f, k * 0.16f}, panel.withAlpha(0.9f), at + Vec2{-k * 0.36f, 0})).withRim(kit::lighter(panel, 0.5f), 0.015f * k);
    pic.add(Shape::rect({k * 0.5f, k * 0.16f}, panel.withAlpha(0.9f), at + Vec2{k * 0.36f, 0})).withRim(kit::lighter(panel, 0.5f), 0.015f * k);
    pic.add(Shape::rect({k * 0.22f, k * 0.26f}, Palette::Arsenal::silver, at, 0.04f * k)).withRim(Palette::white, 0.015f * k);
    pic.add(Shape::circle(0.035f * k, Palette::danger, at + Vec2{0, k * 0.16f})).withGlow(Palette::danger.withAlpha(0.8f), 0.1f * k);
}

void shieldRing(kv::UiPicture& pic, Vec2 at, float r) {
    pic.add(Shape::circle(r, Palette::success.withAlpha(0.07f), at));
    pic.add(kit::ringAt(at, r - 5, r, Palette::success.withAlpha(0.85f)).withGlow(Palette::success.withAlpha(0.45f), 16))
        .asLight();
    for (int i = 0; i < 6; ++i) {
        // Six arcs of 44 degrees, one every 60 and shifted by 8, leave gaps of 16 degrees centred
        // on the multiples of 60.
        pic.add(kit::ringAt(at, r - 16, r - 11, Palette::success.withAlpha(0.45f))
                    .asArc(static_cast<float>(i) * 60.f + 8.f, 44.f))
            .asLight();
    }
}

// The white core must follow the coloured stroke or it would be hidden. At a width of 14 the core
// is 4.2 wide and the glow 22.4.
void beam(kv::UiPicture& pic, Vec2 from, Vec2 to, float width) {
    pic.add(Shape::line({from, to}, width, Palette::Arsenal::beam.withAlpha(0.9f))).withGlow(Palette::Arsenal::beam.withAlpha(0.55f), width * 1.6f).asLight();
    pic.add(Shape::line({from, to}, width * 0.3f, Palette::white)).asLight();
}

void impact(kv::UiPicture& pic, Vec2 at, float r, Color c) {
    pic.add(Shape::radialGradient(r, kit::lighter(c, 0.5f).withAlpha(0.9f), c.withAlpha(0), at)).asLight();
    for (int i = 0; i < 8; ++i) {
        // The extra 0.3 radians, about 17 degrees, turn the eight rays away from the horizontal
        // and the vertical. Each runs from 0.45 r to 0.95 r, so for r = 70 from 31.5 to 66.5.
        float a = static_cast<float>(i) * 45.f * kv::kDegToRad + 0.3f;
        Vec2 d{std::cos(a), std::sin(a)};
        pic.add(Shape::line({at + (0.45f * r) * d, at + (0.95f * r) * d}, r * 0.06f, Palette::white.withAlpha(0.85f))).asLight();
    }
}

// The band of a gas planet between two heights, as two arcs of its edge.
std::vector<Vec2> band(Vec2 at, float r, float y0, float y1) {
    constexpr int kSteps = 10;
    // Heights are measured from the planet's centre and must lie within -r and r, because asin is
    // undefined beyond that. The angles found belong to the right-hand edge.
    const float a0 = std::asin(y0 / r), a1 = std::asin(y1 / r);
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{r * std::cos(a), r * std::sin(a)});
    }
    // The left edge is walked back from y1 to y0, from angle pi - a1 to pi - a0. Together with the
    // right edge, walked from y0 to y1, this gives one closed outline of 22 points; the same
    // direction twice would make the sides cross.
    for (int i = 0; i <= kSteps; ++i) {
        float a = kv::kPi - a1 + (a1 - a0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// The guardian at the heart of a world: a hexagonal hull around a red core.
void guardian(kv::UiPicture& pic, Vec2 at, float r) {
    const Color hull = Palette::Story::guardianHull, red = Palette::danger;
    for (int i = 0; i < 6; ++i) {
        float a = (30.f + 60.f * static_cast<float>(i)) * kv::kDegToRad;
        Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        // The arms start at 0.8 r, inside the hull, which is added after them and hides their
        // bases. The tips stand out to 1.35 r: for r = 138 that is about 186, the size to reckon
        // with when placing the guardian.
        Vec2 base = at + (0.8f * r) * d, tip = at + (1.35f * r) * d;
        pic.add(Shape::polygon({base + (0.16f * r) * side, tip + (0.06f * r) * side, tip - (0.06f * r) * side, base - (0.16f * r) * side},
                               kit::lighter(hull, 0.1f)))
            .withRim(red.withAlpha(0.7f), 2.5f);
        pic.add(Shape::circle(0.05f * r, red, tip)).withGlow(red.withAlpha(0.7f), 0.1f * r).asLight();
    }
    Shape body = Shape::regular(6, r, hull, 0);
    // Shape::regular is given no centre, so the hexagon is made around the origin and its points
    // are then moved, with a scale of 1. The other properties of the shape stay as they were.
    body.points = placed(body, at, 1).points;
    pic.add(body.withRim(red.withAlpha(0.9f), 4).withGlow(red.withAlpha(0.35f), 0.22f * r));
    Shape inner = Shape::regular(6, 0.7f * r, kit::lighter(hull, 0.08f), 0);
    inner.points = placed(inner, at, 1).points;
    pic.add(inner.withRim(kit::lighter(hull, 0.4f).withAlpha(0.9f), 2));
    pic.add(kit::ringAt(at, 0.36f * r, 0.42f * r, red.withAlpha(0.8f))).asLight();
    pic.add(Shape::circle(0.26f * r, red, at)).withGlow(red.withAlpha(0.8f), 0.3f * r).asLight();
    pic.add(Shape::circle(0.1f * r, Palette::Story::coreGlint, at)).asLight();
}

}  // namespace

// Reuses the rock of the combat scene: it is drawn into a renderer that merely collects shapes,
// and those are copied enlarged into the picture. A radius of 118 gives a factor of 118 / 0.4 =
// 295. The seed is passed on, so rocks side by side should get different ones.
void StoryArt::rock(kv::UiPicture& pic, Vec2 at, float radius, Color colour, std::uint32_t seed) {
    kv::ShapeRenderer made;
    CombatArt::rock(made, colour, kRockDesignRadius, seed);
    const float k = radius / kRockDesignRadius;
    for (const Shape& s : made.shapes) pic.add(placed(s, at, k));
}

// Everything is measured in parts of r, so a world can be drawn at any size. The order matters:
// body, surface marks, then shade and highlight over those marks, and last the rim, which also
// covers the edges of bands that end on the outline.
void StoryArt::planet(kv::UiPicture& pic, Vec2 at, float r, World w) {
    const CombatLook& look = CombatLook::of(w);
    Shape body = Shape::circle(r, look.planet, at);
    if (look.hasAtmosphere) body.withGlow(look.atmosphere.withAlpha(0.45f), 0.22f * r);
    pic.add(body);
    // The seed depends on the world alone, not on the place or the size, so a world starts from
    // the same dice in each picture it appears in.
    kit::Dice dice(static_cast<std::uint32_t>(17 + worldIndex(w)));
    switch (look.surfaceKind) {
    case CombatLook::Surface::Continents: {
        const Vec2 spots[] = {{-0.4f, 0.38f}, {0.42f, -0.2f}, {-0.15f, -0.58f}, {0.3f, 0.6f}};
        const float sizes[] = {0.46f, 0.4f, 0.28f, 0.2f};
        for (int i = 0; i < 4; ++i) {
            auto blob = kit::lumpy(dice, 12, sizes[i] * r, 0.6f);
            // The lumpy outline is made around the origin and is moved here to its spot, which is
            // given in parts of the radius.
            for (auto& p : blob) p = at + r * spots[i] + p;
            pic.add(Shape::polygon(blob, look.surface));
        }
        break;
    }
    case CombatLook::Surface::Craters:
        for (int i = 0; i < 7; ++i) {
            // A crater lies at most 0.7 r from the centre and has a radius of at most 0.18 r. It
            // thus reaches 0.88 r and stays on the disc without any clipping.
            float a = kit::between(dice, 0, 2 * kv::kPi), d = r * kit::between(dice, 0.05f, 0.7f);
            pic.add(Shape::circle(r * kit::between(dice, 0.08f, 0.18f), look.surface, at + Vec2{d * std::cos(a), d * std::sin(a)}))
                .withRim(kit::darker(look.surface, 0.75f), 0.02f * r);
        }
        break;
    case CombatLook::Surface::Bands:
        // Gives five bands, starting at -0.78, -0.42, -0.06, 0.30 and 0.66 of the radius. The
        // highest ends at 0.82, so the heights passed on stay within the range that band needs.
        for (float y = -0.78f; y < 0.7f; y += 0.36f) pic.add(Shape::polygon(band(at, r, y * r, (y + 0.16f) * r), look.surface));
        break;
    // Writes straight into the picture's list of shapes, so the shade and the rim below still come
    // on top of it.
    case CombatLook::Surface::Scars: CallistoArt::face(pic.shapes, at, r); break;
    }
    // Night towards the bottom right, a highlight at the top left, the rim of the air.
    pic.add(Shape::radialGradient(1.15f * r, Palette::Space::night.withAlpha(0.7f), Palette::Space::night.withAlpha(0), at + Vec2{0.62f * r, -0.62f * r}));
    pic.add(Shape::radialGradient(0.5f * r, Palette::white.withAlpha(0.2f), Palette::white.withAlpha(0), at + Vec2{-0.36f * r, 0.4f * r}));
    // A world without air has no colour for its rim, so a lighter tone of its ground colour takes
    // that place.
    Color rim = look.hasAtmosphere ? look.atmosphere : kit::lighter(look.planet, 0.4f);
    pic.add(Shape::circle(r, Palette::clear, at)).withRim(rim.withAlpha(0.85f), 0.035f * r);
}

// Redraws the picture from nothing, so the same UiPicture can be reused from page to page. Each
// case begins with the window, which would cover anything drawn before it, and the rim follows
// after the switch. An index outside 0 to 4, negative ones included, gives the last page.
void StoryArt::page(kv::UiPicture& pic, int index) {
    pic.designSize = kPageBox;
    pic.shapes.clear();
    switch (index) {
    case 0: {  // A quiet blue planet; far away, something starts to move.
        window(pic, Palette::Earth::nebula, 101);
        planet(pic, {-170, -40}, 165, World::Earth);
        planet(pic, {95, 125}, 36, World::Moon);
        const Vec2 far[] = {{318, 196}, {352, 168}, {296, 226}, {372, 212}};
        // Alternates two sorts: even ones have radius 7 and kind 3, odd ones radius 9 and kind 2.
        // Each has its own seed, 40 to 43.
        for (int i = 0; i < 4; ++i) rock(pic, far[i], 7 + 2.f * static_cast<float>(i % 2), Palette::Attacker::rockKinds[3 - i % 2], 40 + i);
        pic.add(kit::ringAt({335, 200}, 46, 50, Palette::danger.withAlpha(0.5f)).withGlow(Palette::danger.withAlpha(0.3f), 12))
            .asLight();
        break;
    }
    case 1: {  // The storm falls inward.
        window(pic, Palette::Mars::nebula, 102);
        const Vec2 home{-270, -170};
        planet(pic, home, 115, World::Earth);
        // The kind is an index into rockKinds and sets the colour of both the rock and its trail.
        struct Fall { Vec2 at; float r; int kind; };
        const Fall falls[] = {{{110, 150}, 40, 0}, {{270, 60}, 34, 1}, {{20, 30}, 28, 2},  {{340, 200}, 46, 3},
                              {{200, -70}, 26, 0}, {{-60, 180}, 22, 1}, {{-120, 40}, 18, 3}};
        for (int i = 0; i < 7; ++i) {
            const Fall& f = falls[i];
            // The heading points from the rock to the planet, so the streak extends outwards, away
            // from it. Its length and width follow the rock's size: radius 40 gives 128 and 20.
            trail(pic, f.at, home - f.at, f.r * 3.2f, f.r * 0.5f, Palette::Attacker::rockKinds[f.kind]);
            rock(pic, f.at, f.r, Palette::Attacker::rockKinds[f.kind], 60 + i);
        }
        trail(pic, {310, -150}, home - Vec2{310, -150}, 90, 16, Palette::Attacker::ice);
        diamond(pic, {310, -150}, 60);
        debris(pic, {60, -190}, 70);
        break;
    }
    case 2: {  // One tap, one hit.
        window(pic, Palette::Earth::nebula, 103);
        const Vec2 target{150, 10};
        for (int i = 0; i < 4; ++i) {
            // Four arcs of 50 degrees with gaps of 40 form a sight around the rock. Their inner
            // radius of 176 leaves clear space around the rock's 118.
            pic.add(kit::ringAt(target, 176, 181, Palette::primary.withAlpha(0.6f))
                        .asArc(static_cast<float>(i) * 90.f + 20.f, 50.f))
                .asLight();
        }
        rock(pic, target, 118, Palette::Attacker::rockKinds[2], 77);
        // The tap is 35 to the left of the rock's centre and 35 above it, about 49 away and so
        // well within its radius of 118.
        const Vec2 touch{115, 45};
        pic.add(kit::ringAt(touch, 26, 32, Palette::white.withAlpha(0.95f)).withGlow(Palette::primary.withAlpha(0.6f), 10)).asLight();
        pic.add(kit::ringAt(touch, 52, 56, Palette::primary.withAlpha(0.6f))).asLight();
        impact(pic, touch, 70, Palette::Story::tapFlash);
        satellite(pic, {-290, 160}, 150);
        pic.add(Shape::line({{-270, 140}, {90, 30}}, 3, Palette::primary.withAlpha(0.35f)));
        break;
    }
    case 3: {  // Missiles, shields and the HexaCannon.
        window(pic, Palette::Kepler::nebula, 104);
        const Vec2 home{-160, -70};
        planet(pic, home, 105, World::Earth);
        shieldRing(pic, home, 150);
        satellite(pic, {10, 120}, 110);
        const Vec2 prey{300, 170};
        const Vec2 missile{190, 150};
        // The point (10, 120) is where the satellite was just drawn, so the smoke leads back to
        // it. The missile is about 182 away, and a trail of 150 ends short of the satellite. If
        // one of them moves, the other has to follow.
        trail(pic, missile, missile - Vec2{10, 120}, 150, 8, Palette::Blast::fire);
        Vec2 dir = (prey - missile).normalized();
        Vec2 side{-dir.y, dir.x};
        // The nose is 22 ahead of the missile's point and the tail corners 12 behind it, 8 to each
        // side. The nose follows the direction to the prey, not that of the trail.
        pic.add(Shape::polygon({missile + 22.f * dir, missile - 12.f * dir + 8.f * side, missile - 12.f * dir - 8.f * side}, Palette::white))
            .withGlow(Palette::Blast::fire.withAlpha(0.7f), 10);
        rock(pic, prey, 34, Palette::Attacker::rockKinds[1], 81);
        // This point is about 112 from the planet's centre: just above the surface at 105 and
        // inside the shield ring of 150. The target rock is drawn after the beam and covers its
        // end, and the impact goes over both.
        const Vec2 muzzle = home + Vec2{60, 95}, hit{330, -150};
        beam(pic, muzzle, hit, 14);
        rock(pic, hit, 42, Palette::Attacker::rockKinds[3], 82);
        impact(pic, hit, 80, Palette::Arsenal::beam);
        break;
    }
    case 4: {  // Six worlds wait for a defender.
        window(pic, Palette::Kepler::nebula, 105);
        const World worlds[] = {World::Earth, World::Moon, World::Mars, World::Callisto, World::Kepler186f, World::Gliese581d};
        const float sizes[] = {62, 40, 50, 48, 58, 54};
        std::vector<Vec2> path;
        for (int i = 0; i < 6; ++i) {
            float u = static_cast<float>(i) / 5.f;
            // The worlds stand on an arch, evenly spaced in x. The first and the last are at
            // height -60; the third, with u = 0.4, is at x = -72 and a height of about 64.
            path.push_back({-360 + 720 * u, -60 + 130 * std::sin(u * kv::kPi)});
        }
        // Each of the five gaps is cut into five steps, and a dash fills the first half of its
        // step. The dashes run from centre to centre; the planets are drawn afterwards and hide
        // the ends.
        for (int i = 0; i + 1 < 6; ++i)
            for (int dash = 0; dash < 5; ++dash) {
                Vec2 a = path[i] + (static_cast<float>(dash) / 5.f) * (path[i + 1] - path[i]);
                Vec2 b = path[i] + ((static_cast<float>(dash) + 0.5f) / 5.f) * (path[i + 1] - path[i]);
                pic.add(Shape::line({a, b}, 4, Palette::primary.withAlpha(0.45f))).asLight();
            }
        for (int i = 0; i < 6; ++i) planet(pic, path[i], sizes[i], worlds[i]);
        break;
    }
    default: {  // The guardian at the heart of each world.
        window(pic, Palette::Mars::nebula, 106);
        const Vec2 boss{170, 45}, home{-260, -160};
        pic.add(Shape::radialGradient(260, Palette::danger.withAlpha(0.35f), Palette::danger.withAlpha(0), boss)).asLight();
        // The ray ends 114 from the planet's centre, on the shield ring of radius 118 drawn below,
        // so it is seen to be stopped there. Its start lies at the guardian's centre and is
        // covered by the hull.
        pic.add(Shape::line({boss, home + Vec2{90, 70}}, 8, Palette::danger.withAlpha(0.85f)))
            .withGlow(Palette::danger.withAlpha(0.5f), 14)
            .asLight();
        guardian(pic, boss, 138);
        planet(pic, home, 80, World::Earth);
        shieldRing(pic, home, 118);
        break;
    }
    }
    windowRim(pic);
}

void StoryArt::finale(kv::UiPicture& pic) {
    pic.designSize = kPageBox;
    pic.shapes.clear();
    window(pic, Palette::Gliese::nebula, 107);
    // Gliese 581 low in the corner, its red light on the last world.
    // Its glow stays inside the window: the picture is not clipped.
    const Vec2 sun{-245, -165};
    pic.add(Shape::radialGradient(90, Palette::Gliese::starGlow.withAlpha(0.4f), Palette::Gliese::starGlow.withAlpha(0), sun)).asLight();
    pic.add(Shape::circle(52, Palette::Gliese::star, sun)).withGlow(Palette::Gliese::starGlow.withAlpha(0.55f), 22);
    pic.add(Shape::circle(30, Palette::Gliese::starCore.withAlpha(0.7f), sun + Vec2{-8, 9}));
    // The six worlds in a row, each in a calm ring: every one of them held.
    const World worlds[] = {World::Earth, World::Moon, World::Mars, World::Callisto, World::Kepler186f, World::Gliese581d};
    const float sizes[] = {50, 32, 40, 38, 46, 58};
    for (int i = 0; i < 6; ++i) {
        const float u = static_cast<float>(i) / 5.f;
        // The same kind of arch as on the page with the six worlds, but flatter: x goes from -300
        // to 300 in steps of 120, and the height rises from -20 by at most 70.
        const Vec2 at{-300 + 600 * u, -20 + 70 * std::sin(u * kv::kPi)};
        pic.add(kit::ringAt(at, sizes[i] + 10, sizes[i] + 14, Palette::success.withAlpha(0.55f)).withGlow(Palette::success.withAlpha(0.25f), 10))
            .asLight();
        planet(pic, at, sizes[i], worlds[i]);
    }
    // High up, the cabin of the last warship flees into the dark; the two halves of its hull drift apart.
    const Vec2 cabin{320, 200};
    // The heading is up and slightly right, so the streak hangs down to the left of the cabin, to
    // about (271, 102).
    trail(pic, cabin, {0.5f, 1}, 110, 14, Palette::Boss6::engine);
    pic.add(Shape::circle(17, Palette::Boss6::hullDark, cabin)).withRim(Palette::Boss6::trim, 3);
    pic.add(Shape::circle(11, Palette::Boss6::glass.withAlpha(0.85f), cabin)).withGlow(Palette::Boss6::glass.withAlpha(0.5f), 8);
    const Vec2 halves[] = {{95, 185}, {205, 150}};
    const float turns[] = {-0.35f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        // The sign s turns one outline into both halves: the straight broken edge lies on y = 0,
        // and the bulge points up for the first half and down for the second.
        const float s = i == 0 ? 1.f : -1.f, c = std::cos(turns[i]), n = std::sin(turns[i]);
        std::vector<Vec2> half = {{-62, 0}, {62, 0}, {44, s * 18}, {16, s * 30}, {-16, s * 30}, {-44, s * 18}};
        // Turns the half around its own origin before moving it into place; the other order would
        // swing it around the picture's centre. For the first half, turned by -0.35, the corner
        // (62, 0) lands at about (153, 164).
        for (Vec2& p : half) p = halves[i] + Vec2{p.x * c - p.y * n, p.x * n + p.y * c};
        pic.add(Shape::polygon(half, Palette::Boss6::hull)).withRim(Palette::Boss6::trim, 2.5f).withGlow(Palette::Boss6::trim.withAlpha(0.3f), 6);
    }
    windowRim(pic);
}

void StoryArt::studioLogo(kv::UiPicture& pic) {
    pic.designSize = {400, 400};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(190, Palette::primary.withAlpha(0.25f), Palette::primary.withAlpha(0))).asLight();
    pic.add(Shape::regular(6, 150, Palette::Ui::navy, 90)).withRim(Palette::primary, 8).withGlow(Palette::primary.withAlpha(0.5f), 26);
    pic.add(Shape::regular(6, 108, Palette::clear, 90)).withRim(Palette::panelRim.withAlpha(0.9f), 4);
    // A four-point star: the spark the studio is named after.
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) {
        // Eight corners, 45 degrees apart and starting at the top, take turns between radius 84
        // for the points and 22 for the notches between them.
        float a = (90.f + 45.f * static_cast<float>(i)) * kv::kDegToRad, r = i % 2 == 0 ? 84.f : 22.f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    pic.add(Shape::polygon(star, Palette::white)).withGlow(Palette::primary.withAlpha(0.8f), 24);
}

void StoryArt::titleEmblem(kv::UiPicture& pic) {
    pic.designSize = {300, 300};
    pic.shapes.clear();
    pic.add(Shape::regular(6, 130, Palette::Ui::navy.withAlpha(0.9f), 90)).withRim(Palette::primary, 7).withGlow(Palette::primary.withAlpha(0.55f), 24);
    planet(pic, {0, 0}, 62, World::Earth);
    std::vector<Vec2> orbit;
    for (int i = 0; i <= 48; ++i) {
        float a = 2 * kv::kPi * static_cast<float>(i) / 48.f;
        Vec2 p{100 * std::cos(a), 34 * std::sin(a)};
        orbit.push_back({p.x * 0.94f - p.y * 0.34f, p.x * 0.34f + p.y * 0.94f});  // tilted by 20 degrees
    }
    pic.add(Shape::line(orbit, 3, Palette::primary.withAlpha(0.8f), true)).asLight();
    // The seventh of the orbit's points, at 6 / 48 of a turn or 45 degrees, which the tilt brings
    // to about (58, 47). Changing the number of steps above would move this body along its path.
    pic.add(Shape::circle(9, Palette::white, orbit[6])).withGlow(Palette::primary.withAlpha(0.9f), 12);
}

void StoryArt::titleGlow(kv::UiPicture& pic) {
    pic.designSize = {1000, 260};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(480, Palette::primary.withAlpha(0.22f), Palette::primary.withAlpha(0))).asLight();
    pic.add(Shape::rect({980, 200}, Palette::Ui::navy.withAlpha(0.55f), {}, 40)).withRim(Palette::primary.withAlpha(0.55f), 3);
    pic.add(Shape::line({{-300, -112}, {300, -112}}, 5, Palette::primary)).withGlow(Palette::primary.withAlpha(0.6f), 14).asLight();
}

void StoryArt::menuPlanet(kv::UiPicture& pic) {
    pic.designSize = {1000, 1000};
    pic.shapes.clear();
    planet(pic, {0, 0}, 420, World::Earth);
    planet(pic, {390, 470}, 58, World::Moon);
}

// A slot outside the table falls back to the first entry, so the result is always a usable name.
const char* StoryArt::skinName(int slot) { return kSkinLooks[slot >= 0 && slot < kSkins ? slot : 0].name; }

void StoryArt::skin(kv::UiPicture& pic, int slot) {
    pic.designSize = {200, 200};
    pic.shapes.clear();
    const Color c = kSkinLooks[slot >= 0 && slot < kSkins ? slot : 0].rock;
    pic.add(Shape::radialGradient(96, c.withAlpha(0.3f), c.withAlpha(0))).asLight();
    // The slot also chooses the seed, so the samples differ in shape and not just in colour. The
    // fallback above applies to the colour only: the seed takes the slot as it was given.
    rock(pic, {0, 0}, 66, c, 200 + static_cast<std::uint32_t>(slot));
}

// Draws only what stands still in the showcase. The charge, the beam, the rock and the burst have
// their own methods and pictures, so each can be shown or changed without redrawing this one.
void StoryArt::showcaseBase(kv::UiPicture& pic) {
    pic.designSize = kShowcaseBox;
    pic.shapes.clear();
    const Vec2 box = kShowcaseBox;
    pic.add(Shape::verticalGradient(box, Palette::spaceTop, Palette::spaceBottom)).cornerRadius = 24;
    pic.add(Shape::radialGradient(360, Palette::Kepler::nebula.withAlpha(0.8f), Palette::Kepler::nebula.withAlpha(0), {140, 80}));
    kit::Dice dice(303);
    for (int i = 0; i < 50; ++i)
        pic.add(Shape::circle(kit::between(dice, 1.f, 2.6f), Palette::Space::star.withAlpha(kit::between(dice, 0.3f, 0.9f)),
                              {kit::between(dice, -395, 395), kit::between(dice, -215, 215)}));
    const Vec2 home{-262, -122};
    planet(pic, home, 94, World::Earth);
    // The cannon on its mount, aimed up and to the right at the muzzle.
    const Vec2 mount = home + Vec2{0, 90};
    const Vec2 dir = (kMuzzle - mount).normalized(), side{-dir.y, dir.x};
    // The barrel narrows from 28 at the mount to 18 at the muzzle. It is drawn before the turret,
    // which hides its lower end.
    pic.add(Shape::polygon({mount + 14.f * side, kMuzzle + 9.f * side, kMuzzle - 9.f * side, mount - 14.f * side}, Palette::Attacker::gunmetal))
        .withRim(kit::lighter(Palette::Attacker::gunmetal, 0.5f), 2.5f);
    // The collar at the mouth is 26 wide and reaches 16 back from the muzzle point. Its front edge
    // lies exactly on that point, where the beam starts.
    pic.add(Shape::polygon({kMuzzle + 13.f * side, kMuzzle + 13.f * side - 16.f * dir, kMuzzle - 13.f * side - 16.f * dir,
                            kMuzzle - 13.f * side},
                           kit::lighter(Palette::Attacker::gunmetal, 0.2f)))
        .withRim(Palette::Arsenal::beam.withAlpha(0.9f), 2.5f);
    Shape turret = Shape::regular(6, 34, Palette::Story::showcaseTurret, 0);
    turret.points = placed(turret, mount, 1).points;
    pic.add(turret.withRim(Palette::Arsenal::beam.withAlpha(0.95f), 3.5f).withGlow(Palette::Arsenal::beam.withAlpha(0.4f), 12));
    pic.add(Shape::circle(9, Palette::Arsenal::beam, mount)).withGlow(Palette::Arsenal::beam.withAlpha(0.8f), 10).asLight();
    Shape frameRim = Shape::rect(box, Palette::clear, {}, 24);
    pic.add(frameRim.withRim(Palette::Arsenal::beam.withAlpha(0.7f), 3));
}

void StoryArt::showcaseCharge(kv::UiPicture& pic) {
    pic.designSize = {120, 120};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(58, Palette::Arsenal::beam.withAlpha(0.8f), Palette::Arsenal::beam.withAlpha(0))).asLight();
    pic.add(Shape::circle(16, Palette::white)).withGlow(Palette::Arsenal::beam.withAlpha(0.9f), 18).asLight();
    Shape ring = Shape::ring(30, 34, Palette::Arsenal::beam.withAlpha(0.9f));
    // An arc of 280 degrees leaves an opening of 80; since the ring is not closed, a rotation of
    // the picture would be visible.
    pic.add(ring.asArc(20, 280)).asLight();
}

// The target is given in the coordinates of the showcase box. The picture must therefore have the
// same place and size as the backdrop, or the beam would miss the muzzle. Calling it again
// replaces the earlier beam.
void StoryArt::showcaseBeam(kv::UiPicture& pic, Vec2 to) {
    pic.designSize = kShowcaseBox;
    pic.shapes.clear();
    beam(pic, kMuzzle, to, 16);
}

void StoryArt::showcaseRock(kv::UiPicture& pic) {
    pic.designSize = {160, 160};
    pic.shapes.clear();
    rock(pic, {0, 0}, 58, Palette::Attacker::rockKinds[3], 91);
}

void StoryArt::showcaseBurst(kv::UiPicture& pic) {
    pic.designSize = {240, 240};
    pic.shapes.clear();
    impact(pic, {0, 0}, 110, Palette::Arsenal::beam);
    kit::Dice dice(92);
    for (int i = 0; i < 12; ++i) {
        // The fragments lie 40 to 100 from the centre and are at most 9 in radius. With the glow
        // of 6 they reach 115, within the 120 from the centre to the edge of the box. Their colour
        // comes from the same rock kind as the showcase rock.
        float a = kit::between(dice, 0, 2 * kv::kPi), d = kit::between(dice, 40, 100);
        pic.add(Shape::circle(kit::between(dice, 4, 9), kit::lighter(Palette::Attacker::rockKinds[3], 0.3f), {d * std::cos(a), d * std::sin(a)}))
            .withGlow((Palette::Attacker::rockKinds[3]).withAlpha(0.6f), 6);
    }
}
