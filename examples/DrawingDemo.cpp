/*
 * Assembles a small playable scene: rocks, diamonds and debris fly at a planet in the centre and
 * break when they are tapped or hit the planet or its raised shield. The template builders give
 * each attacker its art, collider and Attacker component, and DemoSpawner or the opening set
 * spawns them by name. From then on taps and trigger contacts drive everything: a tap pays into
 * DemoScore, a planet hit lowers DemoPlanet's health, and DemoHud polls both to refresh the
 * interface. Templates must be registered before the scene is assembled, and the planet with its
 * shield must exist before the interface, whose shield button looks them up.
 */
#include "DrawingDemo.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "audio/SoundEffectPlayer.h"
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "scenes/kit/Art.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

namespace {

using kv::Color;
using kv::Vec2;
using kv::Vec3;

// World layout, in world units.
constexpr float kPlanetRadius = 1.25f;
// Lies between the planet at 1.25 and the moon's orbit, so attackers meet a raised shield before
// the planet. The drawn ring and the shield's collider both use this value.
constexpr float kShieldRadius = 1.85f;
constexpr float kMoonOrbit = 2.35f;
constexpr float kSatelliteOrbit = 3.2f;
constexpr float kSpawnRadius = 9.5f;     // just outside the visible area
constexpr double kSpawnInterval = 1.1;   // seconds
// How long the collider stays on after the button is pressed; the raise animation runs inside this
// time and the fade comes after it.
constexpr double kShieldSeconds = 6.0;
constexpr double kNoticeSeconds = 4.0;
// Depths: higher is farther and drawn first.
constexpr float kBackdropZ = 50, kNebulaZ = 45, kStarsZ = 40, kPlanetZ = 0, kMoonZ = -0.2f, kAttackerZ = -0.5f,
                kEffectZ = -1;
constexpr int kStartPlatinum = 5000;     // the reset values of the progress record
constexpr int kStartHexa = 1;

using kit::darker;
using kit::lighter;

// Where the demo's sounds go: the effect player once a scene has one, the log until then.
void playEffect(kv::Runtime& rt, const std::string& name) {
    // The player is looked up again for each sound, so nothing is held on to when a scene changes.
    if (SoundEffectPlayer* fx = SoundEffectPlayer::live(rt).get()) fx->PlaySoundFX(name);
    else kv::Log::info(name);
}

// ------------------------------------------------------------------ the world

// Three layers of stars, each drifting down at its own pace and twinkling.
class DemoStarfield : public kv::Drawable {
public:
    // The position is in world units, with y between -9 and 9; the phase is in radians and the
    // rate in radians per second. The layer indexes kDrift in draw, so it must be 0, 1 or 2.
    struct Star {
        Vec2 at;
        float size, phase, rate;
        int layer;
    };
    std::vector<Star> stars;

