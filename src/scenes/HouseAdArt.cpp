#include "scenes/HouseAdArt.h"
#include <cmath>
#include <functional>
#include <vector>
#include "content/Palette.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRect.h"
#include "scenes/FactoryArt.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

constexpr Vec2 kBox{900, 520};  // design units of every ad picture

Vec2 along(Vec2 from, Vec2 to, float u) { return from + (to - from) * u; }
Vec2 polar(Vec2 at, float r, float deg) {
    float a = deg * kv::kDegToRad;
    return {at.x + r * std::cos(a), at.y + r * std::sin(a)};
}

// Deep space behind every picture: the gradient, one nebula and the stars.
void space(kv::UiPicture& pic, Color nebula, Vec2 nebulaAt, std::uint32_t seed) {
    pic.designSize = kBox;
    pic.add(Shape::verticalGradient(kBox, Palette::spaceTop, Palette::spaceBottom)).cornerRadius = 28;
    pic.add(Shape::radialGradient(kBox.x * 0.45f, nebula.withAlpha(0.75f), nebula.withAlpha(0), nebulaAt));
    kit::Dice dice(seed);
    const Vec2 half = kBox / 2 - Vec2{16, 16};
    for (int i = 0; i < 60; ++i)
        pic.add(Shape::circle(kit::between(dice, 1.f, 2.6f), Palette::Space::star.withAlpha(kit::between(dice, 0.3f, 0.9f)),
                              {kit::between(dice, -half.x, half.x), kit::between(dice, -half.y, half.y)}));
}

// The rim of the frame in the creative's colour, drawn last.
void frame(kv::UiPicture& pic, Color accent) {
    pic.add(Shape::rect(kBox, Palette::clear, {}, 28)).withRim(accent.withAlpha(0.9f), 4).withGlow(accent.withAlpha(0.35f), 16);
}

void burst(kv::UiPicture& pic, Vec2 at, float r, Color c) {
    pic.add(Shape::radialGradient(r, kit::lighter(c, 0.6f).withAlpha(0.9f), c.withAlpha(0), at)).asLight();
    for (int i = 0; i < 10; ++i) {
        Vec2 a = polar(at, 0.4f * r, 36.f * static_cast<float>(i) + 12), b = polar(at, 0.9f * r, 36.f * static_cast<float>(i) + 12);
        pic.add(Shape::line({a, b}, 0.05f * r, Palette::white.withAlpha(0.8f))).asLight();
    }
}

// A streak behind something that moves towards `to`.
void streak(kv::UiPicture& pic, Vec2 at, Vec2 to, float length, float width, Color c) {
    Vec2 back = at - (to - at).normalized() * length;
    pic.add(Shape::line({back, at}, width, c.withAlpha(0.35f))).asLight();
}

// ------------------------------------------------------------------ the pictures

// The planet's turret fires: the violet beam cuts through a line of rocks
// towards the crosshair where the finger touched.
void cannon(kv::UiPicture& pic) {
    space(pic, Palette::Kepler::nebula, {160, 90}, 501);
    const Vec2 home{-290, -120}, mount{-230, -45}, aim{360, 170};
    StoryArt::planet(pic, home, 105, World::Earth);
    const Vec2 dir = (aim - mount).normalized(), side{-dir.y, dir.x};
    const Vec2 muzzle = mount + dir * 78;
    pic.add(Shape::polygon({mount + side * 16, muzzle + side * 11, muzzle - side * 11, mount - side * 16}, Palette::Arsenal::barrel))
        .withRim(Palette::Arsenal::silver, 2.5f);
    Shape head = Shape::regular(6, 36, Palette::Arsenal::turretHead, 0);
    for (Vec2& p : head.points) p = p + mount;
    pic.add(head.withRim(Palette::Arsenal::beam, 4).withGlow(Palette::Arsenal::beam.withAlpha(0.45f), 14));
    pic.add(Shape::circle(10, Palette::Arsenal::beam, mount)).asLight();

    pic.add(Shape::line({muzzle, aim}, 26, Palette::Arsenal::beam.withAlpha(0.85f))).withGlow(Palette::Arsenal::beam.withAlpha(0.5f), 40).asLight();
    pic.add(Shape::line({muzzle, aim}, 8, Palette::white)).asLight();
    const float cut[] = {0.3f, 0.55f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        Vec2 at = along(muzzle, aim, cut[i]);
        StoryArt::rock(pic, at + side * (i == 1 ? 30.f : -26.f), 30 + 6.f * static_cast<float>(i), Palette::Attacker::rockKinds[i + 1], 510 + i);
        burst(pic, at, 62, Palette::Arsenal::beam);
    }
    // Rocks the beam has still to reach.
    StoryArt::rock(pic, {250, -150}, 34, Palette::Attacker::rockKinds[0], 520);
    StoryArt::rock(pic, {-40, 190}, 26, Palette::Attacker::rockKinds[2], 521);
    pic.add(kit::ringAt(aim, 26, 32, Palette::Arsenal::beam)).asLight();
    for (float a : {0.f, 90.f, 180.f, 270.f}) pic.add(Shape::line({polar(aim, 38, a), polar(aim, 56, a)}, 5, Palette::white));
    frame(pic, Palette::Ads::cannon);
}

