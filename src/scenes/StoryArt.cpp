#include "scenes/StoryArt.h"
#include <cmath>
#include <vector>
#include "platform/render/ShapeRenderer.h"
#include "content/Palette.h"
#include "scenes/CombatArt.h"
#include "scenes/CombatLook.h"
#include "platform/ui/UiPicture.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;
using Art = CombatArt;

namespace {

// The rock template is drawn at this radius, then scaled to the picture's.
constexpr float kRockDesignRadius = 0.4f;

const Color kRockKinds[] = {kv::Color::hex(0x52C41A), kv::Color::hex(0xFADB14), kv::Color::hex(0xFA8C16), kv::Color::hex(0xF5222D)};
const Color kIce = kv::Color::hex(0x7FE7FF);
const Color kBeam = kv::Color::hex(0xB026FF);
const Color kGunmetal = kv::Color::hex(0x6B7280);
const Color kRust = kv::Color::hex(0xB45309);
const Color kShield = Palette::success;
const Color kWhite{1, 1, 1, 1};

struct SkinLook {
    const char* name;
    Color rock;
};
const SkinLook kSkinLooks[StoryArt::kSkins] = {
    {"CLASSIC", kv::Color::hex(0x52C41A)}, {"EMBER", kv::Color::hex(0xFA541C)}, {"FROST", kv::Color::hex(0x7FE7FF)},
    {"TOXIC", kv::Color::hex(0xA0D911)},   {"VOID", kv::Color::hex(0x9254DE)},  {"GOLD", kv::Color::hex(0xFADB14)},
};

Vec2 operator*(float k, Vec2 v) { return {k * v.x, k * v.y}; }

// A shape moved to `at` and grown by `k`, widths included.
Shape placed(Shape s, Vec2 at, float k) {
    s.center = at + k * s.center;
    s.radius *= k;
    s.innerRadius *= k;
    s.size = k * s.size;
    s.cornerRadius *= k;
    s.lineWidth *= k;
    s.rimWidth *= k;
    s.glowWidth *= k;
    for (Vec2& p : s.points) p = at + k * p;
    return s;
}

Vec2 towards(Vec2 from, Vec2 to, float distance) {
    Vec2 d = to - from;
    float len = d.length();
    return len > 0 ? from + (distance / len) * d : from;
}

// The picture's window: deep space, a faint nebula and scattered stars.
void window(kv::UiPicture& pic, Color nebula, std::uint32_t seed) {
    const Vec2 box = StoryArt::kPageBox;
    const Vec2 half{box.x / 2 - 10, box.y / 2 - 10};
    pic.add(Shape::verticalGradient({box.x - 20, box.y - 20}, Palette::spaceTop, Palette::spaceBottom)).cornerRadius = 26;
    pic.add(Shape::radialGradient(half.x * 0.9f, Art::withAlpha(nebula, 0.7f), Art::withAlpha(nebula, 0), {-half.x * 0.3f, half.y * 0.3f}));
    pic.add(Shape::radialGradient(half.x * 0.55f, Art::withAlpha(nebula, 0.45f), Art::withAlpha(nebula, 0), {half.x * 0.5f, -half.y * 0.4f}));
    Art::Dice dice(seed);
    for (int i = 0; i < 70; ++i) {
        Vec2 at{Art::between(dice, -half.x + 12, half.x - 12), Art::between(dice, -half.y + 12, half.y - 12)};
        float r = Art::between(dice, 1.f, 2.8f);
        pic.add(Shape::circle(r, {0.86f, 0.92f, 1.f, Art::between(dice, 0.35f, 0.95f)}, at));
    }
}

void windowRim(kv::UiPicture& pic) {
    const Vec2 box = StoryArt::kPageBox;
    Shape rim = Shape::rect({box.x - 20, box.y - 20}, {0, 0, 0, 0}, {}, 26);
    pic.add(rim.withRim(Art::withAlpha(Palette::panelRim, 0.85f), 3).withGlow(Art::withAlpha(Palette::panelRim, 0.3f), 14));
}

// Streaks behind a moving thing, fading away from it.
void trail(kv::UiPicture& pic, Vec2 at, Vec2 heading, float length, float width, Color c) {
    Vec2 back = towards(at, at - heading, length);
    const float alphas[] = {0.45f, 0.25f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        Vec2 a = at + (static_cast<float>(i) / 3.f) * (back - at), b = at + (static_cast<float>(i + 1) / 3.f) * (back - at);
        pic.add(Shape::line({a, b}, width * (1.f - 0.25f * static_cast<float>(i)), Art::withAlpha(c, alphas[i])));
    }
}

void diamond(kv::UiPicture& pic, Vec2 at, float k) {
    const std::vector<Vec2> gem = {{-0.2f, 0.3f}, {0.2f, 0.3f}, {0.38f, 0.1f}, {0, -0.44f}, {-0.38f, 0.1f}};
    pic.add(placed(Shape::polygon(gem, Art::withAlpha(kIce, 0.88f)), at, k)).withRim(kWhite, 0.035f * k).withGlow(Art::withAlpha(kIce, 0.5f), 0.2f * k);
    pic.add(placed(Shape::line({{-0.38f, 0.1f}, {0.38f, 0.1f}}, 0.02f, {1, 1, 1, 0.75f}), at, k));
    pic.add(placed(Shape::polygon({{-0.1f, 0.1f}, {0.1f, 0.1f}, {0, -0.44f}}, {1, 1, 1, 0.25f}), at, k));
}

void debris(kv::UiPicture& pic, Vec2 at, float k) {
    const std::vector<Vec2> plate = {{-0.5f, -0.22f}, {0.38f, -0.3f}, {0.52f, 0.05f}, {0.3f, 0.28f}, {-0.42f, 0.24f}};
    pic.add(placed(Shape::polygon(plate, kGunmetal), at, k)).withRim(Art::lighter(kGunmetal, 0.45f), 0.035f * k);
    pic.add(placed(Shape::polygon({{0.12f, -0.27f}, {0.38f, -0.3f}, {0.5f, 0.02f}, {0.2f, -0.05f}}, Art::withAlpha(kRust, 0.9f)), at, k));
    pic.add(placed(Shape::line({{-0.18f, -0.25f}, {-0.12f, 0.26f}}, 0.025f, Art::darker(kGunmetal, 0.55f)), at, k));
}

void satellite(kv::UiPicture& pic, Vec2 at, float k) {
    const Color panel = Palette::panelRim;
    pic.add(Shape::rect({k * 0.5f, k * 0.16f}, Art::withAlpha(panel, 0.9f), at + Vec2{-k * 0.36f, 0})).withRim(Art::lighter(panel, 0.5f), 0.015f * k);
    pic.add(Shape::rect({k * 0.5f, k * 0.16f}, Art::withAlpha(panel, 0.9f), at + Vec2{k * 0.36f, 0})).withRim(Art::lighter(panel, 0.5f), 0.015f * k);
    pic.add(Shape::rect({k * 0.22f, k * 0.26f}, kv::Color::hex(0xC9D3E0), at, 0.04f * k)).withRim(kWhite, 0.015f * k);
    pic.add(Shape::circle(0.035f * k, Palette::danger, at + Vec2{0, k * 0.16f})).withGlow(Art::withAlpha(Palette::danger, 0.8f), 0.1f * k);
}

void shieldRing(kv::UiPicture& pic, Vec2 at, float r) {
    pic.add(Shape::circle(r, Art::withAlpha(kShield, 0.07f), at));
    Shape ring = Shape::ring(r - 5, r, Art::withAlpha(kShield, 0.85f));
    ring.center = at;
    pic.add(ring.withGlow(Art::withAlpha(kShield, 0.45f), 16)).asLight();
    for (int i = 0; i < 6; ++i) {
        Shape arc = Shape::ring(r - 16, r - 11, Art::withAlpha(kShield, 0.45f));
        arc.center = at;
        pic.add(arc.asArc(static_cast<float>(i) * 60.f + 8.f, 44.f)).asLight();
    }
}

void beam(kv::UiPicture& pic, Vec2 from, Vec2 to, float width) {
    pic.add(Shape::line({from, to}, width, Art::withAlpha(kBeam, 0.9f))).withGlow(Art::withAlpha(kBeam, 0.55f), width * 1.6f).asLight();
    pic.add(Shape::line({from, to}, width * 0.3f, kWhite)).asLight();
}

void impact(kv::UiPicture& pic, Vec2 at, float r, Color c) {
    pic.add(Shape::radialGradient(r, Art::withAlpha(Art::lighter(c, 0.5f), 0.9f), Art::withAlpha(c, 0), at)).asLight();
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.f * kv::kDegToRad + 0.3f;
        Vec2 d{std::cos(a), std::sin(a)};
        pic.add(Shape::line({at + (0.45f * r) * d, at + (0.95f * r) * d}, r * 0.06f, Art::withAlpha(kWhite, 0.85f))).asLight();
    }
}