    // Places each star from the total elapsed time instead of moving it, so the stored stars never
    // change and no error builds up from frame to frame. Unscaled time keeps the sky moving when
    // game time is slowed or stopped.
    void draw(kv::Canvas& canvas, const kv::DrawContext& ctx) override {
        static constexpr float kDrift[] = {0.04f, 0.1f, 0.22f};  // units per second
        const float t = static_cast<float>(time().unscaledTime);
        for (const Star& s : stars) {
            // Wraps the drift into a band 18 units high. A star at y -8 in layer 2 is at -10.2
            // after 10 s; adding 9 gives -1.2, which fmod leaves negative, so 18 is added to make
            // 16.8, and it is drawn at 7.8, near the top.
            float y = s.at.y - kDrift[s.layer] * t;
            y = std::fmod(y + 9.f, 18.f);
            if (y < 0) y += 18.f;
            Vec2 p = ctx.worldToScreen.apply({s.at.x, y - 9.f});
            // Swings between 0.1 and 1, so a star dims but never goes out. The layer factor below
            // is 0.45, 0.7 or 0.95, which makes the faster layers brighter.
            float twinkle = 0.55f + 0.45f * std::sin(t * s.rate + s.phase);
            Color c = ctx.apply(Palette::Space::demoStar.withAlpha(twinkle * (0.45f + 0.25f * s.layer)));
            canvas.softDot(p, s.size * ctx.worldToScreen.meanScale(), c);
        }
    }
};

// Turns its object at a steady rate. The new turn is multiplied on the right of the current
// rotation, so the axis is the object's own and not the world's.
class Spin : public kv::Component {
public:
    float degreesPerSecond = 10;
    Vec3 axis{0, 0, 1};
    void update() override {
        object().setLocalRotation(object().localRotation() *
                                  kv::Quat::axisAngle(axis, degreesPerSecond * static_cast<float>(time().deltaTime)));
    }
};

// Circles the origin, facing along its path.
class Orbit : public kv::Component {
public:
    // The angle is in degrees and may be given a start value. A negative degreesPerSecond runs the
    // circle clockwise.
    float radius = 2, degreesPerSecond = 20, angle = 0;
    // Works out x and y afresh from the angle, so the radius cannot drift and a position set
    // earlier counts only for its z, which is kept.
    void update() override {
        angle += degreesPerSecond * static_cast<float>(time().deltaTime);
        float a = angle * kv::kDegToRad;
        Vec3 p = object().localPosition();
        object().setLocalPosition({radius * std::cos(a), radius * std::sin(a), p.z});
        // The tangent is a quarter turn ahead of the angle when circling anticlockwise and a
        // quarter turn behind when clockwise. At angle 0 the object therefore faces 90 or -90
        // degrees, with its local +x pointing along the path.
        object().setLocalRotation(kv::Quat::zRotation(angle + (degreesPerSecond >= 0 ? 90.f : -90.f)));
    }
};

class DemoPlanet;

// Breaks an attacker apart in sparks of its colour.
void burstAt(kv::Runtime& rt, Vec2 at, Color colour, float scale = 1.f) {
    // The colour goes in after the spawn, because the DemoBurst template is shared by rocks,
    // diamonds, debris, the shield and the planet. If nothing was spawned, the effect is skipped.
    auto fx = rt.spawn("DemoBurst", {at, kEffectZ});
    if (kv::Object* o = fx.get()) {
        o->setLocalScale({scale, scale, 1});
        for (auto* ps : o->getAllInChildren<kv::ParticleSystem>()) ps->settings.startColor = lighter(colour, 0.15f);
    }
}

// Holds the planet's health and answers hits from Attacker. The blink is only a flag on the
// Animator that addPlanet sets up on the same object.
class DemoPlanet : public kv::Component {
public:
    static constexpr int kMaxHealth = 100;
    int health = kMaxHealth;
    // Takes the damage off, blinks for 0.45 s and, at zero or below, refills within the same call,
    // so a positive hit leaves the health between 1 and 100. Damage beyond zero is dropped: 10
    // health hit for 20 goes to -10 and then to 100.
    void hit(int damage) {
        health -= damage;
        if (auto* an = object().get<kv::Animator>()) {
            an->setBool("IsDamaged", true);
            // Looks the Animator up again when the delay is over instead of keeping the pointer
            // from the time of the hit.
            invoke("Healed", 0.45, [this] {
                if (auto* a = object().get<kv::Animator>()) a->setBool("IsDamaged", false);
            });
        }
        if (health <= 0) {
            // The demo never ends: the planet bursts and comes back whole.
            burstAt(runtime(), object().position().xy(), Palette::Earth::atmosphere, 3.f);
            health = kMaxHealth;
            kv::Log::info("demo: the planet fell and rose again");
        }
    }
};

// The running totals, kept apart from both users: Attacker adds to them and DemoHud reads them,
// each finding the component by its type.
class DemoScore : public kv::Component {
public:
    int platinum = kStartPlatinum, hexa = kStartHexa;
};

// Anything that flies at the planet and breaks when tapped.
class Attacker : public kv::Component {
public:
    // World units per second.
    float speed = 1.2f;
    // Rocks and debris keep these defaults, so ten of them bring the planet down from full health.
    // buildDiamond replaces all three.
    int damage = 10, reward = 25, hexaReward = 0;
    Color colour = Palette::white;
    // Steps towards the world origin, where the planet stands, at constant speed because the
    // direction is normalized. From (3, 4) at speed 1.5 and a 0.02 s frame the step is (-0.018,
    // -0.024). The depth is kept.
    void update() override {
        Vec3 p = object().position();
        Vec2 step = (Vec2{} - p.xy()).normalized() * (speed * static_cast<float>(time().deltaTime));
        object().setPosition({p.x + step.x, p.y + step.y, p.z});
    }
    // The only way an attacker pays out; breaking on the planet or the shield earns nothing. The
    // larger burst appears at the attacker and the small spark at the pointer, which may be off
    // its centre.
    void onTapped() override {
        kv::Runtime& rt = runtime();
        burstAt(rt, object().position().xy(), colour);
        rt.spawn("DemoSpark", {rt.pointerWorld(), kEffectZ});
        // A scene without a DemoScore still lets the attacker break; only the reward is left out.
        if (auto* score = rt.findComponent<DemoScore>()) {
            score->platinum += reward;
            score->hexa += hexaReward;
        }
        playEffect(rt, "pum");
        object().destroy();
    }
    // Reacts to the planet and shield tags alone, so attackers pass through one another. The
    // shield branch comes with neither damage nor reward, just a burst in the shield's colour.
    void onTrigger(kv::Object& other) override {
        if (other.tag == tag::Planet) {
            if (auto* planet = other.get<DemoPlanet>()) planet->hit(damage);
            burstAt(runtime(), object().position().xy(), colour, 0.6f);
            object().destroy();
        } else if (other.tag == tag::Shield) {
            burstAt(runtime(), object().position().xy(), Palette::success, 0.8f);
            object().destroy();
        }
    }
};

// Sends in one attacker after another for as long as its object lives.
class DemoSpawner : public kv::Component {
public:
    void start() override { startRoutine(spawnForever()); }

private:
    // An endless coroutine that gives control back at each wait. The wait comes first, so the
    // first attacker appears after 1.1 s; assemble places a few by hand to cover that gap.
    kv::Routine spawnForever() {
        for (;;) {
            co_await kv::wait(kSpawnInterval);
            // Picks a point on a circle around the planet, so attackers come from all sides.
            float a = kv::Random::range(0.f, 2 * kv::kPi);
            float roll = kv::Random::value();
            // Splits the roll into 70% rocks, 15% diamonds and 15% debris; 0.8, for instance, is a
            // diamond. The rotation argument of the spawn tests the same two limits again, so they
            // must be changed together.
            const char* kind = roll < 0.7f ? "DemoRock" : (roll < 0.85f ? "DemoDiamond" : "DemoDebris");
            float turn = kv::Random::range(0.f, 360.f);
            // Diamonds keep upright: their spin is about their own vertical axis.
            runtime().spawn(kind, {kSpawnRadius * std::cos(a), kSpawnRadius * std::sin(a), kAttackerZ},
                            roll < 0.7f || roll >= 0.85f ? kv::Quat::zRotation(turn) : kv::Quat{});
        }
    }
};

// Puts points at equal angles around the origin, each at a random distance between jitterLow *
// radius and radius. Because the angles only increase, the outline is uneven but does not cross
// itself. A count of zero gives an empty outline.
std::vector<Vec2> lumpyOutline(int points, float radius, float jitterLow) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points; ++i) {
        float a = 2 * kv::kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = radius * kv::Random::range(jitterLow, 1.f);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Sets only the name and the radius; everything else, the shape kind included, stays at
// ColliderDef's defaults.
kv::ColliderDef circleCollider(const char* name, float radius) {
    kv::ColliderDef d;
    d.name = name;
    d.radius = radius;
    return d;
}

// Builds a rock whose size, outline, craters, speed and spin are drawn at random here. This is the
// one attacker with the Enemy tag, which the BURST button searches for.
void buildRock(kv::Object& root) {
    root.tag = tag::Enemy;
    root.layer = 1;
    Color c = Palette::Attacker::rockKinds[kv::Random::range(0, 4)];
    // The outline, the collider and the craters are all scaled from this one radius, so they keep
    // fitting each other.
    float r = kv::Random::range(0.32f, 0.58f);
    auto& art = root.add<kv::ShapeRenderer>();
    auto outline = lumpyOutline(kv::Random::range(9, 12), r, 0.72f);
    kv::ColliderDef hull;
    hull.name = "Rock";
    hull.kind = kv::ShapeKind::Circle;
    // The outline's corners lie between 0.72 r and r, so the circle runs between the lowest and
    // the highest. With r = 0.5 the collider is 0.45 and the corners range from 0.36 to 0.5.
    hull.radius = r * 0.9f;
    root.addCollider(hull);
    art.add(kv::Shape::polygon(outline, darker(c, 0.78f))).withRim(lighter(c, 0.45f), 0.05f).withGlow(c.withAlpha(0.55f), 0.2f);
    int craters = kv::Random::range(2, 4);
    for (int i = 0; i < craters; ++i) {
        // A crater's centre is at most 0.45 r out and its radius at most 0.26 r, so it reaches
        // 0.71 r, just short of the outline's lowest possible corner at 0.72 r.
        Vec2 at = kv::Random::insideUnitCircle() * (r * 0.45f);
        float cr = r * kv::Random::range(0.14f, 0.26f);
        art.add(kv::Shape::circle(cr, darker(c, 0.5f), at)).withRim(darker(c, 0.38f), 0.025f);
    }
    auto& a = root.add<Attacker>();
    a.colour = c;
    a.speed = kv::Random::range(0.9f, 1.5f);
    auto& spin = root.add<Spin>();
    // The sign decides the direction, so rocks turn both ways.
    spin.degreesPerSecond = kv::Random::range(-70.f, 70.f);
}

// Builds the attacker that pays hexa instead of platinum and hits twice as hard as the others. Its
// tag keeps it out of the BURST button's search.
void buildDiamond(kv::Object& root) {
    root.tag = tag::Diamond;
    root.layer = 1;
    root.addCollider(circleCollider("Diamond", 0.36f));
    auto& art = root.add<kv::ShapeRenderer>();
    // The corners run clockwise from the top left. The facet lines and the pale centre below
    // repeat several of these coordinates, so a change of shape has to be made in all of them.
    const std::vector<Vec2> gem = {{-0.2f, 0.3f}, {0.2f, 0.3f}, {0.38f, 0.1f}, {0, -0.44f}, {-0.38f, 0.1f}};
    art.add(kv::Shape::polygon(gem, Palette::Attacker::ice.withAlpha(0.88f))).withRim(Palette::white, 0.035f).withGlow(Palette::Attacker::ice.withAlpha(0.5f), 0.2f);
    const Color facet = Palette::white.withAlpha(0.75f);
    art.add(kv::Shape::line({{-0.38f, 0.1f}, {0.38f, 0.1f}}, 0.02f, facet));
    // One stroke goes from the crown down to the tip and back up, drawing both inner facets.
    art.add(kv::Shape::line({{-0.2f, 0.3f}, {-0.1f, 0.1f}, {0, -0.44f}, {0.1f, 0.1f}, {0.2f, 0.3f}}, 0.02f, facet));
    art.add(kv::Shape::polygon({{-0.1f, 0.1f}, {0.1f, 0.1f}, {0, -0.44f}}, Palette::white.withAlpha(0.25f)));
    auto& a = root.add<Attacker>();
    a.colour = Palette::Attacker::ice;
    // From the spawn circle the colliders touch after 9.5 - 1.25 - 0.36 = 7.89 units, so a diamond
    // takes nearly eight seconds to reach the planet.
    a.speed = 1.0f;
    a.damage = 20;
    a.reward = 0;
    a.hexaReward = 1;
    // A diamond turns about its own vertical axis: it narrows and widens.
    auto& spin = root.add<Spin>();
    spin.axis = {0, 1, 0};
    // A full turn takes 2.4 s, so the gem is seen edge-on every 1.2 s.
    spin.degreesPerSecond = 150;
}

// Builds a metal plate that keeps Attacker's default damage and reward but flies at a fixed 1.3.
// The BURST button leaves it alone, as it does not carry the Enemy tag.
void buildDebris(kv::Object& root) {
    root.tag = tag::Debris;
    root.layer = 1;
    root.addCollider(circleCollider("Debris", 0.4f));
    auto& art = root.add<kv::ShapeRenderer>();
    const std::vector<Vec2> plate = {{-0.5f, -0.22f}, {0.38f, -0.3f}, {0.52f, 0.05f}, {0.3f, 0.28f}, {-0.42f, 0.24f}};
    art.add(kv::Shape::polygon(plate, Palette::Attacker::gunmetal)).withRim(lighter(Palette::Attacker::gunmetal, 0.45f), 0.035f).withGlow(Palette::Attacker::gunmetal.withAlpha(0.3f), 0.1f);
    // The rust patch shares the plate's corner at (0.38, -0.3) and otherwise stays just inside its
    // edge.
    art.add(kv::Shape::polygon({{0.12f, -0.27f}, {0.38f, -0.3f}, {0.5f, 0.02f}, {0.2f, -0.05f}}, Palette::Attacker::rust.withAlpha(0.9f)));
    const Color panelLine = darker(Palette::Attacker::gunmetal, 0.55f);
    art.add(kv::Shape::line({{-0.18f, -0.25f}, {-0.12f, 0.26f}}, 0.025f, panelLine));
    art.add(kv::Shape::line({{-0.45f, 0.0f}, {0.45f, -0.04f}}, 0.025f, panelLine));
    art.add(kv::Shape::circle(0.04f, lighter(Palette::Attacker::gunmetal, 0.3f), {-0.34f, 0.13f}));
    auto& a = root.add<Attacker>();
    a.colour = lighter(Palette::Attacker::rust, 0.2f);
    a.speed = 1.3f;
    // Debris tumbles end over end: about its own horizontal axis.
    auto& spin = root.add<Spin>();
    spin.axis = {1, 0.3f, 0};
    spin.degreesPerSecond = 90;
}

// Builds a burst from two particle systems, fast sparks on the root and slow, growing dust on a
// child. burstAt adds the colour and the scale afterwards.
void buildBurst(kv::Object& root) {
    using Look = kv::ParticleSettings::Look;
    auto& sparks = root.add<kv::ParticleSystem>().settings;
    // This assignment replaces the whole settings object, so the single fields must be set after
    // it or they would be lost.
    sparks = kv::ParticleSettings::burst(22).lifetime(0.4f, 0.8f).speed(1.8f, 4.2f).size(0.05f, 0.09f).looking(Look::Spark);
    sparks.drag = 2.2f;
    // Full white for the first quarter of a spark's life, then a fade to nothing.
    sparks.colorOverLife = {{0, Palette::white}, {0.25f, Palette::white}, {1, Palette::white.withAlpha(0)}};
    auto& dust = root.runtime().create("Dust", &root).add<kv::ParticleSystem>().settings;
    dust = kv::ParticleSettings::burst(12).lifetime(0.35f, 0.7f).speed(0.3f, 1.4f).size(0.18f, 0.34f);
    dust.sizeOverLife = {{0, 0.6f}, {0.3f, 1.f}, {1, 1.4f}};
    // The longest particle lives 0.8 s, so the burst is over well before its object is removed.
    // Longer lifetimes would need a later removal.
    root.destroy(1.5f);
}

// The small flash under the pointer. Its particles last at most 0.25 s, and the object removes
// itself after 0.6 s.
void buildSpark(kv::Object& root) {
    auto& s = root.add<kv::ParticleSystem>().settings;
    s = kv::ParticleSettings::burst(8).lifetime(0.12f, 0.25f).speed(1.5f, 3.f).size(0.04f, 0.06f).looking(
        kv::ParticleSettings::Look::Spark);
    s.startColor = Palette::Blast::demoSpark;
    root.destroy(0.6f);
}

// Builds sky, nebula and stars as separate objects, because the draw order comes from their
// depths: 50, 45 and 40, farthest first.
void addBackdrop(kv::Runtime& rt) {
    auto& sky = rt.create("Sky");
    sky.setPosition({0, 0, kBackdropZ});
    sky.add<kv::ShapeRenderer>().add(kv::Shape::verticalGradient({9.6f, 16.6f}, Palette::spaceTop, Palette::spaceBottom));

    auto& nebula = rt.create("Nebula");
    nebula.setPosition({0, 0, kNebulaZ});
    auto& n = nebula.add<kv::ShapeRenderer>();
    const Color earthNebula = Palette::Earth::nebula;
    n.add(kv::Shape::radialGradient(5.5f, earthNebula.withAlpha(0.55f), earthNebula.withAlpha(0), {-2.6f, 3.6f}));
    n.add(kv::Shape::radialGradient(4.2f, earthNebula.withAlpha(0.45f), earthNebula.withAlpha(0), {3.f, -3.8f}));
    n.add(kv::Shape::radialGradient(2.6f, Palette::Kepler::nebula.withAlpha(0.35f), Palette::Kepler::nebula.withAlpha(0), {2.2f, 5.2f}));

    auto& stars = rt.create("Stars");
    stars.setPosition({0, 0, kStarsZ});
    auto& field = stars.add<DemoStarfield>();
    // The layers hold 164 stars in all. Higher layers have fewer and larger stars, which
    // DemoStarfield also moves faster and draws brighter, so they seem nearer. The y range of -9
    // to 9 must match the 18-unit wrap in its draw.
    const int counts[] = {90, 50, 24};
    const float sizes[] = {0.035f, 0.05f, 0.075f};
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < counts[layer]; ++i)
            field.stars.push_back({{kv::Random::range(-4.6f, 4.6f), kv::Random::range(-9.f, 9.f)},
                                   sizes[layer] * kv::Random::range(0.7f, 1.3f), kv::Random::range(0.f, 6.3f),
                                   kv::Random::range(0.8f, 3.f), layer});
}

