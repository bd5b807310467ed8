/*
 * Builds the main menu and the template of the asteroid that can be tapped in its sky. The
 * asteroid is tied to the scene by name: registerTemplates stores its build function under the
 * name that assemble gives to the spawner, so the template has to be registered before the spawner
 * makes one. In assemble the MenuScript comes first, since the title, buttons, debug panel and
 * fade are then bound to it or handed to it as references. The credits panel is opened and closed
 * by its buttons directly, and the debug panel is built only when developer tools are offered.
 */
#include "scenes/MainMenuScene.h"
#include <string>
#include "content/Palette.h"
#include "content/TemplateNames.h"
#include "enemies/AsteroidKind.h"
#include "enemies/MenuAsteroid.h"
#include "enemies/MenuAsteroidSpawner.h"
#include "meta/MenuScript.h"
#include "meta/IntroBackButton.h"
#include "online/ReminderScheduler.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppExit.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRect.h"
#include "scenes/CombatArt.h"
#include "scenes/CombatTemplates.h"
#include "scenes/OutsidePanels.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"

using kv::Vec2;

namespace {

constexpr kv::Color kMenuNebula = Palette::Earth::nebula;
// The menu asteroid takes three taps, so it wears the three-tap kind's colour, and leaves its pixels.
constexpr AsteroidColour kAsteroidKind = AsteroidColour::Orange;
constexpr std::uint32_t kAsteroidSeed = 0x3E7A;
constexpr float kAsteroidZ = 1;  // in front of the sky; the menu itself is drawn over the world
// Height given to one row of the debug list; the row itself is drawn 10 shorter, which leaves the
// gap between rows.
constexpr float kDebugRow = 150;

const char* const kCredits =
    "Design, code, pictures, music and sound: the Korvalis team.\n\n"
    "Every picture is drawn by the game from shapes, and every sound and song is made by the game as it starts.\n\n"
    "Built with SDL2, SDL2_ttf, Box2D, SQLite, libsodium, nlohmann-json and the DejaVu fonts.\n\n"
    "Thank you for defending the worlds.";

// One adjust handler of the debug panel: the field it changes, the amount
// on each of its two buttons.
struct DebugAdjust {
    // Has to match a name in MenuScript::kDebugFields exactly, or the field gets no buttons.
    std::string_view field;
    // First part of the button's object name; the amount is appended, as in "PlayerLevelButoon-1"
    // and "PlayerLevelButoon+1".
    const char* handler;
    void (MenuScript::*apply)(int);
    // Passed to the handler as they are: steps for the Adjust methods, the values 0 and 1
    // themselves for the two Set methods.
    int down, up;
};
// The order here has no effect on the panel, whose rows follow MenuScript::kDebugFields; this
// table is searched by field name.
const DebugAdjust kAdjusts[] = {
    {"level", "PlayerLevelButoon", &MenuScript::AdjustLevel, -1, 1},
    {"escudos", "PlayerEscudosButoon", &MenuScript::AdjustShields, -10, 10},
    {"platino", "PlayerPlatinoButoon", &MenuScript::AdjustPlatinum, -10000, 10000},
    {"satelite", "PlayerSateliteButoon", &MenuScript::AdjustSatellite, -1, 1},
    {"countAd", "PlayerCountAdButoon", &MenuScript::AdjustAdCount, -1, 1},
    {"shieldLvl", "PlayerShieldLVLButoon", &MenuScript::AdjustShieldLevel, -1, 1},
    {"hexa", "PlayerHexaButoon", &MenuScript::AdjustHexaCores, -10, 10},
    {"coins", "PlayerCoinsButoon", &MenuScript::AdjustCoins, -1, 1},
    {"asteroidesDestruidos", "PlayerAstDestButoon", &MenuScript::AdjustAsteroidsDestroyed, -100, 100},
    {"escudosUsados", "PlayerEscudosUsadosButoon", &MenuScript::AdjustShieldsUsed, -10, 10},
    {"reparacionesRealizadas", "PlayerReparacionesButoon", &MenuScript::AdjustRepairs, -10, 10},
    {"hexaCannonDisparado", "PlayerHCDisparadoButoon", &MenuScript::AdjustCannonShots, -10, 10},
    {"primeraVez", "PlayerPrimeraVezButoon", &MenuScript::SetFirstRun, 0, 1},
    {"vibracion", "PlayerVibracionButoon", &MenuScript::SetVibration, 0, 1},
    {"hexaCannonLvl", "PlayerHCLVLButoon", &MenuScript::AdjustCannonLevel, -1, 1},
    {"skin0", "PlayerSkin0Butoon", &MenuScript::AdjustSkin0, -1, 1},
    {"skin1", "PlayerSkin1Butoon", &MenuScript::AdjustSkin1, -1, 1},
    {"skin2", "PlayerSkin2Butoon", &MenuScript::AdjustSkin2, -1, 1},
    {"skin3", "PlayerSkin3Butoon", &MenuScript::AdjustSkin3, -1, 1},
    {"skin4", "PlayerSkin4Butoon", &MenuScript::AdjustSkin4, -1, 1},
    {"skin5", "PlayerSkin5Butoon", &MenuScript::AdjustSkin5, -1, 1},
    {"skin6", "PlayerSkin6Butoon", &MenuScript::AdjustSkin6, -1, 1},
    {"skin7", "PlayerSkin7Butoon", &MenuScript::AdjustSkin7, -1, 1},
    {"skin8", "PlayerSkin8Butoon", &MenuScript::AdjustSkin8, -1, 1},
    {"skin9", "PlayerSkin9Butoon", &MenuScript::AdjustSkin9, -1, 1},
    {"factorys", "PlayerFactorysButoon", &MenuScript::AdjustFactories, -1, 1},
    {"hexabombs", "PlayerHexaBombsButoon", &MenuScript::AdjustHexaBombs, -10, 10},
    {"hexabombsUsadas", "PlayerHexaBombsUsadasButoon", &MenuScript::AdjustHexaBombsUsed, -10, 10},
    {"misiles", "PlayerMisilesCantidad", &MenuScript::AdjustMissiles, -2, 2},
};

// Returns null for a field without an entry, which debugRow shows as a value with no buttons. The
// pointer leads into the static table, so it stays valid.
const DebugAdjust* adjustOf(std::string_view field) {
    for (const auto& a : kAdjusts)
        if (a.field == field) return &a;
    return nullptr;
}

// Marks a step with its sign and leaves a set value bare: 10 becomes "+10" and -10 stays "-10",
// but a setter's 1 is just "1". The result serves as both caption and part of the object name.
std::string signedAmount(int n, bool setter) { return setter || n < 0 ? std::to_string(n) : "+" + std::to_string(n); }

// Adds one line of the debug list: the field's name, its value and, if the field has an entry in
// kAdjusts, two buttons to change it.
void debugRow(kv::Runtime& rt, kv::Object& list, int row, std::string_view field, MenuScript& menu) {
    // Rows are placed by their centres, measured down from the top of the list: row 0 at -75, row
    // 1 at -225.
    auto& line = kit::node(rt, std::string(field) + "Row", list, {0.5f, 1}, {900, kDebugRow - 10},
                           {0, -(static_cast<float>(row) + 0.5f) * kDebugRow});
    auto& back = line.add<kv::Image>();
    back.color = (row % 2 ? Palette::Ui::navy : Palette::Ui::rowStripe).withAlpha(0.6f);
    back.cornerRadius = 18;
    kit::label(kit::node(rt, "Name", line, {0, 0.5f}, {300, 60}, {24, 0}, {0, 0.5f}), std::string(field), 30,
               Palette::textSecondary, false, kv::Text::Align::Left);
    auto& value = kit::node(rt, "Value", line, {0, 0.5f}, {170, 60}, {320, 0}, {0, 0.5f});
    kit::label(value, "0", TextSize::body, Palette::text, true, kv::Text::Align::Right);
    // Done before the early return below, so fields without buttons are listed too and debugTexts
    // keeps the same order and length as kDebugFields.
    menu.debugTexts.push_back(value.ref());
    const DebugAdjust* a = adjustOf(field);
    if (!a) return;
    // These two fields take a value instead of a step, so their buttons read 0 and 1. Both come
    // out in the success colour, as neither amount is negative.
    const bool setter = a->field == "primeraVez" || a->field == "vibracion";
    // Counts the two buttons to place them: the down amount at -290 from the right edge, the up
    // amount at -100.
    int k = 0;
    for (int amount : {a->down, a->up}) {
        auto& b = kit::button(rt, std::string(a->handler) + signedAmount(amount, setter), line,
                              signedAmount(amount, setter), amount < 0 ? Palette::danger : Palette::success, {1, 0.5f},
                              {k == 0 ? -290.f : -100.f, 0}, {170, 130}, TextSize::small);
        // The listener keeps a reference it can test instead of a plain pointer, so a press does
        // nothing once the script is gone. The method and the amount are copied, as the loop
        // variables end with this call.
        b.addListener([m = menu.ref<MenuScript>(), apply = a->apply, amount] {
            if (MenuScript* s = m.get()) {
                (s->*apply)(amount);
                // The handler changes one field; the refresh then brings the shown values up to
                // date.
                s->RefreshDebug();
            }
        });
        ++k;
    }
}

// Builds the developer's panel with its scrolling list and returns it hidden. Adding the rows also
// fills menu.debugTexts, so it must run once per menu.
kv::Object& debugPanel(kv::Runtime& rt, kv::Object& canvas, MenuScript& menu) {
    auto& layer = kit::modal(rt, "DebugPanel", canvas, {1000, 1760}, "DEBUG");
    auto& box = kit::panelOf(layer);
    auto& strip = kit::node(rt, "DebugList", box, {0.5f, 0.5f}, {940, 1280}, {0, 30});
    auto& scroll = strip.add<kv::ScrollStrip>();
    scroll.horizontal = false;
    auto& content = rt.create("Rows", &strip);
    // The content must be as tall as all its rows together for the strip to scroll through them:
    // ten fields would need 1500, more than the 1280 of the strip.
    kv::UiRect::of(content).size.y = kDebugRow * static_cast<float>(MenuScript::kDebugFields.size());
    scroll.setContent(content);
    int row = 0;
    for (std::string_view f : MenuScript::kDebugFields) debugRow(rt, content, row++, f, menu);

    auto& gotIt = kit::button(rt, "GotItDebugButton", box, "GOT IT", Palette::primary, {0.5f, 0}, {180, 110}, {420, 140});
    kit::bind(gotIt, menu, &MenuScript::GotItDebugButton);
    // The intro button needs a component to call, so this object is made to hold one before the
    // button is bound to it.
    auto& prueba = rt.create("Prueba", &box).add<IntroBackButton>();
    auto& intro = kit::button(rt, "BackButtonPrueba", box, "INTRO", Palette::textSecondary, {0.5f, 0}, {-250, 110},
                              {300, 140}, TextSize::body);
    kit::bind(intro, prueba, &IntroBackButton::BackToIntro);
    layer.setActive(false);
    return layer;
}

// Fills in a new asteroid from the template. The pixels it leaves and its own colour are both
// looked up with kAsteroidKind, so changing that one constant keeps them matched.
void buildMenuAsteroid(kv::Object& root) {
    auto& rock = root.add<MenuAsteroid>();
    rock.rotationSpeed = MainMenuScene::kAsteroidSpin;
    rock.pixelRemains = CombatTemplates::remainsOf(0, kAsteroidKind);
    rock.tapSpark = templates::TapSpark;
    kv::ColliderDef hull;
    hull.name = templates::MenuAsteroid;
    // The collider and the drawn rock use the same radius, so the shape that can be hit agrees
    // with the one on screen.
    hull.radius = MainMenuScene::kAsteroidRadius;
    root.addCollider(hull);
    CombatArt::rock(root.add<kv::ShapeRenderer>(), CombatTemplates::colourOf(0, kAsteroidKind),
                    MainMenuScene::kAsteroidRadius, kAsteroidSeed);
}

}  // namespace