// The band of a gas planet between two heights, as two arcs of its edge.
std::vector<Vec2> band(Vec2 at, float r, float y0, float y1) {
    constexpr int kSteps = 10;
    const float a0 = std::asin(y0 / r), a1 = std::asin(y1 / r);
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i <= kSteps; ++i) {
        float a = kv::kPi - a1 + (a1 - a0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// The guardian at the heart of a world: a hexagonal hull around a red core.
void guardian(kv::UiPicture& pic, Vec2 at, float r) {
    const Color hull = kv::Color::hex(0x1A2030), red = Palette::danger;
    for (int i = 0; i < 6; ++i) {
        float a = (30.f + 60.f * static_cast<float>(i)) * kv::kDegToRad;
        Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        Vec2 base = at + (0.8f * r) * d, tip = at + (1.35f * r) * d;
        pic.add(Shape::polygon({base + (0.16f * r) * side, tip + (0.06f * r) * side, tip - (0.06f * r) * side, base - (0.16f * r) * side},
                               Art::lighter(hull, 0.1f)))
            .withRim(Art::withAlpha(red, 0.7f), 2.5f);
        pic.add(Shape::circle(0.05f * r, red, tip)).withGlow(Art::withAlpha(red, 0.7f), 0.1f * r).asLight();
    }
    Shape body = Shape::regular(6, r, hull, 0);
    body.points = placed(body, at, 1).points;
    pic.add(body.withRim(Art::withAlpha(red, 0.9f), 4).withGlow(Art::withAlpha(red, 0.35f), 0.22f * r));
    Shape inner = Shape::regular(6, 0.7f * r, Art::lighter(hull, 0.08f), 0);
    inner.points = placed(inner, at, 1).points;
    pic.add(inner.withRim(Art::withAlpha(Art::lighter(hull, 0.4f), 0.9f), 2));
    Shape ring = Shape::ring(0.36f * r, 0.42f * r, Art::withAlpha(red, 0.8f));
    ring.center = at;
    pic.add(ring).asLight();
    pic.add(Shape::circle(0.26f * r, red, at)).withGlow(Art::withAlpha(red, 0.8f), 0.3f * r).asLight();
    pic.add(Shape::circle(0.1f * r, {1, 0.9f, 0.9f, 1}, at)).asLight();
}

}  // namespace

void StoryArt::rock(kv::UiPicture& pic, Vec2 at, float radius, Color colour, std::uint32_t seed) {
    kv::ShapeRenderer made;
    CombatArt::rock(made, colour, kRockDesignRadius, seed);
    const float k = radius / kRockDesignRadius;
    for (const Shape& s : made.shapes) pic.add(placed(s, at, k));
}

void StoryArt::planet(kv::UiPicture& pic, Vec2 at, float r, World w) {
    const CombatLook& look = CombatLook::of(w);
    Shape body = Shape::circle(r, look.planet, at);
    if (look.hasAtmosphere) body.withGlow(Art::withAlpha(look.atmosphere, 0.45f), 0.22f * r);
    pic.add(body);
    Art::Dice dice(static_cast<std::uint32_t>(17 + worldIndex(w)));
    switch (look.surfaceKind) {
    case CombatLook::Surface::Continents: {
        const Vec2 spots[] = {{-0.4f, 0.38f}, {0.42f, -0.2f}, {-0.15f, -0.58f}, {0.3f, 0.6f}};
        const float sizes[] = {0.46f, 0.4f, 0.28f, 0.2f};
        for (int i = 0; i < 4; ++i) {
            auto blob = Art::lumpy(dice, 12, sizes[i] * r, 0.6f);
            for (auto& p : blob) p = at + r * spots[i] + p;
            pic.add(Shape::polygon(blob, look.surface));
        }
        break;
    }
    case CombatLook::Surface::Craters:
        for (int i = 0; i < 7; ++i) {
            float a = Art::between(dice, 0, 2 * kv::kPi), d = r * Art::between(dice, 0.05f, 0.7f);
            pic.add(Shape::circle(r * Art::between(dice, 0.08f, 0.18f), look.surface, at + Vec2{d * std::cos(a), d * std::sin(a)}))
                .withRim(Art::darker(look.surface, 0.75f), 0.02f * r);
        }
        break;
    case CombatLook::Surface::Bands:
        for (float y = -0.78f; y < 0.7f; y += 0.36f) pic.add(Shape::polygon(band(at, r, y * r, (y + 0.16f) * r), look.surface));
        break;
    }
    // Night towards the bottom right, a highlight at the top left, the rim of the air.
    pic.add(Shape::radialGradient(1.15f * r, {0.01f, 0.02f, 0.07f, 0.7f}, {0.01f, 0.02f, 0.07f, 0}, at + Vec2{0.62f * r, -0.62f * r}));
    pic.add(Shape::radialGradient(0.5f * r, {1, 1, 1, 0.2f}, {1, 1, 1, 0}, at + Vec2{-0.36f * r, 0.4f * r}));
    Color rim = look.hasAtmosphere ? look.atmosphere : Art::lighter(look.planet, 0.4f);
    pic.add(Shape::circle(r, {0, 0, 0, 0}, at)).withRim(Art::withAlpha(rim, 0.85f), 0.035f * r);
}

void StoryArt::page(kv::UiPicture& pic, int index) {
    pic.designSize = kPageBox;
    pic.shapes.clear();
    switch (index) {
    case 0: {  // A quiet blue planet; far away, something starts to move.
        window(pic, kv::Color::hex(0x1B2A6B), 101);
        planet(pic, {-170, -40}, 165, World::Earth);
        planet(pic, {95, 125}, 36, World::Moon);
        const Vec2 far[] = {{318, 196}, {352, 168}, {296, 226}, {372, 212}};
        for (int i = 0; i < 4; ++i) rock(pic, far[i], 7 + 2.f * static_cast<float>(i % 2), kRockKinds[3 - i % 2], 40 + i);
        Shape warn = Shape::ring(46, 50, Art::withAlpha(Palette::danger, 0.5f));
        warn.center = {335, 200};
        pic.add(warn.withGlow(Art::withAlpha(Palette::danger, 0.3f), 12)).asLight();
        break;
    }
    case 1: {  // The storm falls inward.
        window(pic, kv::Color::hex(0x4A1410), 102);
        const Vec2 home{-270, -170};
        planet(pic, home, 115, World::Earth);
        struct Fall { Vec2 at; float r; int kind; };
        const Fall falls[] = {{{110, 150}, 40, 0}, {{270, 60}, 34, 1}, {{20, 30}, 28, 2},  {{340, 200}, 46, 3},
                              {{200, -70}, 26, 0}, {{-60, 180}, 22, 1}, {{-120, 40}, 18, 3}};
        for (int i = 0; i < 7; ++i) {
            const Fall& f = falls[i];
            trail(pic, f.at, home - f.at, f.r * 3.2f, f.r * 0.5f, kRockKinds[f.kind]);
            rock(pic, f.at, f.r, kRockKinds[f.kind], 60 + i);
        }
        trail(pic, {310, -150}, home - Vec2{310, -150}, 90, 16, kIce);
        diamond(pic, {310, -150}, 60);
        debris(pic, {60, -190}, 70);
        break;
    }
    case 2: {  // One tap, one hit.
        window(pic, kv::Color::hex(0x1B2A6B), 103);
        const Vec2 target{150, 10};
        for (int i = 0; i < 4; ++i) {
            Shape arc = Shape::ring(176, 181, Art::withAlpha(Palette::primary, 0.6f));
            arc.center = target;
            pic.add(arc.asArc(static_cast<float>(i) * 90.f + 20.f, 50.f)).asLight();
        }
        rock(pic, target, 118, kRockKinds[2], 77);
        const Vec2 touch{115, 45};
        Shape inner = Shape::ring(26, 32, {1, 1, 1, 0.95f});
        inner.center = touch;
        pic.add(inner.withGlow(Art::withAlpha(Palette::primary, 0.6f), 10)).asLight();
        Shape outer = Shape::ring(52, 56, Art::withAlpha(Palette::primary, 0.6f));
        outer.center = touch;
        pic.add(outer).asLight();
        impact(pic, touch, 70, kv::Color::hex(0xFFE7A0));
        satellite(pic, {-290, 160}, 150);
        pic.add(Shape::line({{-270, 140}, {90, 30}}, 3, Art::withAlpha(Palette::primary, 0.35f)));
        break;
    }
    case 3: {  // Missiles, shields and the HexaCannon.
        window(pic, kv::Color::hex(0x2B1247), 104);
        const Vec2 home{-160, -70};
        planet(pic, home, 105, World::Earth);
        shieldRing(pic, home, 150);
        satellite(pic, {10, 120}, 110);
        const Vec2 prey{300, 170};
        const Vec2 missile{190, 150};
        trail(pic, missile, missile - Vec2{10, 120}, 150, 8, kv::Color::hex(0xFFB347));
        Vec2 dir = (prey - missile).normalized();
        Vec2 side{-dir.y, dir.x};
        pic.add(Shape::polygon({missile + 22.f * dir, missile - 12.f * dir + 8.f * side, missile - 12.f * dir - 8.f * side}, kWhite))
            .withGlow(Art::withAlpha(kv::Color::hex(0xFFB347), 0.7f), 10);
        rock(pic, prey, 34, kRockKinds[1], 81);
        const Vec2 muzzle = home + Vec2{60, 95}, hit{330, -150};
        beam(pic, muzzle, hit, 14);
        rock(pic, hit, 42, kRockKinds[3], 82);
        impact(pic, hit, 80, kBeam);
        break;
    }
    case 4: {  // Six worlds wait for a defender.
        window(pic, kv::Color::hex(0x2B1247), 105);
        const World worlds[] = {World::Earth, World::Moon, World::Mars, World::Callisto, World::Kepler186f, World::Gliese581d};
        const float sizes[] = {62, 40, 50, 48, 58, 54};
        std::vector<Vec2> path;
        for (int i = 0; i < 6; ++i) {
            float u = static_cast<float>(i) / 5.f;
            path.push_back({-360 + 720 * u, -60 + 130 * std::sin(u * kv::kPi)});
        }
        for (int i = 0; i + 1 < 6; ++i)
            for (int dash = 0; dash < 5; ++dash) {
                Vec2 a = path[i] + (static_cast<float>(dash) / 5.f) * (path[i + 1] - path[i]);
                Vec2 b = path[i] + ((static_cast<float>(dash) + 0.5f) / 5.f) * (path[i + 1] - path[i]);
                pic.add(Shape::line({a, b}, 4, Art::withAlpha(Palette::primary, 0.45f))).asLight();
            }
        for (int i = 0; i < 6; ++i) planet(pic, path[i], sizes[i], worlds[i]);
        break;
    }
    default: {  // The guardian at the heart of each world.
        window(pic, kv::Color::hex(0x4A1410), 106);
        const Vec2 boss{170, 45}, home{-260, -160};
        pic.add(Shape::radialGradient(260, Art::withAlpha(Palette::danger, 0.35f), Art::withAlpha(Palette::danger, 0), boss)).asLight();
        pic.add(Shape::line({boss, home + Vec2{90, 70}}, 8, Art::withAlpha(Palette::danger, 0.85f)))
            .withGlow(Art::withAlpha(Palette::danger, 0.5f), 14)
            .asLight();
        guardian(pic, boss, 138);
        planet(pic, home, 80, World::Earth);
        shieldRing(pic, home, 118);
        break;
    }
    }
    windowRim(pic);
}

void StoryArt::studioLogo(kv::UiPicture& pic) {
    pic.designSize = {400, 400};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(190, Art::withAlpha(Palette::primary, 0.25f), Art::withAlpha(Palette::primary, 0))).asLight();
    pic.add(Shape::regular(6, 150, kv::Color::hex(0x0C1326), 90)).withRim(Palette::primary, 8).withGlow(Art::withAlpha(Palette::primary, 0.5f), 26);
    pic.add(Shape::regular(6, 108, {0, 0, 0, 0}, 90)).withRim(Art::withAlpha(Palette::panelRim, 0.9f), 4);
    // A four-point star: the spark the studio is named after.
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) {
        float a = (90.f + 45.f * static_cast<float>(i)) * kv::kDegToRad, r = i % 2 == 0 ? 84.f : 22.f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    pic.add(Shape::polygon(star, kWhite)).withGlow(Art::withAlpha(Palette::primary, 0.8f), 24);
}