// Builds the planet with its air, surface, shade and shield as children, then the moon and the
// satellite, which have no parent and circle by themselves. The small z offsets stack the
// children: the air is behind the surface, the shade and then the shield in front.
void addPlanet(kv::Runtime& rt) {
    auto& planet = rt.create("Planet");
    planet.tag = tag::Planet;
    planet.setPosition({0, 0, kPlanetZ});
    planet.addCollider(circleCollider("Planet", kPlanetRadius));
    planet.add<DemoPlanet>();
    auto& anim = planet.add<kv::Animator>();
    anim.addState("Idle", kv::Animator::Effect::None);
    auto& hurt = anim.addState("Damaged", kv::Animator::Effect::Blink);
    hurt.period = 0.14f;
    hurt.amount = 0.55f;
    hurt.tint = Palette::Earth::hurt;
    // DemoPlanet sets IsDamaged on a hit and clears it 0.45 s later; these two transitions turn
    // that into a blink and back. The name has to be the same in both places.
    anim.addTransition("Idle", "Damaged", "IsDamaged", true);
    anim.addTransition("Damaged", "Idle", "IsDamaged", false);

    const Color atmosphere = Palette::Earth::atmosphere;
    auto& air = rt.create("Atmosphere", &planet);
    air.setLocalPosition({0, 0, 0.01f});
    air.add<kv::ShapeRenderer>().add(kv::Shape::radialGradient(kPlanetRadius * 1.45f, atmosphere.withAlpha(0.4f),
                                                                atmosphere.withAlpha(0))).asLight();

    auto& surface = rt.create("Surface", &planet);
    auto& land = surface.add<kv::ShapeRenderer>();
    land.add(kv::Shape::circle(kPlanetRadius, Palette::Earth::ocean));
    const Vec2 continents[] = {{-0.45f, 0.42f}, {0.5f, -0.2f}, {-0.2f, -0.62f}, {0.35f, 0.62f}};
    const float sizes[] = {0.5f, 0.46f, 0.32f, 0.22f};
    // Each outline is built around the origin and then moved into place. The farthest reach is the
    // first, about 0.62 + 0.5 = 1.12, so the land stays inside the planet's 1.25.
    for (int i = 0; i < 4; ++i) {
        auto blob = lumpyOutline(11, sizes[i], 0.6f);
        for (auto& p : blob) p += continents[i];
        land.add(kv::Shape::polygon(blob, Palette::Earth::land));
    }
    // Only the surface turns. The shade is a separate child, so the night side stays where it is
    // while the continents pass beneath it.
    surface.add<Spin>().degreesPerSecond = 6;

    auto& shade = rt.create("Shade", &planet);
    shade.setLocalPosition({0, 0, -0.01f});
    auto& sh = shade.add<kv::ShapeRenderer>();
    // The night side: the planet's lower right edge and an inner curve, twice, for a soft terminator.
    for (float depth : {0.86f, 0.7f}) {
        std::vector<Vec2> night;
        // The outer edge runs from -150 to 40 degrees along the planet's rim in 25 points.
        for (int i = 0; i <= 24; ++i) {
            float a = (-150.f + 190.f * static_cast<float>(i) / 24.f) * kv::kDegToRad;
            night.push_back({kPlanetRadius * std::cos(a), kPlanetRadius * std::sin(a)});
        }
        // The inner edge goes back from 40 to -150 degrees, so the two arcs join into one closed
        // shape. It is smaller and moved up and left, which makes the night widest at the lower
        // right. For depth 0.86 the radius is 1.075 and the shift 0.1575, giving about 0.4 units
        // at the widest point.
        for (int i = 24; i >= 0; --i) {
            float a = (-150.f + 190.f * static_cast<float>(i) / 24.f) * kv::kDegToRad;
            float r = kPlanetRadius * depth;
            float shift = (1 - depth) * kPlanetRadius * 0.9f;
            night.push_back({r * std::cos(a) - shift, r * std::sin(a) + shift});
        }
        sh.add(kv::Shape::polygon(night, Palette::Space::demoNight.withAlpha(0.3f)));
    }
    sh.add(kv::Shape::radialGradient(0.55f, Palette::white.withAlpha(0.22f), Palette::white.withAlpha(0), {-0.45f, 0.5f}));
    // The circle itself is clear; it is there to carry the rim and the glow over the shade.
    sh.add(kv::Shape::circle(kPlanetRadius, Palette::clear)).withRim(atmosphere.withAlpha(0.9f), 0.045f).withGlow(
        atmosphere.withAlpha(0.45f), 0.28f);

    // The shield: appears, breathes while it holds, fades when it is spent.
    auto& shield = rt.create("Shield", &planet);
    shield.setLocalPosition({0, 0, -0.05f});
    auto& ring = shield.add<kv::ShapeRenderer>();
    ring.add(kv::Shape::circle(kShieldRadius, Palette::success.withAlpha(0.08f)));
    ring.add(kv::Shape::ring(kShieldRadius - 0.06f, kShieldRadius, Palette::success.withAlpha(0.8f)))
        .withGlow(Palette::success.withAlpha(0.5f), 0.3f)
        .asLight();
    // Six arcs of 44 degrees, one every 60, leave gaps of 16 degrees that make the ring's turning
    // visible.
    for (int i = 0; i < 6; ++i)
        ring.add(kv::Shape::ring(kShieldRadius - 0.2f, kShieldRadius - 0.14f, Palette::success.withAlpha(0.5f)))
            .asArc(static_cast<float>(i) * 60.f + 8.f, 44.f)
            .asLight();
    shield.add<Spin>().degreesPerSecond = -20;
    // One cycle runs Hidden, Raise, Idle, Depleted and back to Hidden. IsIdle and IsDepleted start
    // the raise and the fade, and the next fields make the other two steps without a flag.
    auto& sa = shield.add<kv::Animator>();
    sa.addState("Hidden", kv::Animator::Effect::Hide);
    auto& up = sa.addState("Raise", kv::Animator::Effect::Appear, 0.45f);
    up.next = "Idle";
    auto& idle = sa.addState("Idle", kv::Animator::Effect::Pulse);
    idle.period = 1.6f;
    idle.amount = 0.03f;
    auto& spent = sa.addState("Depleted", kv::Animator::Effect::Fade, 0.6f);
    spent.next = "Hidden";
    sa.addTransition("Hidden", "Raise", "IsIdle", true);
    // The star matches whatever state the shield is in. The shield button therefore clears
    // IsDepleted before it sets IsIdle, as the flag is still set from the previous round.
    sa.addTransition("*", "Depleted", "IsDepleted", true);
    // The collider sits on its own child so that it can be switched off at once while the shield
    // above it is still fading. It starts inactive, and attackers reach the planet until the
    // button is pressed.
    auto& zone = rt.create("ShieldZone", &shield);
    zone.tag = tag::Shield;
    zone.addCollider(circleCollider("Shield", kShieldRadius));
    zone.setActive(false);

    auto& moon = rt.create("Moon");
    // Orbit replaces x and y on its first update, starting from 140 degrees; the depth is what
    // remains of this position. At 18 degrees per second one round takes 20 s.
    moon.setPosition({kMoonOrbit, 0, kMoonZ});
    auto& orbit = moon.add<Orbit>();
    orbit.radius = kMoonOrbit;
    orbit.degreesPerSecond = 18;
    orbit.angle = 140;
    auto& m = moon.add<kv::ShapeRenderer>();
    const Color grey = Palette::Moon::rock;
    m.add(kv::Shape::circle(0.27f, grey)).withRim(lighter(grey, 0.4f), 0.025f).withGlow(grey.withAlpha(0.3f), 0.1f);
    m.add(kv::Shape::circle(0.07f, darker(grey, 0.7f), {0.08f, 0.06f}));
    m.add(kv::Shape::circle(0.045f, darker(grey, 0.7f), {-0.1f, -0.08f}));
    m.add(kv::Shape::circle(0.035f, darker(grey, 0.72f), {-0.04f, 0.14f}));

    // A satellite with a blinking beacon and a thruster trail.
    auto& sat = rt.create("Satellite");
    sat.setPosition({0, kSatelliteOrbit, kMoonZ});
    auto& so = sat.add<Orbit>();
    so.radius = kSatelliteOrbit;
    // Negative, so the satellite goes round against the moon, once every 15 s.
    so.degreesPerSecond = -24;
    so.angle = 60;
    auto& body = sat.add<kv::ShapeRenderer>();
    const Color panel = Palette::panelRim;
    // The panels lie along the satellite's local y. Orbit points its x along the path, so one
    // panel is turned towards the planet and the other away from it.
    body.add(kv::Shape::rect({0.16f, 0.5f}, panel.withAlpha(0.9f), {0, 0.34f})).withRim(lighter(panel, 0.5f), 0.015f);
    body.add(kv::Shape::rect({0.16f, 0.5f}, panel.withAlpha(0.9f), {0, -0.34f})).withRim(lighter(panel, 0.5f), 0.015f);
    body.add(kv::Shape::rect({0.26f, 0.2f}, Palette::Arsenal::silver, {}, 0.04f)).withRim(Palette::white, 0.015f);
    auto& beacon = rt.create("Beacon", &sat);
    beacon.setLocalPosition({0.13f, 0, -0.01f});
    beacon.add<kv::ShapeRenderer>().add(kv::Shape::circle(0.035f, Palette::danger)).withGlow(Palette::danger.withAlpha(0.8f), 0.12f);
    auto& blink = beacon.add<kv::Animator>().addState("Blink", kv::Animator::Effect::Blink);
    blink.period = 0.9f;
    auto& thruster = rt.create("Thruster", &sat);
    thruster.setLocalPosition({-0.16f, 0, 0.01f});
    auto& trail = thruster.add<kv::ParticleSystem>().settings;
    trail.rate = 40;
    trail.directionDeg = 90;  // the satellite's up is its back
    trail.spreadDeg = 18;
    trail.lifetime(0.35f, 0.6f).speed(0.5f, 0.9f).size(0.07f, 0.11f);
    trail.startColor = Palette::primary;
    trail.colorOverLife = {{0, Palette::white.withAlpha(0.9f)}, {1, Palette::white.withAlpha(0)}};
    trail.sizeOverLife = {{0, 1.f}, {1, 0.3f}};
    trail.prewarm = true;
    // The quarter turn carries the thruster's up onto the satellite's local -x, the side facing
    // away from its flight.
    thruster.setLocalRotation(kv::Quat::zRotation(90));
}

