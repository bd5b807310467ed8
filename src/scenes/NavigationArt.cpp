/*
 * Paints the map, level and result pictures by appending vector shapes to a picture the caller
 * owns. Each public painter sets the design size and clears the old shapes, then adds layers from
 * back to front, so the order of calls decides what covers what. Colours come mostly from the
 * world's combat look and the palette. Scattered details come from dice seeded by the world, and
 * in the story by the level too, so a picture keeps its layout each time it is drawn; adding or
 * dropping a draw shifts the details drawn after it.
 */
#include "scenes/NavigationArt.h"
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>
#include "content/Palette.h"
#include "platform/render/Shape.h"
#include "platform/ui/UiPicture.h"
#include "scenes/BossScenes.h"
#include "scenes/CallistoArt.h"
#include "scenes/CombatLook.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

// The asteroid kinds, from the mildest to the fiercest.

Vec2 scaled(Vec2 v, float k) { return {v.x * k, v.y * k}; }

void stars(kv::UiPicture& pic, Vec2 half, int count, kit::Dice& dice) {
    for (int i = 0; i < count; ++i) {
        Vec2 at{kit::between(dice, -half.x, half.x), kit::between(dice, -half.y, half.y)};
        pic.add(Shape::circle(kit::between(dice, 1.f, 3.f), Palette::Space::star.withAlpha(kit::between(dice, 0.3f, 0.9f)), at));
    }
}

// The gas giant Callisto circles, filling the sky behind it: drawn as in the
// levels, then veiled so the moon in front stands out.
void gasGiant(kv::UiPicture& pic, Vec2 at, float r, float veil) {
    // The giant goes straight into the picture's shape list, so the veil has to follow it to lie
    // on top. The veil is an opacity: the higher it is, the more the giant sinks into the night
    // colour.
    CallistoArt::jupiter(pic.shapes, at, r);
    pic.add(Shape::circle(r, Palette::Space::night.withAlpha(veil), at));
}

// The red dwarf a world circles, in the colours of its landmark in the world table.
void redDwarf(kv::UiPicture& pic, World w, Vec2 at, float r) {
    // Only the colours are taken from the landmark; place and size are the caller's, to suit the
    // badge. A world with no red dwarf in its table draws nothing here.
    for (const Landmark& star : worldDef(w).look.landmarks) {
        if (star.kind != Landmark::Kind::RedDwarf) continue;
        pic.add(Shape::radialGradient(2.6f * r, star.glow.withAlpha(0.35f), star.glow.withAlpha(0), at)).asLight();
        pic.add(Shape::circle(r, star.body, at)).withGlow(star.glow.withAlpha(0.8f), 0.5f * r).asLight();
        pic.add(Shape::circle(0.6f * r, star.detail, at + Vec2{-0.15f * r, 0.15f * r})).asLight();
    }
}

// The outline is in units of the size, 0.76 wide and 0.74 high, with its tip at negative y: a size
// of 50 gives a gem of 38 by 37.
void diamond(kv::UiPicture& pic, Vec2 at, float size) {
    std::vector<Vec2> gem = {{-0.2f, 0.3f}, {0.2f, 0.3f}, {0.38f, 0.1f}, {0, -0.44f}, {-0.38f, 0.1f}};
    for (Vec2& p : gem) p = at + scaled(p, size);
    pic.add(Shape::polygon(gem, Palette::Attacker::ice.withAlpha(0.9f))).withRim(Palette::white, 0.04f * size).withGlow(Palette::Attacker::ice.withAlpha(0.5f), 0.2f * size);
}

// What a world's levels send: a rock, with a fading trail away from the planet.
void incoming(kv::UiPicture& pic, Vec2 at, Vec2 planet, float r, Color c, std::uint32_t seed) {
    Vec2 away = at - planet;
    const float len = away.length();
    // A rock exactly on the planet's centre has no direction. The vector then stays zero, which
    // avoids a division by zero and folds the trail into the rock.
    if (len > 0) away = scaled(away, 1 / len);
    // Three pieces laid end to end, each thinner and fainter than the last. For a radius of 20
    // they run from 12 to 34, 56 and 78 units out, with widths of 11, 8.6 and 6.2.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i), b = a + 1;
        pic.add(Shape::line({at + scaled(away, r * (0.6f + 1.1f * a)), at + scaled(away, r * (0.6f + 1.1f * b))},
                            r * (0.55f - 0.12f * a), c.withAlpha(0.4f - 0.12f * a)));
    }
    // Drawn after the trail, whose first piece starts inside the rock at 0.6 of its radius, so no
    // gap shows between them.
    StoryArt::rock(pic, at, r, c, seed);
}