void StoryArt::titleEmblem(kv::UiPicture& pic) {
    pic.designSize = {300, 300};
    pic.shapes.clear();
    pic.add(Shape::regular(6, 130, kv::Color::hex(0x0C1326, 0.9f), 90)).withRim(Palette::primary, 7).withGlow(Art::withAlpha(Palette::primary, 0.55f), 24);
    planet(pic, {0, 0}, 62, World::Earth);
    std::vector<Vec2> orbit;
    for (int i = 0; i <= 48; ++i) {
        float a = 2 * kv::kPi * static_cast<float>(i) / 48.f;
        Vec2 p{100 * std::cos(a), 34 * std::sin(a)};
        orbit.push_back({p.x * 0.94f - p.y * 0.34f, p.x * 0.34f + p.y * 0.94f});  // tilted by 20 degrees
    }
    pic.add(Shape::line(orbit, 3, Art::withAlpha(Palette::primary, 0.8f), true)).asLight();
    pic.add(Shape::circle(9, kWhite, orbit[6])).withGlow(Art::withAlpha(Palette::primary, 0.9f), 12);
}

void StoryArt::titleGlow(kv::UiPicture& pic) {
    pic.designSize = {1000, 260};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(480, Art::withAlpha(Palette::primary, 0.22f), Art::withAlpha(Palette::primary, 0))).asLight();
    pic.add(Shape::rect({980, 200}, kv::Color::hex(0x0C1326, 0.55f), {}, 40)).withRim(Art::withAlpha(Palette::primary, 0.55f), 3);
    pic.add(Shape::line({{-300, -112}, {300, -112}}, 5, Palette::primary)).withGlow(Art::withAlpha(Palette::primary, 0.6f), 14).asLight();
}