// ------------------------------------------------------------------ the UI

using kit::label;
using kit::node;

kv::Button& button(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                   Color role, Vec2 anchor, Vec2 at, Vec2 size = {300, 150}) {
    return kit::button(rt, name, parent, caption, role, anchor, at, size, TextSize::button, 0);
}

// Keeps the HUD in step with the score and the planet.
class DemoHud : public kv::Component {
public:
    // Filled in by addInterface after the component is added. Every use checks them, so a missing
    // element simply is not updated.
    kv::Ref<kv::Text> platinum, hexa, healthText;
    kv::Ref<kv::Image> healthBar;
    // Copies the current values on each update instead of waiting to be told of changes, so
    // neither DemoScore nor DemoPlanet needs to know about the HUD.
    void update() override {
        kv::Runtime& rt = runtime();
        if (auto* score = rt.findComponent<DemoScore>()) {
            if (auto* t = platinum.get()) t->text = std::to_string(score->platinum);
            if (auto* t = hexa.get()) t->text = std::to_string(score->hexa);
        }
        auto* planet = rt.findComponent<DemoPlanet>();
        kv::Image* bar = healthBar.get();
        if (!planet || !bar) return;
        // The cast keeps the division in floats; as integers, 90 / 100 would be 0 and empty the
        // bar.
        float target = static_cast<float>(planet->health) / DemoPlanet::kMaxHealth;
        // Covers a fifth of the remaining distance per update, whatever the frame time. After a
        // hit from 100 to 90 the bar goes 1, 0.98, 0.964 and so on, while the colour and the
        // number change at once.
        bar->fillAmount = kv::lerp(bar->fillAmount, target, 0.2f);  // the bar eases towards the health
        // Healthy from 70 up, wounded from 40 to 69, critical below 40.
        bar->color = planet->health >= 70 ? Palette::Health::healthy : (planet->health >= 40 ? Palette::Health::wounded : Palette::Health::critical);
        if (auto* t = healthText.get()) t->text = std::to_string(planet->health) + "%";
    }
};