// The box a look's solid parts take (its soft lights left out).
std::pair<Vec2, Vec2> extentOf(const std::vector<Shape>& shapes) {
    // Starts inside out, so the first solid part sets both corners. A look with no solid parts
    // returns it still inverted, which is what boss() tests for before it divides.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    auto take = [&](Vec2 p, Vec2 half) {
        lo = {std::min(lo.x, p.x - half.x), std::min(lo.y, p.y - half.y)};
        hi = {std::max(hi.x, p.x + half.x), std::max(hi.y, p.y + half.y)};
    };
    for (const Shape& s : shapes) {
        switch (s.kind) {
        case Shape::Kind::RadialGradient: break;
        case Shape::Kind::Polygon:
        case Shape::Kind::Line:
            // Points alone are measured: a line's width and a polygon's rim may reach slightly
            // outside the box.
            for (Vec2 p : s.points) take(p, {});
            break;
        case Shape::Kind::Rect: take(s.center, scaled(s.size, 0.5f)); break;
        default: take(s.center, {s.radius, s.radius}); break;
        }
    }
    return {lo, hi};
}

// A world's boss, drawn from its own look, fitted into a box of `half` about `at`
// under a red warning glow.
void boss(kv::UiPicture& pic, World w, Vec2 at, Vec2 half) {
    const Color red = Palette::danger;
    pic.add(Shape::radialGradient(1.2f * half.x, red.withAlpha(0.25f), red.withAlpha(0), at)).asLight();
    const BossSceneParts* parts = BossScenes::partsOf(bossOfWorld(w).number);
    // A boss without an emblem leaves just the warning glow, already added above.
    if (!parts || !parts->emblem) return;
    std::vector<Shape> look;
    parts->emblem(look);
    const auto [lo, hi] = extentOf(look);
    // Rejects an empty or flat box, whose width or height would be a zero or negative divisor
    // below.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    // The tighter side sets one scale for both axes, so the boss keeps its proportions. A look 4
    // wide and 2 high in a half box of 210 by 165 gets min(105, 165) = 105 and is drawn 420 by
    // 210.
    const float k = std::min(2 * half.x / (hi.x - lo.x), 2 * half.y / (hi.y - lo.y));
    const Vec2 middle = scaled(lo + hi, 0.5f);
    // Taking off the scaled middle puts the centre of the measured box on `at`, wherever the look
    // has its own origin.
    for (const Shape& s : look) pic.add(kit::placed(s, at - scaled(middle, k), k));
}

}  // namespace

Color NavigationArt::worldInk(World w) {
    const CombatLook& look = CombatLook::of(w);
    return look.hasAtmosphere ? look.atmosphere : kit::lighter(look.planet, 0.35f);
}

void NavigationArt::worldBadge(kv::UiPicture& pic, World w) {
    pic.designSize = kBadgeBox;
    pic.shapes.clear();
    const CombatLook& look = CombatLook::of(w);
    const Color ink = worldInk(w);
    kit::Dice dice(static_cast<std::uint32_t>(300 + worldIndex(w)));
    pic.add(Shape::radialGradient(340, look.nebula.withAlpha(0.9f), look.nebula.withAlpha(0)));
    stars(pic, {330, 330}, 26, dice);
    // Handled before the planet is drawn, so these bodies stand behind it; the neighbours in the
    // second switch come after it and stand in front.
    switch (w) {
    case World::Callisto: gasGiant(pic, {-120, 125}, 240, 0.35f); break;
    // Kepler-186 the larger star, Gliese 581 the smaller, as in their skies.
    case World::Kepler186f: redDwarf(pic, w, {-205, 205}, 70); break;
    case World::Gliese581d: redDwarf(pic, w, {215, 215}, 40); break;
    default: break;
    }
    pic.add(kit::ringAt({}, 298, 302, ink.withAlpha(0.35f)));
    StoryArt::planet(pic, {}, 230, w);
    // The neighbours are centred 300 to 309 units from the middle, so they sit on or close to the
    // ring of radius 300.
    switch (w) {
    case World::Earth: StoryArt::planet(pic, {212, 212}, 40, World::Moon); break;
    case World::Moon: StoryArt::planet(pic, {-235, 200}, 44, World::Earth); break;
    case World::Mars:
        StoryArt::rock(pic, {250, 170}, 22, Palette::Mars::moon, 9);
        StoryArt::rock(pic, {-262, -150}, 15, Palette::Mars::moon, 10);
        break;
    default: break;
    }
}