// The six worlds on the road from Earth to Gliese 581d.
void worlds(kv::UiPicture& pic) { StoryArt::page(pic, 4); }

// A HexaBomb's black hole pulls a swarm in.
void blackHole(kv::UiPicture& pic) {
    space(pic, Palette::Kepler::nebula, {60, 30}, 502);
    const Vec2 core{90, 20};
    pic.add(Shape::radialGradient(250, Palette::Ads::blackHole.withAlpha(0.45f), Palette::Ads::blackHole.withAlpha(0), core)).asLight();
    for (int i = 0; i < 4; ++i) {
        const float r = 200 - 40.f * static_cast<float>(i);
        const Color c = i % 2 == 0 ? Palette::hexa : Palette::Arsenal::beam;
        for (int k = 0; k < 3; ++k)
            pic.add(kit::ringAt(core, r - 6, r, c.withAlpha(0.35f + 0.12f * static_cast<float>(i)))
                        .asArc(120.f * static_cast<float>(k) + 35.f * static_cast<float>(i), 80))
                .asLight();
    }
    pic.add(Shape::circle(62, Palette::black, core)).withRim(Palette::hexa, 5).withGlow(Palette::hexa.withAlpha(0.7f), 30);
    // The swarm spirals in, each rock smaller the nearer it is (the spiral is
    // flattened to fit the picture).
    auto spiral = [core](float r, float deg) {
        Vec2 p = polar({}, r, deg);
        return core + Vec2{p.x, p.y * 0.62f};
    };
    for (int i = 0; i < 7; ++i) {
        const float deg = 20.f + 52.f * static_cast<float>(i), r = 330 - 32.f * static_cast<float>(i);
        Vec2 at = spiral(r, deg);
        Vec2 next = spiral(r * 0.7f, deg + 40);
        streak(pic, at, next, 60, 10, Palette::hexa);
        StoryArt::rock(pic, at, 30 - 2.5f * static_cast<float>(i), Palette::Attacker::rockKinds[i % 4], 530 + i);
    }
    StoryArt::planet(pic, {-330, -170}, 70, World::Earth);
    // The bomb on its way, a pink hexagon with a trail from the planet.
    const Vec2 bomb{-150, -60};
    pic.add(Shape::line({{-275, -125}, bomb}, 5, Palette::hexa.withAlpha(0.5f))).asLight();
    Shape shell = Shape::regular(6, 24, Palette::Arsenal::bombShell, 0);
    for (Vec2& p : shell.points) p = p + bomb;
    pic.add(shell.withRim(Palette::hexa, 4).withGlow(Palette::hexa.withAlpha(0.6f), 12));
    frame(pic, Palette::Ads::blackHole);
}