void StoryArt::menuPlanet(kv::UiPicture& pic) {
    pic.designSize = {1000, 1000};
    pic.shapes.clear();
    planet(pic, {0, 0}, 420, World::Earth);
    planet(pic, {390, 470}, 58, World::Moon);
}

const char* StoryArt::skinName(int slot) { return kSkinLooks[slot >= 0 && slot < kSkins ? slot : 0].name; }

void StoryArt::skin(kv::UiPicture& pic, int slot) {
    pic.designSize = {200, 200};
    pic.shapes.clear();
    const Color c = kSkinLooks[slot >= 0 && slot < kSkins ? slot : 0].rock;
    pic.add(Shape::radialGradient(96, Art::withAlpha(c, 0.3f), Art::withAlpha(c, 0))).asLight();
    rock(pic, {0, 0}, 66, c, 200 + static_cast<std::uint32_t>(slot));
}

void StoryArt::showcaseBase(kv::UiPicture& pic) {
    pic.designSize = kShowcaseBox;
    pic.shapes.clear();
    const Vec2 box = kShowcaseBox;
    pic.add(Shape::verticalGradient(box, Palette::spaceTop, Palette::spaceBottom)).cornerRadius = 24;
    pic.add(Shape::radialGradient(360, Art::withAlpha(kv::Color::hex(0x2B1247), 0.8f), Art::withAlpha(kv::Color::hex(0x2B1247), 0), {140, 80}));
    Art::Dice dice(303);
    for (int i = 0; i < 50; ++i)
        pic.add(Shape::circle(Art::between(dice, 1.f, 2.6f), {0.86f, 0.92f, 1.f, Art::between(dice, 0.3f, 0.9f)},
                              {Art::between(dice, -395, 395), Art::between(dice, -215, 215)}));
    const Vec2 home{-262, -122};
    planet(pic, home, 94, World::Earth);
    // The cannon on its mount, aimed up and to the right at the muzzle.
    const Vec2 mount = home + Vec2{0, 90};
    const Vec2 dir = (kMuzzle - mount).normalized(), side{-dir.y, dir.x};
    pic.add(Shape::polygon({mount + 14.f * side, kMuzzle + 9.f * side, kMuzzle - 9.f * side, mount - 14.f * side}, kGunmetal))
        .withRim(Art::lighter(kGunmetal, 0.5f), 2.5f);
    pic.add(Shape::polygon({kMuzzle + 13.f * side, kMuzzle + 13.f * side - 16.f * dir, kMuzzle - 13.f * side - 16.f * dir,
                            kMuzzle - 13.f * side},
                           Art::lighter(kGunmetal, 0.2f)))
        .withRim(Art::withAlpha(kBeam, 0.9f), 2.5f);
    Shape turret = Shape::regular(6, 34, kv::Color::hex(0x2A3142), 0);
    turret.points = placed(turret, mount, 1).points;
    pic.add(turret.withRim(Art::withAlpha(kBeam, 0.95f), 3.5f).withGlow(Art::withAlpha(kBeam, 0.4f), 12));
    pic.add(Shape::circle(9, kBeam, mount)).withGlow(Art::withAlpha(kBeam, 0.8f), 10).asLight();
    Shape frameRim = Shape::rect(box, {0, 0, 0, 0}, {}, 24);
    pic.add(frameRim.withRim(Art::withAlpha(kBeam, 0.7f), 3));
}