// Reveals its text one character at a time.
class Reveal : public kv::Component {
public:
    double perCharacter = 0.05;
    // Hides the text before the routine starts, so that it is not seen whole first.
    void start() override {
        if (auto* t = object().get<kv::Text>()) t->maxVisibleCharacters = 0;
        startRoutine(run());
    }

private:
    kv::Routine run() {
        kv::Text* t = object().get<kv::Text>();
        if (!t) co_return;
        // Counts from zero up to and including the full length, and asks for the length again each
        // time. A count of 22 means 23 waits, or 1.15 s at 0.05 s each.
        for (int n = 0; n <= t->characterCount(); ++n) {
            t->maxVisibleCharacters = n;
            co_await kv::wait(perCharacter);
        }
        // Lifts the limit at the end, so a longer text set later is not cut off at the old length.
        t->maxVisibleCharacters = kv::Text::kAllCharacters;
    }
};

// Builds a framed pill with a round icon and an amount. The amount's reference is handed back
// through amountOut, which lets DemoHud write the number; the "0" stands only until its first
// update.
kv::Object& currencyChip(kv::Runtime& rt, kv::Object& hud, const std::string& name, Vec2 anchor, Vec2 at,
                         const std::string& code, Color ink, Color back, kv::Ref<kv::Text>& amountOut) {
    auto& chip = node(rt, name, hud, anchor, {330, 100}, at);
    kit::framed(chip, Palette::panel, ink.withAlpha(0.7f), 50, 3);
    auto& icon = node(rt, "Icon", chip, {0, 0.5f}, {76, 76}, {52, 0});
    auto& disc = icon.add<kv::Image>();
    disc.look = kv::Image::Look::Ellipse;
    disc.color = back;
    disc.rimColor = ink;
    disc.rimWidth = 4;
    disc.glowColor = ink.withAlpha(0.35f);
    disc.glowWidth = 14;
    label(icon, code, 30, ink, true);
    auto& amount = node(rt, "Amount", chip, {0, 0.5f}, {220, 80}, {100, 0}, {0, 0.5f});
    amountOut = label(amount, "0", 48, Palette::text, true, kv::Text::Align::Left).ref<kv::Text>();
    return chip;
}