// A clock face at three o'clock: a good every three hours.
void clock(kv::UiPicture& pic, Vec2 at) {
    pic.add(Shape::circle(54, Palette::Ui::navy, at)).withRim(Palette::platinum, 4);
    for (int h = 0; h < 12; ++h) pic.add(Shape::circle(h % 3 == 0 ? 5.f : 3.f, Palette::platinum, polar(at, 42, 30.f * static_cast<float>(h))));
    pic.add(Shape::line({at, polar(at, 30, 0)}, 7, Palette::text));
    pic.add(Shape::line({at, polar(at, 40, 90)}, 5, Palette::text));
    pic.add(kit::ringAt(at, 56, 62, Palette::primary.withAlpha(0.8f)).asArc(0, 90)).asLight();
}

// The shields factory and the HexaBombs factory, each turning out its goods.
void factories(kv::UiPicture& pic) {
    space(pic, Palette::Callisto::nebula, {0, 60}, 503);
    const Vec2 left{-230, 20}, right{230, 20};
    FactoryArt::station(pic, left, Palette::success);
    FactoryArt::station(pic, right, Palette::hexa);
    for (int i = 0; i < 3; ++i) {  // three shields out of the first
        Vec2 at{-230 + 70.f * static_cast<float>(i - 1), -175};
        pic.add(Shape::circle(26, Palette::Ui::successBack, at)).withRim(Palette::success, 4).withGlow(Palette::success.withAlpha(0.5f), 10);
    }
    Shape bomb = Shape::regular(6, 28, Palette::Arsenal::bombShell, 0);  // one HexaBomb out of the second
    for (Vec2& p : bomb.points) p = p + Vec2{230, -175};
    pic.add(bomb.withRim(Palette::hexa, 4).withGlow(Palette::hexa.withAlpha(0.6f), 10));
    for (float x : {-230.f, 230.f}) pic.add(Shape::line({{x, -72}, {x, -140}}, 4, Palette::textSecondary.withAlpha(0.6f)));
    clock(pic, {0, 150});
    frame(pic, Palette::Ads::factories);
}

// The shield stands round the planet and the rocks break on it.
void shield(kv::UiPicture& pic) {
    space(pic, Palette::Earth::nebula, {-120, 40}, 504);
    const Vec2 home{-60, -20};
    constexpr float kBubble = 200;
    StoryArt::planet(pic, home, 110, World::Earth);
    pic.add(Shape::circle(kBubble, Palette::success.withAlpha(0.08f), home));
    pic.add(kit::ringAt(home, kBubble - 6, kBubble, Palette::success.withAlpha(0.9f)).withGlow(Palette::success.withAlpha(0.5f), 20)).asLight();
    for (int i = 0; i < 8; ++i)
        pic.add(kit::ringAt(home, kBubble - 22, kBubble - 15, Palette::success.withAlpha(0.4f)).asArc(45.f * static_cast<float>(i) + 6, 33)).asLight();
    // Rocks that struck it burst where they touched; others are on their way.
    for (float deg : {25.f, 150.f, -35.f}) {
        Vec2 at = polar(home, kBubble, deg);
        burst(pic, at, 58, Palette::success);
        streak(pic, at, home, 80, 12, Palette::Attacker::rockKinds[1]);
    }
    const struct { Vec2 at; int kind; } coming[] = {{{300, 60}, 3}, {{180, 190}, 0}, {{360, -150}, 2}, {{-370, 130}, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec2 at = coming[i].at;
        streak(pic, at, home, 70, 14, Palette::Attacker::rockKinds[coming[i].kind]);
        StoryArt::rock(pic, at, 30, Palette::Attacker::rockKinds[coming[i].kind], 540 + i);
    }
    frame(pic, Palette::Ads::shield);
}

void registerPicture(kv::Runtime& rt, const char* name, void (*draw)(kv::UiPicture&)) {
    rt.registerTemplate(name, [draw](kv::Object& root) {
        kv::UiRect::of(root).stretch();
        draw(root.add<kv::UiPicture>());
    });
}

}  // namespace

void HouseAdArt::registerAll(kv::Runtime& rt) {
    registerPicture(rt, templates::AdArtCannon, cannon);
    registerPicture(rt, templates::AdArtWorlds, worlds);
    registerPicture(rt, templates::AdArtBlackHole, blackHole);
    registerPicture(rt, templates::AdArtFactories, factories);
    registerPicture(rt, templates::AdArtShield, shield);
}
