/*
 * Builds the arsenal's world objects, its buttons and the pause panel, and wires them together.
 * The cannon, bomb and shield builders follow one path: make the world part, put a button into its
 * place on the canvas, create an object for the script, hand it references and template names, and
 * connect the press to it. They also fill their own fields of the one ArsenalControlsLook on the
 * canvas, which therefore has to be added before they run. The satellite has no controls. The
 * pause panel comes last because its buttons call the red button's script.
 */
#include "scenes/ArsenalPanel.h"
#include <string>
#include "arsenal/ArsenalAim.h"
#include "arsenal/HexaBombLauncherScript.h"
#include "arsenal/HexaCannon.h"
#include "arsenal/RedButtonScript.h"
#include "arsenal/SatelliteScript.h"
#include "audio/WaveMusic.h"
#include "content/Palette.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "scenes/ArsenalControlsLook.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/CombatArt.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

namespace {

using kv::Color;
using kv::Vec2;

// World layout, in world units: the turret and the launcher stand on either
// side just above the control panel, the satellite above right of the planet.
constexpr kv::Vec3 kCannonAt{-3.1f, -3.75f, -0.3f};
constexpr kv::Vec3 kLauncherAt{3.1f, -3.75f, -0.3f};
constexpr kv::Vec3 kSatelliteAt{2.3f, 2.9f, -0.3f};
// UI layout, at the 1080 x 1920 reference.
constexpr float kSlotY = 150;  // centre of the control panel's buttons above the bottom edge
// Also the size of a place made by placeFor, so a weapon button centred in such a place covers it
// exactly.
constexpr Vec2 kWeaponButton{200, 200};
// Centres of buttons 200 wide, used only for places the scene does not have: the cannon spans -490
// to -290 and the bomb -250 to -50, which leaves 40 between them.
constexpr float kCannonX = -390, kBombX = -150, kShieldX = 150;
// The red button is round: its caption stays inside the circle.
constexpr float kRoundCaption = 40;

// The arsenal's texts are bold; a box of zero width fills the parent.
kv::Text& label(kv::Runtime& rt, kv::Object& parent, const std::string& name, const std::string& s, float size,
                Color c, Vec2 at = {}, Vec2 box = {0, 0}) {
    // `at` has no effect when the label fills its parent; pass a box with a width to move the text
    // off centre.
    kv::Object& o = box.x > 0 ? kit::node(rt, name, parent, {0.5f, 0.5f}, box, at) : kit::fill(rt, name, parent);
    return kit::label(o, s, size, c, true);
}

kv::Button& button(kv::Runtime& rt, kv::Object& parent, const std::string& name, const std::string& caption, Color role,
                   Vec2 anchor, Vec2 at, Vec2 size, float captionSize = TextSize::button) {
    return kit::button(rt, name, parent, caption, role, anchor, at, size, captionSize, 0);
}

// A small round counter on a button's upper right corner.
kv::Text& badge(kv::Runtime& rt, kv::Object& buttonObject) {
    auto& b = kit::node(rt, "Count", buttonObject, {1, 1}, {84, 84}, {-10, -10});
    kit::disc(b, Palette::Ui::navy, Palette::text, 3);
    // The 0 is only a starting value; ArsenalControlsLook overwrites it with the count from the
    // progress record.
    return label(rt, b, "Amount", "0", 40, Palette::text);
}

// The frame shown while a weapon waits for its aiming touch.
kv::Object& aimingOverlay(kv::Runtime& rt, kv::Object& canvas, const std::string& name, const std::string& hint,
                          Color c) {
    auto& o = kit::fill(rt, name, canvas, 12);
    auto& frame = kit::framed(o, c.withAlpha(0.05f), c.withAlpha(0.85f), 40, 8);  // a faint tint over the game while aiming
    frame.glowColor = c.withAlpha(0.4f);
    frame.glowWidth = 26;
    // Below the planet, over the open field above the controls: clear of every boss up top.
    label(rt, o, "Hint", hint, TextSize::small, c, {0, -250}, {1000, 80});
    auto& blink = o.add<kv::Animator>().addState("Blink", kv::Animator::Effect::Pulse);
    blink.period = 0.8f;
    blink.amount = 0.01f;
    // Starts hidden. The caller passes the overlay to the weapon's script as canvasSV, which gives
    // the script the means to show it.
    o.setActive(false);
    return o;
}

// The scene's place for a control when it has one (the combat scene's control
// panel names them), else a new one at the bottom of the canvas.
kv::Object& placeFor(kv::Runtime& rt, kv::Object& canvas, const char* name, float x) {
    // A place found by name is used where it stands, so x matters only when one has to be made. A
    // new one goes into the control panel if the canvas has it, else straight onto the canvas,
    // measured from the bottom centre: for the cannon 390 to the left and 150 up.
    if (kv::Object* o = canvas.findChild(name)) return *o;
    kv::Object* panel = canvas.findChild(ArsenalPanel::kControlPanel);
    return kit::node(rt, name, panel ? *panel : canvas, {0.5f, 0}, kWeaponButton, {x, kSlotY});
}

// ------------------------------------------------------------------ world

HexaCannon& addCannon(kv::Runtime& rt, kv::Object& canvas, ArsenalPanel::Parts& parts) {
    auto& group = rt.create("HexaCannonGroup");
    group.setPosition(kCannonAt);
    auto& base = group.add<kv::ShapeRenderer>();
    base.add(kv::Shape::regular(6, 0.62f, Palette::Arsenal::turretBase)).withRim(Palette::Arsenal::metal, 0.05f);
    base.add(kv::Shape::rect({1.3f, 0.3f}, Palette::Arsenal::stand, {0, -0.5f}, 0.08f)).withRim(Palette::Arsenal::metal, 0.03f);

    auto& glow = rt.create("Glow", &group);
    // Smaller z is nearer to the viewer, so the glow lies behind the base, while the head, at
    // -0.05, lies in front of it.
    glow.setLocalPosition({0, 0, 0.05f});
    glow.add<kv::ShapeRenderer>()
        .add(kv::Shape::rect({1.5f, 1.5f}, Palette::Arsenal::beam.withAlpha(0.12f), {}, 0.25f))
        .withRim(Palette::Arsenal::beam.withAlpha(0.9f), 0.04f)
        .withGlow(Palette::Arsenal::beam.withAlpha(0.6f), 0.3f)
        .asLight();
    glow.add<kv::Animator>().addState("Ready", kv::Animator::Effect::Pulse).amount = 0.06f;

    auto& head = rt.create("Superior", &group);
    head.setLocalPosition({0, 0, -0.05f});
    auto& turret = head.add<kv::ShapeRenderer>();
    turret.add(kv::Shape::rect({0.26f, 0.8f}, Palette::Arsenal::barrel, {0, 0.35f}, 0.05f)).withRim(Palette::Arsenal::silver, 0.025f);
    turret.add(kv::Shape::circle(0.36f, Palette::Arsenal::turretHead)).withRim(Palette::Arsenal::beam, 0.04f).withGlow(Palette::Arsenal::beam.withAlpha(0.4f), 0.12f);
    turret.add(kv::Shape::regular(6, 0.16f, Palette::Arsenal::beam)).asLight();
    // An empty point with no art of its own. As a child of the head it swings round when the head
    // turns, while the base and the glow, outside the head, stay put.
    auto& barrel = rt.create("Barrel", &head);
    barrel.setLocalPosition({0, 0.8f, 0});
    group.setActive(false);  // shown for players with the unlock

    // The charge ring and the status hang under the button, so they show and hide with it.
    auto& controls = placeFor(rt, canvas, ArsenalPanel::kCannonPlace, kCannonX);
    auto& press = button(rt, controls, ArsenalPanel::kCannonButton, "HEXA", Palette::locked, {0.5f, 0.5f}, {}, kWeaponButton);
    auto& ringObject = rt.create("ChargeRing", &press.object());
    kv::UiRect::of(ringObject).stretch(-14);
    auto& ring = ringObject.add<kv::Image>();
    ring.look = kv::Image::Look::Ring;
    ring.ringThickness = 10;
    // With a radial fill, fillAmount sweeps the ring round; ArsenalControlsLook sets it from the
    // cannon's charge.
    ring.fillMethod = kv::Image::FillMethod::Radial;
    ring.color = Palette::primary;
    auto& status = label(rt, press.object(), "Status", "", TextSize::small, Palette::textSecondary, {0, -64}, {190, 44});
    // Starts hidden like the turret. The script gets references to both the button and the
    // turret's group.
    press.object().setActive(false);

    // The script sits on an object outside HexaCannonGroup, so switching the turret off does not
    // switch off the script's own object.
    auto& holder = rt.create("HexaCannon");
    auto& cannon = holder.add<HexaCannon>();
    // These are template names, not objects: ArsenalTemplates::registerAll ties them to their
    // builders, and that has to happen before the cannon spawns one.
    cannon.laserParticles = templates::Beam;
    cannon.laserCollider = templates::BeamCollider;
    cannon.crosshair = templates::Crosshair;
    cannon.cannonParticles = templates::Muzzle;
    cannon.barrel = barrel.ref();
    cannon.upperPart = head.ref();
    cannon.squareGlow = glow.ref();
    cannon.hexaCannonGroup = group.ref();
    cannon.hexaCannonButton = press.ref<kv::Button>();
    cannon.canvasSV = aimingOverlay(rt, canvas, "HexaCannonAim", "TOUCH TO FIRE THE HEXACANNON", Palette::Arsenal::beam).ref();
    // Captures a Ref and resolves it at each press instead of keeping a pointer, so a press after
    // the cannon is gone does nothing. The bomb and shield buttons do the same.
    press.addListener([c = cannon.ref<HexaCannon>()] {
        if (HexaCannon* h = c.get()) h->HexaButton();
    });
    // The place is handed out, not the button, so a caller that hides it hides the button with its
    // ring and status as well.
    parts.cannonControls = &controls;

    // Not checked for null: ArsenalPanel::add puts this component on the canvas before it calls
    // any builder. A builder called without that step would write through a null pointer.
    auto* look = canvas.get<ArsenalControlsLook>();
    look->cannon = cannon.ref<HexaCannon>();
    look->cannonButton = press.ref<kv::Button>();
    look->cannonRing = ring.ref<kv::Image>();
    look->cannonStatus = status.ref<kv::Text>();
    return cannon;
}

SatelliteScript& addSatellite(kv::Runtime& rt) {
    auto& sat = rt.create("Satellite");
    sat.setPosition(kSatelliteAt);
    auto& body = sat.add<kv::ShapeRenderer>();
    CombatArt::satellite(body, Palette::panelRim.withAlpha(0.9f), Palette::danger.withAlpha(0.7f));
    // The two tubes are empty points, 0.12 to either side of the satellite's centre line and 0.42
    // above its centre. As children they follow the satellite, and the script gets them as its
    // launchers.
    auto& tube1 = rt.create("Launcher1", &sat);
    tube1.setLocalPosition({-0.12f, 0.42f, 0});
    auto& tube2 = rt.create("Launcher2", &sat);
    tube2.setLocalPosition({0.12f, 0.42f, 0});
    auto& s = sat.add<SatelliteScript>();
    s.missileTemplate = templates::Missile;
    s.launcher1 = tube1.ref();
    s.launcher2 = tube2.ref();
    return s;
}

HexaBombLauncherScript& addLauncher(kv::Runtime& rt, kv::Object& canvas, ArsenalPanel::Parts& parts) {
    auto& stand = rt.create("HexaBombLauncher");
    stand.setPosition(kLauncherAt);
    auto& base = stand.add<kv::ShapeRenderer>();
    base.add(kv::Shape::regular(6, 0.6f, Palette::Arsenal::bombShell)).withRim(Palette::hexa.withAlpha(0.8f), 0.05f);
    base.add(kv::Shape::rect({1.3f, 0.3f}, Palette::Arsenal::stand, {0, -0.5f}, 0.08f)).withRim(Palette::Arsenal::metal, 0.03f);
    // The tube is a separate child of the stand, and only the tube is passed to the script, so it
    // can be turned without moving the base.
    auto& tube = rt.create("Tube", &stand);
    tube.setLocalPosition({0, 0, -0.05f});
    auto& t = tube.add<kv::ShapeRenderer>();
    t.add(kv::Shape::rect({0.36f, 0.75f}, Palette::Arsenal::bombTube, {0, 0.3f}, 0.08f)).withRim(Palette::hexa, 0.03f);
    t.add(kv::Shape::circle(0.3f, Palette::Arsenal::bombShell)).withRim(Palette::hexa, 0.04f);
    t.add(kv::Shape::regular(6, 0.13f, Palette::hexa)).asLight();

    auto& controls = placeFor(rt, canvas, ArsenalPanel::kBombPlace, kBombX);
    auto& press = button(rt, controls, ArsenalPanel::kBombButton, "BOMB", Palette::hexa, {0.5f, 0.5f}, {}, kWeaponButton);
    auto& count = badge(rt, press.object());
    auto& status = label(rt, press.object(), "Status", "", TextSize::small, Palette::textSecondary, {0, -64}, {190, 44});
    parts.bombControls = &controls;

    // As with the cannon, the script has an object of its own, apart from the stand that carries
    // the art.
    auto& holder = rt.create("HXBLauncher");
    auto& l = holder.add<HexaBombLauncherScript>();
    l.hxBomb = templates::HexaBomb;
    l.blastZone = templates::HexaBombTarget;
    l.crosshair = templates::Crosshair;
    l.launcherSound = templates::LaunchSound;
    l.launcher = tube.ref();
    l.launcherButton = press.ref<kv::Button>();
    l.hexabombsAmount = count.ref<kv::Text>();
    l.canvasSV = aimingOverlay(rt, canvas, "HexaBombAim", "TOUCH WHERE THE BLACK HOLE OPENS", Palette::hexa).ref();
    press.addListener([r = l.ref<HexaBombLauncherScript>()] {
        if (HexaBombLauncherScript* h = r.get()) h->Launch();
    });

    auto* look = canvas.get<ArsenalControlsLook>();
    look->launcher = l.ref<HexaBombLauncherScript>();
    look->bombButton = press.ref<kv::Button>();
    look->bombCount = count.ref<kv::Text>();
    look->bombStatus = status.ref<kv::Text>();
    return l;
}

// ------------------------------------------------------------------ shield and pause

RedButtonScript& addRedButton(kv::Runtime& rt, kv::Object& canvas, ArsenalPanel::Parts& parts) {
    // An empty object that marks where the shield belongs. ArsenalAim::behind works out its
    // position from the world's origin, and the script gets it together with the template to
    // spawn.
    auto& anchor = rt.create("ShieldPlace");
    anchor.setPosition(ArsenalAim::behind({0, 0, 0}));

    auto& controls = placeFor(rt, canvas, ArsenalPanel::kShieldPlace, kShieldX);
    auto& press = button(rt, controls, ArsenalPanel::kShieldButton, "SHIELD", Palette::danger, {0.5f, 0.5f}, {},
                         kWeaponButton, kRoundCaption);
    // Half of the 200-unit side, which turns the square button into a full circle. If
    // kWeaponButton changes, this radius has to change with it.
    press.object().get<kv::Button>()->cornerRadius = 100;  // the red button is round
    auto& count = badge(rt, press.object());
    auto& status = label(rt, press.object(), "Status", "", TextSize::small, Palette::textSecondary, {0, -64}, {190, 44});
    parts.shieldControls = &controls;

    auto& holder = rt.create("RedButtonScript");
    auto& r = holder.add<RedButtonScript>();
    r.shield = anchor.ref();
    r.shieldTemplate = templates::Shield;
    r.shieldsText = count.ref<kv::Text>();
    r.redButton = press.ref<kv::Button>();
    press.addListener([ref = r.ref<RedButtonScript>()] {
        if (RedButtonScript* b = ref.get()) b->SpawnShield();
    });

    auto* look = canvas.get<ArsenalControlsLook>();
    look->redButton = r.ref<RedButtonScript>();
    look->shieldButton = press.ref<kv::Button>();
    look->shieldCount = count.ref<kv::Text>();
    look->shieldStatus = status.ref<kv::Text>();
    return r;
}

// Needs the red button's script because pausing, resuming, retrying and leaving for the map are
// all its methods. The settings on the panel are handled separately by WaveMusic, which gets
// references to the two sliders and the toggle.
kv::Object& addPausePanel(kv::Runtime& rt, kv::Object& canvas, RedButtonScript& red) {
    auto& pause = button(rt, canvas, ArsenalPanel::kPauseButton, "II", Palette::primary, {1, 1}, {-95, -95}, {140, 140});

    auto& root = kit::modal(rt, ArsenalPanel::kPausePanel, canvas, {900, 1000}, "",
                            {Palette::Ui::pauseDim, 30});  // while paused, no touch reaches the level
    auto& box = kit::panelOf(root);
    label(rt, box, "Title", "PAUSED", TextSize::title, Palette::text, {0, 390}, {800, 130});

    // Makes only the caption on the left. The control beside it is placed separately with the same
    // height, such as 220 for Music, so both numbers must change to move a row.
    auto row = [&](const std::string& caption, float y) {
        auto& l = label(rt, box, caption + "Label", caption, TextSize::body, Palette::textSecondary, {-250, y}, {300, 70});
        l.align = kv::Text::Align::Left;
        l.bold = false;
    };
    row("Music", 220);
    auto& music = kit::node(rt, "MusicSlider", box, {0.5f, 0.5f}, {420, 64}, {160, 220}).add<kv::Slider>();
    row("Effects", 100);
    auto& fx = kit::node(rt, "EffectsSlider", box, {0.5f, 0.5f}, {420, 64}, {160, 100}).add<kv::Slider>();
    row("Vibration", -20);
    // Centred at 295 and 150 wide, the toggle ends at 370, the same right edge as the sliders,
    // which are centred at 160 and 420 wide.
    auto& vibration = kit::node(rt, "VibrationToggle", box, {0.5f, 0.5f}, {150, 80}, {295, -20}).add<kv::Toggle>();
    // The settings panel reads the store when it is first shown.
    root.add<WaveMusic>(music.ref<kv::Slider>(), fx.ref<kv::Slider>(), vibration.ref<kv::Toggle>());

    auto& resume = button(rt, box, ArsenalPanel::kResumeButton, "RESUME", Palette::success, {0.5f, 0.5f}, {0, -200},
                          {600, 150});
    resume.pulse = true;
    auto& retry = button(rt, box, ArsenalPanel::kRetryButton, "RETRY", Palette::primary, {0.5f, 0.5f}, {-160, -380},
                         {290, 150});
    auto& menu = button(rt, box, ArsenalPanel::kMenuButton, "MAP", Palette::primary, {0.5f, 0.5f}, {160, -380},
                        {290, 150});

    // Pause and resume each get two actions, the script's call and then showing or hiding the
    // panel. Map and retry get only the script's call, so nothing here closes the panel for them.
    kit::bind(pause, red, &RedButtonScript::CallPause);
    kit::shows(pause, root);
    kit::bind(resume, red, &RedButtonScript::UnCallPause);
    kit::shows(resume, root, false);
    kit::bind(menu, red, &RedButtonScript::CallMenu);
    kit::bind(retry, red, &RedButtonScript::CallRetry);
    // The panel is hidden once it is fully built; from then on the pause button brings it up.
    root.setActive(false);
    return root;
}

}  // namespace

ArsenalPanel::Parts ArsenalPanel::add(kv::Runtime& rt, kv::Object& canvas) {
    Parts parts;
    canvas.add<ArsenalControlsLook>();
    // The builders report in two ways: the returned reference gives the script, while the `parts`
    // argument receives the place of the controls.
    parts.cannon = &addCannon(rt, canvas, parts);
    parts.satellite = &addSatellite(rt);
    parts.launcher = &addLauncher(rt, canvas, parts);
    parts.redButton = &addRedButton(rt, canvas, parts);
    // Dereferences parts.redButton, so it has to stay after the line that sets it.
    parts.pausePanel = &addPausePanel(rt, canvas, *parts.redButton);
    // The result holds plain pointers to things the runtime created, so a caller must not use them
    // after those objects are destroyed.
    return parts;
}
