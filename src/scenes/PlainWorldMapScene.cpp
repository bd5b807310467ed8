/*
 * Puts together a stand-alone world map screen in code: a sky with a planet in world space, and
 * over it a canvas with a title, a message and one button. The button plays its sound and then
 * loads the level scene. Registration hands the runtime the assembling function, which builds the
 * objects afresh for the scene.
 */
#include "scenes/PlainWorldMapScene.h"
#include "audio/FXManager0.h"
#include "audio/SoundPlayers.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace {

// Pushes the sky far back along z, behind whatever stands nearer to zero.
constexpr float kSkyZ = 50;

// Adds a bold text as a child of the parent, placed from the parent's centre. The box is the area
// the text is laid out in, so a longer or larger line may need a bigger one than the default.
kv::Text& line(kv::Runtime& rt, kv::Object& parent, const char* name, const char* s, float size, kv::Color c,
               kv::Vec2 at, kv::Vec2 box = {1000, 140}) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor({0.5f, 0.5f}).withSize(box).at(at);
    auto& t = o.add<kv::Text>();
    t.text = s;
    t.size = size;
    t.color = c;
    t.bold = true;
    return t;
}

void assemble(kv::Runtime& rt) {
    SoundPlayers::AddToScene(rt);
    auto& sky = rt.create("Sky");
    sky.setPosition({0, 0, kSkyZ});
    auto& art = sky.add<kv::ShapeRenderer>();
    art.add(kv::Shape::verticalGradient({10.5f, 17.5f}, kv::Palette::spaceTop, kv::Palette::spaceBottom));
    const kv::Color earth = kv::rgbHex(0x1E6FD9);
    // Added after the gradient, in the same renderer, so that the planet lies on the sky and not
    // under it.
    art.add(kv::Shape::circle(1.1f, earth, {0, 1.2f})).withGlow(kv::rgbHex(0x7FD4FF, 0.5f), 0.4f);

    auto& canvas = rt.create("Canvas");
    canvas.add<kv::UiCanvas>();
    line(rt, canvas, "Titulo", "WORLD MAP", kv::TextSize::title, kv::Palette::text, {0, 640});
    line(rt, canvas, "Aviso", "The map of the six worlds is on its way.", kv::TextSize::body, kv::Palette::textSecondary,
         {0, -250}, {960, 120});

    auto& play = rt.create(PlainWorldMapScene::kPlayButton, &canvas);
    kv::UiRect::of(play).anchor({0.5f, 0.5f}).withSize({620, 170}).at({0, -520});
    auto& button = play.add<kv::Button>();
    button.pulse = true;
    // The caption is a child of the button's object, so it moves and scales along with the button.
    line(rt, play, "Texto", "PLAY EARTH", kv::TextSize::button, kv::Palette::text, {0, 0}, {600, 100});
    // The listener keeps a reference to the runtime, which must outlive the button. Without a
    // sound manager the click stays silent, but the scene still loads.
    button.addListener([&rt] {
        if (FXManager0* fx = FXManager0::instanceFX.get()) fx->PlaySoundFX("buttonFX");
        rt.loadScene(PlainWorldMapScene::kPlayScene);
    });
}

}  // namespace

void PlainWorldMapScene::registerScene(kv::Runtime& rt) { rt.registerScene(kBuild, "World map", assemble); }