// One entry of the strip in the options panel. The name also becomes part of the card's object
// name, and open chooses between the bright and the locked look.
struct World {
    const char* name;
    Color planet, atmosphere;
    bool open;
};

// Places a card by its index: a gap of 24, then 284 per card, so index 2 starts at 592. The
// caller's content width is worked out from the same 260 and 24, which must be kept equal.
void addWorldCard(kv::Runtime& rt, kv::Object& content, int index, const World& w) {
    constexpr float kCard = 260, kGap = 24;
    auto& card = node(rt, std::string("World") + w.name, content, {0, 0.5f}, {kCard, 290},
                      {kGap + index * (kCard + kGap), 0}, {0, 0.5f});
    kit::framed(card, Palette::buttonFill, w.open ? w.atmosphere.withAlpha(0.9f) : Palette::locked, 26, 3);
    auto& disc = node(rt, "Planet", card, {0.5f, 0.5f}, {130, 130}, {0, 30});
    auto& img = disc.add<kv::Image>();
    img.look = kv::Image::Look::Ellipse;
    // A closed world gets a darkened disc without glow or rim, and LOCKED is written across it
    // further down.
    img.color = w.open ? w.planet : darker(w.planet, 0.45f);
    if (w.open) {
        img.glowColor = w.atmosphere.withAlpha(0.5f);
        img.glowWidth = 22;
        img.rimColor = w.atmosphere;
        img.rimWidth = 3;
    }
    auto& name = node(rt, "Name", card, {0.5f, 0}, {kCard - 16, 60}, {0, 52});
    label(name, w.name, TextSize::small, w.open ? Palette::text : Palette::textSecondary, true);
    if (!w.open) {
        auto& lock = node(rt, "Locked", card, {0.5f, 0.5f}, {kCard, 50}, {0, 30});
        label(lock, "LOCKED", 28, Palette::textSecondary, true);
    }
}