void NavigationArt::arm(kv::UiPicture& pic) {
    pic.designSize = kArmBox;
    pic.shapes.clear();
    const Color steel = kit::lighter(Palette::Attacker::gunmetal, 0.1f), dark = kit::darker(Palette::Attacker::gunmetal, 0.55f), glow = Palette::primary;
    const Vec2 base{-60, -200}, elbow{-40, 20}, wrist{70, 150};
    // The mount, the two limbs with their panel lines, the joints that glow.
    pic.add(Shape::rect({190, 50}, dark, {-60, -205}, 14)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.4f), 3);
    for (auto [from, to, width] : {std::tuple{base, elbow, 46.f}, std::tuple{elbow, wrist, 36.f}}) {
        pic.add(Shape::line({from, to}, width, steel)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.5f), 3);
        pic.add(Shape::line({from, to}, 5, dark));
    }
    // The joints follow the limbs in order to cover the ends where these meet.
    for (auto [at, r] : {std::pair{base, 34.f}, std::pair{elbow, 28.f}, std::pair{wrist, 22.f}}) {
        pic.add(Shape::circle(r, dark, at)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.45f), 3);
        pic.add(Shape::circle(r * 0.4f, glow, at)).withGlow(glow.withAlpha(0.6f), r * 0.6f).asLight();
    }
    // The claw holds a shield core, ready to hand out.
    const Vec2 core{118, 188};
    // The two fingers start at the wrist and end to either side of the core, just clear of its
    // radius of 26. The core has a fixed place of its own, so moving the wrist means moving it
    // too.
    pic.add(Shape::line({wrist, wrist + Vec2{16, 60}}, 12, steel)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.5f), 2);
    pic.add(Shape::line({wrist, wrist + Vec2{66, 6}}, 12, steel)).withRim(kit::lighter(Palette::Attacker::gunmetal, 0.5f), 2);
    pic.add(Shape::circle(26, Palette::success.withAlpha(0.25f), core)).withGlow(Palette::success.withAlpha(0.5f), 24).asLight();
    pic.add(kit::ringAt(core, 20, 25, Palette::success)).asLight();
}

void NavigationArt::story(kv::UiPicture& pic, World w, int level) {
    pic.designSize = kStoryBox;
    pic.shapes.clear();
    const CombatLook& look = CombatLook::of(w);
    const Vec2 half{kStoryBox.x / 2 - 10, kStoryBox.y / 2 - 10};
    // The step of 37 is larger than the number of levels, so no two levels share a seed: world
    // index 1 at level 15 gives 1052, index 2 at level 1 gives 1075.
    kit::Dice dice(static_cast<std::uint32_t>(1000 + 37 * worldIndex(w) + level));

    Shape sky = Shape::verticalGradient({2 * half.x, 2 * half.y}, kit::darker(look.nebula, 0.6f), Palette::spaceTop);
    sky.cornerRadius = 26;
    pic.add(sky);
    pic.add(Shape::radialGradient(half.x * 0.8f, look.nebula.withAlpha(0.75f), look.nebula.withAlpha(0),
                                  {kit::between(dice, -120, 200), kit::between(dice, -40, 140)}));
    stars(pic, {half.x - 14, half.y - 14}, 60, dice);

    // Callisto's levels are fought in front of its giant.
    if (w == World::Callisto) gasGiant(pic, {-230, 60}, 190, 0.4f);

    const bool bossLevel = level == kLevelsPerWorld;
    const Vec2 home{-255, -95};
    const float planetRadius = level == 1 ? 150.f : 125.f;
    StoryArt::planet(pic, home, planetRadius, w);

    if (bossLevel) {
        boss(pic, w, {200, 70}, {210, 165});
    } else {
        // More attackers, and fiercer kinds, the further into the world.
        const int rocks = 1 + level / 2 + worldIndex(w) / 2;
        // Whole-number division makes both counts rise in steps. At world index 0, level 1 sends
        // one rock of kind 0; at index 2, level 10 sends 1 + 5 + 1 = 7 rocks and reaches min(3, 2
        // + 1) = 3.
        const int fiercest = std::min(3, (level - 1) / 4 + worldIndex(w) / 2);
        for (int i = 0; i < rocks; ++i) {
            const Vec2 at{kit::between(dice, -40, 380), kit::between(dice, -60, 220)};
            // The draw stops short of 2 and is cut to 0 or 1, so a rock is of the fiercest kind or
            // the one below. The clamp keeps kind 0 from becoming -1.
            const int kind = std::clamp(fiercest - static_cast<int>(kit::between(dice, 0, 1.99f)), 0, 3);
            incoming(pic, at, home, kit::between(dice, 14, 34), Palette::Attacker::rockKinds[kind], 50 + static_cast<std::uint32_t>(i));
        }
        // From the Moon on, diamonds come with them.
        if (w != World::Earth)
            for (int i = 0; i < 1 + level / 5; ++i)
                diamond(pic, {kit::between(dice, 0, 380), kit::between(dice, -180, 60)}, kit::between(dice, 36, 52));
    }
    // Clear inside and added last, so its rim lies over whatever reaches the edge. Size and corner
    // match the sky's.
    Shape frame = Shape::rect({2 * half.x, 2 * half.y}, Palette::clear, {}, 26);
    pic.add(frame.withRim(Palette::panelRim.withAlpha(0.85f), 3).withGlow(Palette::panelRim.withAlpha(0.3f), 14));
}

