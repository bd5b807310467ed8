/*
 * Assembles a world's combat scene in one pass from its CombatLook: sound, camera and sky first,
 * then the canvas with its bar and buttons, then the planet and, in some levels, its moon. The
 * interface exists before the planet does, so Controls carries references to it, and wire hands
 * them over once the planet has its DefendedPlanet. Land and craters take their numbers from dice
 * with fixed seeds, so a world looks the same each time its scene is built.
 */
#include "scenes/CombatScene.h"
#include <cmath>
#include <string>
#include <vector>
#include "audio/CameraRig.h"
#include "audio/SongPicker.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/FlashImageScript.h"
#include "audio/PlaybackChannel.h"
#include "audio/SteadyRotation.h"
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "level/WorldTraits.h"
#include "level/HealthGauge.h"
#include "level/RotatingMoonScript.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "scenes/CallistoArt.h"
#include "scenes/CombatLook.h"
#include "scenes/CombatTemplates.h"
#include "scenes/ControlRow.h"
#include "scenes/WorldScenery.h"
#include "scenes/DamageRim.h"
#include "scenes/kit/Art.h"
#include "scenes/kit/CurrencyChip.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Starfield.h"
#include "scenes/kit/Widgets.h"

namespace {

using kv::Color;
using kv::Vec2;

constexpr float kMoonZ = -0.2f;  // the orbiting moon, in front of the planet
constexpr float kSurfaceSpin = 5;   // degrees per second
constexpr float kMoonStartDeg = 35;

// --------------------------------------------------------------- the world

void addSky(kv::Runtime& rt, const CombatLook& look) {
    // Larger than the view, so the camera shake never shows its edge.
    kit::SkyLook sky;
    sky.size = {10.5f, 17.5f};
    sky.top = look.skyTop;
    sky.bottom = look.skyBottom;
    sky.patches[0] = {5.8f, 0.5f, {2.4f, 4.2f}};
    sky.patches[1] = {4.4f, 0.38f, {-2.8f, -4.6f}};
    kit::sky(rt, look.nebula, Starfield::kDefaultSeed, sky);
}

void addSurface(kv::ShapeRenderer& land, const CombatLook& look, float r, kit::Dice& dice) {
    // The filled disc goes in first so that the markings lie over it. The Scars case depends on it
    // too, as CallistoArt::face draws markings without a disc.
    land.add(kv::Shape::circle(r, look.planet));
    switch (look.surfaceKind) {
    case CombatLook::Surface::Continents: {
        const Vec2 at[] = {{-0.42f, 0.4f}, {0.46f, -0.18f}, {-0.18f, -0.6f}, {0.34f, 0.62f}, {-0.7f, -0.1f}};
        const float size[] = {0.48f, 0.44f, 0.3f, 0.22f, 0.16f};
        // Places and sizes are shares of the radius: at r = 1.25 the first blob is centred at
        // (-0.525, 0.5) and is made with a radius of 0.6. The two arrays are read in step, so
        // another blob needs an entry in both and a higher bound here.
        for (int i = 0; i < 5; ++i) {
            auto blob = kit::lumpy(dice, 12, size[i] * r, 0.6f);
            for (auto& p : blob) p += at[i] * r;
            land.add(kv::Shape::polygon(blob, look.surface));
        }
        break;
    }
    case CombatLook::Surface::Craters:
        for (int i = 0; i < 9; ++i) {
            // Angle, distance and then size are drawn from the dice in that order; swapping them
            // would move the craters. A crater reaches at most 0.72 r + 0.2 r = 0.92 r from the
            // centre, which keeps it on the disc.
            float a = kit::between(dice, 0, 2 * kv::kPi), d = r * kit::between(dice, 0.05f, 0.72f);
            land.add(kv::Shape::circle(r * kit::between(dice, 0.08f, 0.2f), look.surface, {d * std::cos(a), d * std::sin(a)}))
                .withRim(kit::darker(look.surface, 0.75f), 0.02f);
        }
        break;
    case CombatLook::Surface::Bands:
        // The bands start at -0.8, -0.44, -0.08, 0.28 and 0.64 of the radius. Each is 0.16 thick,
        // which leaves strips of 0.2 in the planet's own colour between them.
        for (float y = -0.8f; y < 0.8f; y += 0.36f) land.add(kv::Shape::polygon(kit::discBand(r, y * r, (y + 0.16f) * r), look.surface));
        break;
    case CombatLook::Surface::Scars: CallistoArt::face(land.shapes, {}, r); break;
    }
}

// The night side, a highlight and the rim in the atmosphere's colour.
void addShade(kv::ShapeRenderer& sh, float r, Color rim) {
    // The night is one polygon with two edges. The outer one follows the planet's limb from -160
    // to 40 degrees, and the inner one follows a circle of 0.8 r moved up and to the left by 0.18
    // r each way. At -60 degrees the outer point is (0.5 r, -0.87 r) and the inner one (0.22 r,
    // -0.51 r), so the dark lies at the lower right.
    std::vector<Vec2> night;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        float a = (-160.f + 200.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        night.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The inner edge runs backwards, from the angle where the outer one ended, so the outline
    // closes without crossing itself.
    for (int i = kSteps; i >= 0; --i) {
        float a = (-160.f + 200.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        night.push_back({0.8f * r * std::cos(a) - 0.18f * r, 0.8f * r * std::sin(a) + 0.18f * r});
    }
    sh.add(kv::Shape::polygon(night, Palette::Space::night.withAlpha(0.55f)));
    sh.add(kv::Shape::radialGradient(0.45f * r, Palette::white.withAlpha(0.2f), Palette::white.withAlpha(0), {-0.36f * r, 0.4f * r}));
    // The fill is clear, so this circle adds a rim and a glow and leaves the layers under it
    // visible.
    sh.add(kv::Shape::circle(r, Palette::clear)).withRim(rim.withAlpha(0.9f), 0.04f).withGlow(rim.withAlpha(0.4f), 0.25f);
}

// Blinks in a tint while "IsDamaged" holds.
kv::Animator& addDamageAnimation(kv::Object& o, float period, float amount, Color tint) {
    auto& anim = o.add<kv::Animator>();
    anim.addState("Idle", kv::Animator::Effect::None);
    auto& hurt = anim.addState("Damaged", kv::Animator::Effect::Blink);
    hurt.period = period;
    hurt.amount = amount;
    hurt.tint = tint;
    anim.addTransition("Idle", "Damaged", "IsDamaged", true);
    anim.addTransition("Damaged", "Idle", "IsDamaged", false);
    // Handed back so that the caller can add states, as the planet does with "Destroyed", or pass
    // a reference on, as the moon does to its script.
    return anim;
}

// The root carries the tag, the collider, the world and the animator, while the drawings are
// children stacked by z: air at 0.02, surface at 0.01, shade at 0 and the hit rim at -0.01. A
// smaller z is nearer the viewer, so a new layer needs a value that fits this order.
// DefendedPlanet is not added here; build does that afterwards.
kv::Object& addPlanet(kv::Runtime& rt, World w, const CombatLook& look) {
    constexpr float r = CombatScene::kPlanetRadius;
    auto& planet = rt.create("Tierra");
    planet.tag = tag::Planet;
    kv::ColliderDef body;
    body.name = "Tierra";
    body.radius = r;
    planet.addCollider(body);
    Color rim = look.hasAtmosphere ? look.atmosphere : kit::lighter(look.planet, 0.5f);
    // The first letter of the title picks the seed, so changing that letter reshapes the
    // continents or craters. Bands and scars do not roll these dice.
    kit::Dice dice(0x5EED + static_cast<unsigned>(look.title[0]));

    if (look.hasAtmosphere) {
        auto& air = rt.create("Atmosfera", &planet);
        air.setLocalPosition({0, 0, 0.02f});
        air.add<kv::ShapeRenderer>().add(kv::Shape::radialGradient(r * 1.5f, rim.withAlpha(0.38f), rim.withAlpha(0))).asLight();
    }
    auto& surface = rt.create("Superficie", &planet);
    surface.setLocalPosition({0, 0, 0.01f});
    addSurface(surface.add<kv::ShapeRenderer>(), look, r, dice);
    // The spin is on the surface alone. The shade is a sibling and not its child, so the night
    // side stays where it is while the land turns beneath it, once in 72 seconds.
    surface.add<SteadyRotation>().rotationSpeed = kSurfaceSpin;
    auto& shade = rt.create("Sombra", &planet);
    addShade(shade.add<kv::ShapeRenderer>(), r, rim);

    // This has to sit on the object with the planet tag, because CombatWorld::rocksHere looks for
    // it there. Without it the rocks and metal would be made without the world's tint.
    planet.add<CombatWorld>().world = w;
    auto& anim = addDamageAnimation(planet, 0.12f, 0.45f, Palette::Earth::hurt);
    anim.addState("Destroyed", kv::Animator::Effect::Hide);
    // The star stands for whichever state holds, so the planet can also be hidden in the middle of
    // a blink.
    anim.addTransition("*", "Destroyed", "IsDestroyed", true);
    auto& hit = rt.create("HitRim", &planet);
    hit.setLocalPosition({0, 0, -0.01f});
    hit.add<kv::ShapeRenderer>().add(kv::Shape::ring(r * 0.98f, r * 1.06f, Palette::danger.withAlpha(0.9f))).withGlow(Palette::danger.withAlpha(0.5f), 0.3f);
    hit.add<DamageRim>().source = anim.ref<kv::Animator>();
    return planet;
}

void addMoon(kv::Runtime& rt, const CombatLook& look, kv::Object& planet) {
    constexpr float r = CombatScene::kMoonRadius;
    auto& moon = rt.create("RotatingMoon");
    moon.tag = tag::RotatingMoon;
    float a = kMoonStartDeg * kv::kDegToRad;
    // At 35 degrees on an orbit of 2.6 the moon starts at about (2.13, 1.49), up and to the right.
    // Between its edge and the planet's there is a gap of 2.6 - 1.25 - 0.34 = 1.01 units.
    moon.setPosition({CombatScene::kMoonOrbit * std::cos(a), CombatScene::kMoonOrbit * std::sin(a), kMoonZ});
    kv::ColliderDef body;
    body.name = "RotatingMoon";
    body.radius = r;
    moon.addCollider(body);
    auto& art = moon.add<kv::ShapeRenderer>();
    art.add(kv::Shape::circle(r, look.moon)).withRim(kit::lighter(look.moon, 0.5f), 0.03f).withGlow(look.moon.withAlpha(0.35f), 0.12f);
    // The seed is the same in each world, so the moons share one pattern of craters and differ in
    // colour. The craters end by 0.6 r + 0.24 r = 0.84 r, inside the disc.
    kit::Dice dice(0xC0FFEE);
    for (int i = 0; i < 4; ++i) {
        float ca = kit::between(dice, 0, 2 * kv::kPi), d = r * kit::between(dice, 0.1f, 0.6f);
        art.add(kv::Shape::circle(r * kit::between(dice, 0.12f, 0.24f), kit::darker(look.moon, 0.7f), {d * std::cos(ca), d * std::sin(ca)}));
    }
    art.add(kv::Shape::radialGradient(r * 0.9f, Palette::clear, Palette::Space::night.withAlpha(0.5f), {-0.15f * r, 0.15f * r}));

    auto& glitch = addDamageAnimation(moon, 0.05f, 0.7f, Palette::Moon::glitch);

    auto& orbit = moon.add<RotatingMoonScript>();
    orbit.target = planet.ref();
    // The speed counts degrees per step, not per second: a turn takes 360 / 0.45 = 800 steps,
    // which is 16 seconds at 50 steps a second.
    orbit.speed = CombatScene::kMoonDegreesPerStep;
    orbit.moonGlitch = glitch.ref<kv::Animator>();
}

void addSound(kv::Runtime& rt, const CombatLook& look) {
    // The first scene of a run brings the effect player; later copies remove themselves.
    rt.create("FXManager0").add<SoundEffectPlayer>(SoundPlayers::EffectList());
    // Each song gets a looping channel on a child object named after it, and the picker receives
    // references to the channels in the look's order. Nothing is started here, and a look without
    // songs leaves the picker's list empty.
    auto& songs = rt.create("Canciones");
    auto& picker = songs.add<SongPicker>();
    for (const auto& name : look.songs) {
        auto& channel = rt.create(name, &songs).add<PlaybackChannel>();
        channel.setClip(kv::Runtime::songs().music(name));
        channel.setLoop(true);
        picker.sceneSongs.push_back(channel.ref<PlaybackChannel>());
    }
}

// ----------------------------------------------------------- the interface

// The combat scene's texts are bold unless told otherwise.
kv::Text& label(kv::Object& o, const std::string& text, float size, Color colour, bool bold = true) {
    return kit::label(o, text, size, colour, bold);
}

// A shared scene plays the level its world's selection holds.
std::string levelTitle(kv::Runtime& rt, World w, int levelInWorld) {
    std::string t = CombatLook::of(w).title;
    // A pointer to member: the world's traits say which field of the cross-scene values holds its
    // selection. It may be null, and then the selection plays no part in the title.
    int CrossSceneState::*held = worldTraits(w).levelSelection;
    const int* selection = held ? &(gameState(rt).crossSceneValues.*held) : nullptr;
    // A number passed by the scene wins; the selection is read only for 0, and only if it lies
    // between 1 and kWaveLevelsPerWorld. With 0 and a selection of 7 the title ends in "LEVEL 7",
    // while a selection of 0 leaves the world's name alone.
    if (levelInWorld == 0 && selection && *selection >= 1 && *selection <= kWaveLevelsPerWorld) levelInWorld = *selection;
    return levelInWorld > 0 ? t + "  \u00B7  LEVEL " + std::to_string(levelInWorld) : t;
}

// What the planet drives and hides, made before the planet so that the
// health displays see each frame's health before the planet reacts to it.
struct Controls {
    kv::Ref<kv::Image> healthBar;
    kv::Ref<kv::Object> shield, grey, hexa;
    kv::Ref<kv::Button> repair;
};

void addHealthBar(kv::Runtime& rt, kv::Object& canvas, Controls& controls, const std::string& title) {
    auto& name = kit::node(rt, CombatScene::kLevelTitle, canvas, {0.5f, 1}, {900, 60}, {0, -70});
    label(name, title, TextSize::small, Palette::textSecondary);
    // Narrow enough to leave the top corners to the pause button.
    auto& track = kit::node(rt, "BarraVida", canvas, {0.5f, 1}, {700, 40}, {0, -135});
    kit::framed(track, Palette::Health::barTrack, Palette::toggleOff, 20, 3);
    auto& bar = kit::fill(rt, CombatScene::kHealthBar, track, 6).add<kv::Image>();
    bar.color = Palette::Health::healthy;
    bar.cornerRadius = 14;
    bar.glowColor = Palette::white.withAlpha(0.12f);
    bar.glowWidth = 10;
    controls.healthBar = bar.ref<kv::Image>();
}

kv::Button& addButton(kv::Runtime& rt, kv::Object& parent, const char* name, Vec2 at, Vec2 size, Color role,
                      const std::string& caption, const std::string& small) {
    auto& o = kit::node(rt, name, parent, {0.5f, 0}, size, at);
    auto& b = o.add<kv::Button>();
    b.roleColor = role;
    b.pulse = true;
    // The caption moves up by 18 to make room when there is a second line. With an empty one it
    // stays in the middle, and no "Precio" node is made.
    auto& top = kit::node(rt, "Texto", o, {0.5f, 0.5f}, {size.x, 70}, {0, small.empty() ? 0.f : 18.f});
    label(top, caption, TextSize::body, Palette::text);
    if (!small.empty()) {
        auto& under = kit::node(rt, "Precio", o, {0.5f, 0.5f}, {size.x, 44}, {0, -40});
        label(under, small, TextSize::small, Palette::platinum, false);
    }
    return b;
}

void addControlPanel(kv::Runtime& rt, kv::Object& canvas, Controls& controls, int maxHealth) {
    // Anchor and pivot are both at the bottom centre, so the panel stands on the lower edge of the
    // canvas, and the heights of the gauge line and the button row below are measured up from
    // there.
    auto& panel = kit::node(rt, CombatScene::kControlPanel, canvas, {0.5f, 0}, {1080, CombatScene::kControlRowHeight},
                            {0, 0}, {0.5f, 0});

    // The line above the buttons: the health gauge and the platinum a repair is paid from.
    constexpr float kLineY = 330;
    auto& sliderObject = kit::node(rt, CombatScene::kHealthSlider, panel, {0.5f, 0}, {560, 36}, {-180, kLineY});
    auto& slider = sliderObject.add<kv::Slider>();
    slider.minValue = 0;
    slider.maxValue = static_cast<float>(maxHealth);
    slider.wholeNumbers = true;
    // The range is set before this, so the starting value lies within it. No listener is notified,
    // since filling the gauge for the first time is not a change of health.
    slider.setValueWithoutNotify(static_cast<float>(maxHealth));
    slider.fillColor = Palette::Health::healthy;
    slider.handleColor = Palette::Ui::navy;
    slider.raycastTarget = false;  // a display: the finger cannot move the planet's health
    auto& relleno = sliderObject.add<HealthGauge>();
    relleno.sliderHealth = slider.ref<kv::Slider>();

    auto& chip = CurrencyChip::make(rt, CombatScene::kPlatinumChip, panel, {0.5f, 0}, {390, kLineY}, "PL",
                                    Palette::platinum, Palette::platinumBack, CombatScene::kPlatinumAmount, {290, 76});
    if (kv::Object* amount = chip.findChild(CombatScene::kPlatinumAmount))
        amount->add<LiveText>([&rt] { return std::to_string(gameState(rt).record.platino); });

    // One row of four places: the HexaCannon, the HexaBomb, the shield (its
    // button and its grey stand-in share the place) and the repair button.
    constexpr float kRowY = 150;
    constexpr Vec2 kSlot{200, 200};
    const float s = ControlRow::kSpacing;
    // The centres lie 1.5 and 0.5 spacings to either side of the panel's middle, so the row is
    // symmetrical. With a spacing of 240 they would be at -360, -120, 120 and 360.
    auto& hexa = kit::node(rt, CombatScene::kHexaGroup, panel, {0.5f, 0}, kSlot, {-1.5f * s, kRowY});
    auto& bomb = kit::node(rt, CombatScene::kBombGroup, panel, {0.5f, 0}, kSlot, {-0.5f * s, kRowY});
    auto& shield = kit::node(rt, CombatScene::kShieldButton, panel, {0.5f, 0}, kSlot, {0.5f * s, kRowY});
    auto& grey = kit::node(rt, CombatScene::kGreyButton, panel, {0.5f, 0}, kSlot, {0.5f * s, kRowY});
    // The price shown is made from the planet's own constant, so a change of kRepairCost reaches
    // the button as well.
    auto& repair = addButton(rt, panel, CombatScene::kRepairButton, {1.5f * s, kRowY}, kSlot, Palette::success, "REPAIR",
                             std::to_string(DefendedPlanet::kRepairCost) + " PL");
    controls.hexa = hexa.ref();
    controls.shield = shield.ref();
    controls.grey = grey.ref();
    controls.repair = repair.ref<kv::Button>();

    auto& row = panel.add<ControlRow>();
    // Each inner list is one place, from left to right. The third names both objects that stand
    // there, so ControlRow is given four places and not five.
    row.places = {{hexa.ref()}, {bomb.ref()}, {shield.ref(), grey.ref()}, {repair.object().ref()}};
    row.chip = chip.ref();
    row.gauge = sliderObject.ref();
}

void wire(DefendedPlanet& planet, const Controls& controls) {
    planet.imageHealth = controls.healthBar;
    planet.redShieldButton = controls.shield;
    planet.greyButton = controls.grey;
    planet.hexaGroup = controls.hexa;
    // An empty reference skips the repair wiring and leaves the rest of the planet's controls in
    // place.
    if (kv::Button* repair = controls.repair.get()) {
        planet.planetRepairButton = repair->object().ref();
        // The listener keeps a reference and resolves it at each tap, so a tap after the planet
        // has gone does nothing. A plain pointer captured here would be left dangling.
        repair->addListener([p = planet.ref<DefendedPlanet>()] {
            if (DefendedPlanet* planetScript = p.get()) planetScript->RepairButton();
        });
    }
}

}  // namespace

DefendedPlanet& CombatScene::build(kv::Runtime& rt, World w, int levelInWorld) {
    const CombatLook& look = CombatLook::of(w);
    addSound(rt, look);
    CameraRig::Build(rt);
    addSky(rt, look);
    WorldScenery::add(rt, w);

    auto& canvas = rt.create("Canvas");
    canvas.add<kv::UiCanvas>();
    // Under the buttons, over the game.
    FlashImageScript::CreateOverlay(canvas);
    Controls controls;
    addHealthBar(rt, canvas, controls, levelTitle(rt, w, levelInWorld));
    // The slider's range comes from a constant of DefendedPlanet because there is no planet to ask
    // yet at this point.
    addControlPanel(rt, canvas, controls, DefendedPlanet::kDefaultHealth);

    kv::Object& planetObject = addPlanet(rt, w, look);
    auto& planet = planetObject.add<DefendedPlanet>();
    // The result of get is used without a check, which relies on addPlanet having put an Animator
    // on this object.
    planet.animator = planetObject.get<kv::Animator>()->ref<kv::Animator>();
    // The effects are template names, not objects. CombatTemplates::registerAll registers these
    // three, so it must have run by the time the planet asks for one.
    planet.destroyEffect = templates::PlanetExplosion;
    planet.pumParticles = templates::PlanetImpact;
    planet.HeeruParticles = templates::RepairSparkle;
    planet.heeruPosition = planetObject.position();
    wire(planet, controls);
    // The moon comes last because its script needs a reference to the planet it circles.
    if (look.moonIn(levelInWorld)) addMoon(rt, look, planetObject);
    return planet;
}