// Builds the whole panel once, leaves it inactive and returns the root; the MENU button shows it
// and its own CLOSE button hides it.
kv::Object& addOptionsPanel(kv::Runtime& rt, kv::Object& canvas) {
    // The panel keeps taps from the rocks behind it.
    auto& root = kit::modal(rt, "MenuPanel", canvas, {960, 1290}, "", {Palette::Ui::demoDim, 30, {0, 40}});
    auto& panel = kit::panelOf(root);
    // The pop belongs to the inner box, while the fades change the root's alpha, so both can run
    // at the same time. The MENU button plays Appear, which moves on to Shown by itself.
    auto& pop = panel.add<kv::Animator>();
    pop.addState("Shown", kv::Animator::Effect::None);
    pop.addState("Appear", kv::Animator::Effect::Appear, 0.35f).next = "Shown";

    auto& title = node(rt, "Title", panel, {0.5f, 1}, {900, 130}, {0, -100});
    label(title, "OPTIONS", TextSize::title, Palette::text, true);

    // Heights are measured down from the panel's top edge. Each control is given the same y as its
    // caption, so a row has to be moved in both calls.
    auto row = [&](const char* caption, float y) -> kv::Object& {
        auto& l = node(rt, std::string(caption) + "Label", panel, {0, 1}, {300, 70}, {70, y}, {0, 0.5f});
        label(l, caption, TextSize::body, Palette::textSecondary, false, kv::Text::Align::Left);
        return l;
    };
    auto slider = [&](const char* name, float y, float value) {
        auto& s = node(rt, name, panel, {0, 1}, {400, 64}, {320, y}, {0, 0.5f});
        auto& sl = s.add<kv::Slider>();
        // Sets the start value without notifying; the percentage beside it is written directly
        // below.
        sl.setValueWithoutNotify(value);
        auto& pct = node(rt, std::string(name) + "Value", panel, {1, 1}, {140, 64}, {-60, y}, {1, 0.5f});
        auto& t = label(pct, std::to_string(static_cast<int>(value * 100)) + "%", TextSize::body, Palette::text, true,
                        kv::Text::Align::Right);
        // Changes only the percentage shown, rounded to the nearest whole number: 0.456 becomes
        // 46%. It holds a reference that is checked on each call, so the label may go before the
        // slider does.
        sl.addListener([text = t.ref<kv::Text>()](float v) {
            if (auto* tt = text.get()) tt->text = std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
        });
    };
    row("Music", -270);
    slider("MusicSlider", -270, 0.7f);
    row("Effects", -380);
    slider("EffectsSlider", -380, 1.f);
    row("Vibration", -490);
    auto& tog = node(rt, "VibrationToggle", panel, {1, 1}, {150, 80}, {-60, -490}, {1, 0.5f});
    tog.add<kv::Toggle>().setIsOnWithoutNotify(true);

    auto& worldsTitle = node(rt, "WorldsLabel", panel, {0, 1}, {400, 70}, {70, -610}, {0, 0.5f});
    label(worldsTitle, "Worlds", TextSize::body, Palette::textSecondary, false, kv::Text::Align::Left);
    const World worlds[] = {{"Earth", Palette::Earth::ocean, Palette::Earth::atmosphere, true},
                            {"Moon", Palette::Moon::rock, Palette::platinum, true},
                            {"Mars", Palette::Mars::rock, Palette::Mars::atmosphere, false},
                            {"Callisto", Palette::Callisto::rock, Palette::Callisto::haze, false},
                            {"Kepler-186f", Palette::Kepler::rock, Palette::Kepler::atmosphere, false},
                            {"Gliese 581d", Palette::Gliese::sea, Palette::Gliese::atmosphere, false}};
    auto& strip = node(rt, "WorldStrip", panel, {0.5f, 1}, {860, 320}, {0, -820});
    auto& scroll = strip.add<kv::ScrollStrip>();
    auto& content = rt.create("Pages", &strip);
    // Must equal the number of entries in worlds, as the loop below reads that many.
    constexpr int kWorlds = 6;
    // Gives 24 + 6 * 284 = 1728 units. The last card ends at 1704, which leaves the same gap of 24
    // on the right as on the left.
    kv::UiRect::of(content).size.x = 24 + kWorlds * (260 + 24);
    scroll.setContent(content);
    for (int i = 0; i < kWorlds; ++i) addWorldCard(rt, content, i, worlds[i]);
    auto& bar = node(rt, "WorldScrollBar", panel, {0.5f, 1}, {860, 16}, {0, -1005});
    auto& sb = bar.add<kv::ScrollBar>();
    // The share of the content in view, 860 of 1728 units, makes the handle about half the bar's
    // length.
    sb.handleSize = 860.f / (24 + kWorlds * (260 + 24));
    scroll.scrollBar = sb.ref<kv::ScrollBar>();

    auto& locked = button(rt, "LockedButton", panel, "LOCKED", Palette::danger, {0.5f, 0}, {-220, 130}, {380, 150});
    locked.interactable = false;
    auto& close = button(rt, "CloseButton", panel, "CLOSE", Palette::primary, {0.5f, 0}, {220, 130}, {380, 150});
    close.pulse = true;
    // Fades the panel out and deactivates it only when the fade is complete, since switching it
    // off first would hide the fade. The reference is checked again at that point because 0.2 s
    // have passed. The runtime is captured by reference and must outlive the button.
    close.addListener([&rt, panelRef = root.ref()] {
        playEffect(rt, "buttonFX");
        kv::Object* p = panelRef.get();
        if (!p) return;
        rt.tweens().alpha(*p, 0, 0.2).onComplete([panelRef] {
            if (kv::Object* q = panelRef.get()) q->setActive(false);
        });
    });
    root.setActive(false);
    return root;
}