void StoryArt::showcaseCharge(kv::UiPicture& pic) {
    pic.designSize = {120, 120};
    pic.shapes.clear();
    pic.add(Shape::radialGradient(58, Art::withAlpha(kBeam, 0.8f), Art::withAlpha(kBeam, 0))).asLight();
    pic.add(Shape::circle(16, kWhite)).withGlow(Art::withAlpha(kBeam, 0.9f), 18).asLight();
    Shape ring = Shape::ring(30, 34, Art::withAlpha(kBeam, 0.9f));
    pic.add(ring.asArc(20, 280)).asLight();
}

void StoryArt::showcaseBeam(kv::UiPicture& pic, Vec2 to) {
    pic.designSize = kShowcaseBox;
    pic.shapes.clear();
    beam(pic, kMuzzle, to, 16);
}

void StoryArt::showcaseRock(kv::UiPicture& pic) {
    pic.designSize = {160, 160};
    pic.shapes.clear();
    rock(pic, {0, 0}, 58, kRockKinds[3], 91);
}

void StoryArt::showcaseBurst(kv::UiPicture& pic) {
    pic.designSize = {240, 240};
    pic.shapes.clear();
    impact(pic, {0, 0}, 110, kBeam);
    Art::Dice dice(92);
    for (int i = 0; i < 12; ++i) {
        float a = Art::between(dice, 0, 2 * kv::kPi), d = Art::between(dice, 40, 100);
        pic.add(Shape::circle(Art::between(dice, 4, 9), Art::lighter(kRockKinds[3], 0.3f), {d * std::cos(a), d * std::sin(a)}))
            .withGlow(Art::withAlpha(kRockKinds[3], 0.6f), 6);
    }
}