void NavigationArt::resultEmblem(kv::UiPicture& pic, World w, bool won) {
    pic.designSize = kEmblemBox;
    pic.shapes.clear();
    const CombatLook& look = CombatLook::of(w);
    kit::Dice dice(static_cast<std::uint32_t>(700 + worldIndex(w)));
    const Color mood = won ? Palette::success : Palette::danger;
    pic.add(Shape::radialGradient(260, look.nebula.withAlpha(0.9f), look.nebula.withAlpha(0)));
    stars(pic, {280, 160}, 24, dice);
    if (won) {
        StoryArt::planet(pic, {}, 110, w);
        pic.add(Shape::circle(150, mood.withAlpha(0.08f)));
        pic.add(kit::ringAt({}, 144, 150, mood.withAlpha(0.85f)).withGlow(mood.withAlpha(0.45f), 18)).asLight();
        // Six sparks, 60 degrees apart, on an ellipse of 215 by 120 to suit the wide box: the
        // first is near (186, 60), the second at (0, 120).
        for (int i = 0; i < 6; ++i) {
            const float a = (30.f + 60.f * static_cast<float>(i)) * kv::kDegToRad;
            const Vec2 at{215 * std::cos(a), 120 * std::sin(a)};
            pic.add(Shape::circle(kit::between(dice, 4, 7), Palette::white.withAlpha(0.9f), at)).withGlow(mood.withAlpha(0.7f), 10).asLight();
        }
        return;
    }
    pic.add(Shape::radialGradient(190, mood.withAlpha(0.4f), mood.withAlpha(0))).asLight();
    StoryArt::planet(pic, {}, 110, w);
    // Cracks of fire across the surface, and the rocks that did it.
    const Vec2 cracks[][3] = {{{-70, 60}, {-20, 20}, {10, 40}}, {{-20, 20}, {5, -30}, {50, -60}}, {{5, -30}, {-40, -70}, {-60, -50}}};
    // The paths share the points (-20, 20) and (5, -30), so they read as one branching crack; all
    // of it stays within the planet's radius of 110.
    for (const auto& c : cracks) {
        pic.add(Shape::line({c[0], c[1], c[2]}, 7, Palette::Story::cracks.withAlpha(0.9f))).withGlow(mood.withAlpha(0.6f), 10).asLight();
    }
    pic.add(Shape::radialGradient(120, Palette::Space::scorch, Palette::clear, {40, -30}));
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{kit::between(dice, -260, 260), kit::between(dice, -140, 140)};
        // Keeps rocks off the planet: at 160 out, even the largest, of radius 22, ends 28 short of
        // the surface. A skipped rock is not replaced, so fewer than five may show.
        if (at.length() < 160) continue;
        incoming(pic, at, {}, kit::between(dice, 12, 22), Palette::Attacker::rockKinds[2 + i % 2], 80 + static_cast<std::uint32_t>(i));
    }
}