// Builds the HUD, the hint, the three buttons and the options panel on one canvas. addPlanet must
// have run before it, because the shield button is tied to objects made there.
void addInterface(kv::Runtime& rt) {
    auto& canvas = rt.create("Canvas");
    canvas.add<kv::UiCanvas>();

    // Title and its neon underline.
    auto& title = node(rt, "Title", canvas, {0.5f, 1}, {1000, 120}, {0, -95});
    label(title, "KORVALIS", TextSize::title, Palette::text, true);
    auto& line = node(rt, "Underline", canvas, {0.5f, 1}, {380, 6}, {0, -168});
    auto& lineImage = line.add<kv::Image>();
    lineImage.color = Palette::primary;
    lineImage.cornerRadius = 3;
    lineImage.glowColor = Palette::primary.withAlpha(0.6f);
    lineImage.glowWidth = 16;
    auto& tagline = node(rt, "Tagline", canvas, {0.5f, 1}, {1000, 60}, {0, -215});
    label(tagline, "DEFEND THE BLUE PLANET", TextSize::small, Palette::textSecondary);
    tagline.add<Reveal>();

    // Currencies and the planet's health.
    auto& hud = rt.create("Hud", &canvas);
    kv::UiRect::of(hud).stretch();
    auto& hudState = hud.add<DemoHud>();
    currencyChip(rt, hud, "Platinum", {0, 1}, {215, -315}, "PL", Palette::platinum, Palette::platinumBack, hudState.platinum);
    currencyChip(rt, hud, "Hexa", {1, 1}, {-215, -315}, "HX", Palette::hexa, Palette::Ui::hexaBack, hudState.hexa);
    auto& healthLabel = node(rt, "HealthLabel", hud, {0.5f, 1}, {700, 50}, {0, -410});
    label(healthLabel, "EARTH", TextSize::small, Palette::textSecondary, true, kv::Text::Align::Left);
    // Covers the same rectangle as the EARTH label; one text is aligned left and the other right,
    // so they share a line.
    auto& healthValue = node(rt, "HealthValue", hud, {0.5f, 1}, {700, 50}, {0, -410});
    hudState.healthText = label(healthValue, "100%", TextSize::small, Palette::text, true, kv::Text::Align::Right).ref<kv::Text>();
    auto& track = node(rt, "HealthTrack", hud, {0.5f, 1}, {700, 26}, {0, -455});
    kit::framed(track, Palette::buttonFill, Palette::toggleOff, 13, 2);
    // Leaves 4 units of the track visible on every side.
    auto& fill = node(rt, "HealthBar", track, {0.5f, 0.5f}, {692, 18}, {0, 0});
    auto& bar = fill.add<kv::Image>();
    bar.color = Palette::Health::healthy;
    bar.cornerRadius = 9;
    bar.glowColor = Palette::white.withAlpha(0.15f);
    bar.glowWidth = 10;
    hudState.healthBar = bar.ref<kv::Image>();

    // A hint that fades once it has been read.
    auto& notice = node(rt, "Notice", canvas, {0.5f, 0}, {980, 80}, {0, 330});
    label(notice, "Tap the rocks before they reach the planet", TextSize::body, Palette::textSecondary);
    notice.add<kv::UiGroup>();
    // The hint stays for 4 s, then fades over 1.5 s. The object itself remains in the scene, fully
    // transparent.
    rt.tweens().alpha(notice, 0, 1.5).setDelay(kNoticeSeconds).setEase(kv::Ease::OutCubic);

    // The three actions.
    auto& burst = button(rt, "BurstButton", canvas, "BURST", Palette::primary, {0.5f, 0}, {-340, 150});
    // Breaks every object tagged Enemy without going through onTapped, so no reward is paid. Each
    // burst is placed and coloured before its object is destroyed.
    burst.addListener([&rt] {
        playEffect(rt, "buttonFX");
        for (kv::Object* o : rt.findAllWithTag(tag::Enemy)) {
            if (auto* a = o->get<Attacker>()) burstAt(rt, o->position().xy(), a->colour);
            o->destroy();
        }
        burstAt(rt, {0, 0}, Palette::primary, 2.2f);
    });
    auto& shieldButton = button(rt, "ShieldButton", canvas, "SHIELD", Palette::success, {0.5f, 0}, {0, 150});
    shieldButton.pulse = true;
    // Both results are dereferenced straight away, so the shield and its zone must already exist
    // under exactly these names.
    kv::Object& shield = *rt.findByName("Shield");
    kv::Object& zone = *shield.findChild("ShieldZone");
    // The handler keeps references and not pointers, because the button, the shield and the zone
    // are used again six seconds later.
    shieldButton.addListener([&rt, b = shieldButton.ref<kv::Button>(), s = shield.ref(), z = zone.ref()] {
        playEffect(rt, "buttonFX");
        kv::Animator* anim = s ? s->get<kv::Animator>() : nullptr;
        if (!anim || !z) return;
        // Clears the flag left from the last shield before asking for a new one; in the other
        // order the fade rule could match while the shield is being raised.
        anim->setBool("IsDepleted", false);
        anim->setBool("IsIdle", true);
        z->setActive(true);
        if (auto* self = b.get()) self->interactable = false;  // one shield at a time
        // Ends the shield: the flags swap to start the fade, the collider goes off in the same
        // moment and the button can be pressed again. The delay is set on the Animator, and each
        // object is checked separately before it is used.
        anim->invoke("ShieldSpent", kShieldSeconds, [a = anim->ref<kv::Animator>(), b, z] {
            if (kv::Animator* an = a.get()) {
                an->setBool("IsIdle", false);
                an->setBool("IsDepleted", true);
            }
            if (kv::Object* zz = z.get()) zz->setActive(false);
            if (auto* again = b.get()) again->interactable = true;
        });
    });
    auto& menu = button(rt, "MenuButton", canvas, "MENU", Palette::panelRim, {0.5f, 0}, {340, 150});
    kv::Object& panel = addOptionsPanel(rt, canvas);
    menu.addListener([&rt, p = panel.ref()] {
        playEffect(rt, "buttonFX");
        if (!p) return;
        // The panel is made active and fully transparent first, then faded in, so it does not
        // flash up at full strength.
        p->setActive(true);
        p->alpha = 0;
        rt.tweens().alpha(*p, 1, 0.25);
        if (kv::Object* box = p->findChild("Panel"))
            if (auto* a = box->get<kv::Animator>()) a->play("Appear");
    });
}

}  // namespace

// Ties the names used in spawn calls to their builders. It has to run before assemble, which
// spawns attackers straight away; the names are plain strings, so a misspelt one is not caught
// when compiling.
void DrawingDemo::registerTemplates(kv::Runtime& rt) {
    rt.registerTemplate("DemoRock", buildRock);
    rt.registerTemplate("DemoDiamond", buildDiamond);
    rt.registerTemplate("DemoDebris", buildDebris);
    rt.registerTemplate("DemoBurst", buildBurst);
    rt.registerTemplate("DemoSpark", buildSpark);
}

void DrawingDemo::assemble(kv::Runtime& rt) {
    SoundPlayers::AddToScene(rt);  // its buttons and hits are heard
    addBackdrop(rt);
    addPlanet(rt);
    auto& game = rt.create("Demo");
    game.add<DemoScore>();
    game.add<DemoSpawner>();
    // A few attackers already on their way, so the first second is not empty.
    const float starts[][3] = {{-3.1f, 4.4f, 0}, {3.4f, -2.6f, 0}, {2.6f, 5.6f, 1}, {-3.8f, -4.6f, 0}, {4.2f, 1.4f, 2}};
    const char* kinds[] = {"DemoRock", "DemoDiamond", "DemoDebris"};
    for (auto& s : starts) {
        float turn = kv::Random::range(0.f, 360.f);
        int kind = static_cast<int>(s[2]);
        // Index 1 is the diamond, which stays upright here just as in DemoSpawner.
        rt.spawn(kinds[kind], {s[0], s[1], kAttackerZ}, kind == 1 ? kv::Quat{} : kv::Quat::zRotation(turn));
    }
    // Comes after addPlanet because the shield button looks up the shield by name.
    addInterface(rt);
    kv::Log::info("demo scene: tap the rocks before they reach the planet");
}