// Stores the build function under the template's name; no asteroid is made here.
void MainMenuScene::registerTemplates(kv::Runtime& rt) { rt.registerTemplate(templates::MenuAsteroid, buildMenuAsteroid); }

void MainMenuScene::assemble(kv::Runtime& rt) {
    kit::screen(rt, kMenuNebula, 44);

    auto& menu = rt.create("MenuScript").add<MenuScript>();
    // The reminders come back a day and three days after each visit.
    rt.create("AndroidNotif").add<ReminderScheduler>();
    // Holds the spawner and not the rock itself; the spawner is given the template by name.
    auto& spot = rt.create(kAsteroidSpot);
    spot.setPosition({kAsteroidAt, kAsteroidZ});
    spot.add<MenuAsteroidSpawner>().asteroidTemplate = templates::MenuAsteroid;
    auto& canvas = kit::canvas(rt, "MenuCanvas");

    // The centre lies 260 below the bottom edge of the screen, so of the 1500 high picture only
    // the top 490 rises into view, as a horizon.
    auto& planet = kit::node(rt, "MenuPlanet", canvas, {0.5f, 0}, {1500, 1500}, {160, -260});
    StoryArt::menuPlanet(planet.add<kv::UiPicture>());

    auto& glow = kit::node(rt, "TitleBackground", canvas, {0.5f, 1}, {1000, 260}, {0, -600});
    StoryArt::titleGlow(glow.add<kv::UiPicture>());
    auto& emblem = kit::node(rt, "LogoEmblem", canvas, {0.5f, 1}, {300, 300}, {0, -300});
    StoryArt::titleEmblem(emblem.add<kv::UiPicture>());
    auto& title = kit::text(rt, "LogoTitle", canvas, {0.5f, 1}, {1000, 170}, {0, -590}, "KORVALIS", 132, Palette::white, true);
    kit::text(rt, "Tagline", canvas, {0.5f, 1}, {1000, 60}, {0, -770}, "DEFEND THE SIX WORLDS", TextSize::small,
              Palette::textSecondary, true);
    // The first logo part is the drawn emblem and the second is the title text; the script gets
    // plain object references to both, and to the glow behind the title.
    menu.logoImage1 = emblem.ref();
    menu.logoImage2 = title.object().ref();
    menu.titleBackground = glow.ref();

    auto& start = kit::button(rt, "StartButton", canvas, "START", Palette::primary, {0.5f, 0.5f}, {0, -40}, {660, 170});
    start.pulse = true;
    kit::bind(start, menu, &MenuScript::StartButton);
    auto& credits = kit::button(rt, "CreditsButton", canvas, "CREDITS", Palette::panelRim, {0.5f, 0.5f}, {0, -240});
    // The button is left out altogether where the platform does not offer an exit, and nothing
    // else moves up, as it is the lowest of the three.
    if (kv::AppExit::offered()) {
        auto& exit = kit::button(rt, "ExitButton", canvas, "EXIT", Palette::danger, {0.5f, 0.5f}, {0, -420});
        kit::bind(exit, menu, &MenuScript::ExitButton);
    }
    // Without developer tools neither the button nor the panel is created, and menu.debugPanel
    // keeps its initial value.
    if (MenuScript::developerToolsOffered(rt)) {
        auto& debug = kit::button(rt, "DebugButton", canvas, "DEV", Palette::textSecondary, {0, 0}, {130, 110},
                                  {200, 140}, TextSize::small);
        kit::bind(debug, menu, &MenuScript::DebugButton);
        menu.debugPanel = debugPanel(rt, canvas, menu).ref();
    }

    // The credits panel is the layout's own: its button only adds the sound.
    auto& creditsPanel = kit::modal(rt, "CreditsPanel", canvas, {920, 1420}, "CREDITS");
    auto& creditsBox = kit::panelOf(creditsPanel);
    kit::text(rt, "Body", creditsBox, {0.5f, 0.5f}, {800, 860}, {0, 20}, kCredits, 40, Palette::text).lineSpacing = 1.2f;
    auto& close = kit::button(rt, "CloseCreditsButton", creditsBox, "CLOSE", Palette::primary, {0.5f, 0}, {0, 140});
    // Both buttons share the script's handler and differ in the flag alone: CREDITS shows the
    // panel, CLOSE hides it. The pairs hold pointers, so the loop works on the buttons themselves
    // and not on copies.
    for (auto [button, on] : {std::pair{&credits, true}, std::pair{&close, false}}) {
        kit::bind(*button, menu, &MenuScript::CreditsButton);
        kit::shows(*button, creditsPanel, on);
    }
    // Hidden once its content is in place, so the menu opens without it.
    creditsPanel.setActive(false);


    // Start fades the screen to black before the hub comes in.
    auto& fade = kit::fill(rt, "FadeToBlack", canvas);
    fade.add<kv::Image>().color = Palette::black;
    auto& anim = fade.add<kv::Animator>();
    // The Clear state hides the black cover, so the menu can be seen until the flag is set.
    anim.addState("Clear", kv::Animator::Effect::Hide);
    // The length comes from the script's own constant, so the picture and MenuScript share one
    // number for the fade.
    anim.addState("Black", kv::Animator::Effect::FadeIn, static_cast<float>(MenuScript::kFadeSeconds));
    // One flag drives both ways: setting "FadeToBlack" to true starts the fade, and setting it
    // back to false hides the cover again. The name must match the one used to set it.
    anim.addTransition("Clear", "Black", "FadeToBlack", true);
    anim.addTransition("Black", "Clear", "FadeToBlack", false);
    menu.fadeAnimator = anim.ref<kv::Animator>();

    OutsidePanels::addVersionCheck(rt);
    OutsidePanels::addConnectionWatch(rt);
}
