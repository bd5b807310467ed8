#include "scenes/ResultScenes.h"
#include <string>
#include "audio/FXManager0.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "scenes/PlainResultScreen.h"
#include "scenes/PlainText.h"
#include "scenes/PlainTextView.h"
#include "scenes/Starfield.h"

namespace {

constexpr float kSkyZ = 50, kStarsZ = 40;

kv::Object& uiNode(kv::Runtime& rt, const char* name, kv::Object& parent, kv::Vec2 size, kv::Vec2 at) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor({0.5f, 0.5f}).withSize(size).at(at);
    return o;
}

kv::Text& text(kv::Object& o, float size, kv::Color colour) {
    auto& t = o.add<kv::Text>();
    t.size = size;
    t.color = colour;
    t.bold = true;
    return t;
}

void addSky(kv::Runtime& rt) {
    auto& sky = rt.create("Sky");
    sky.setPosition({0, 0, kSkyZ});
    sky.add<kv::ShapeRenderer>().add(
        kv::Shape::verticalGradient({10.5f, 17.5f}, kv::Palette::spaceTop, kv::Palette::spaceBottom));
    auto& stars = rt.create("Stars");
    stars.setPosition({0, 0, kStarsZ});
    stars.add<Starfield>();
}

void assemble(kv::Runtime& rt, const std::string& title, bool won) {
    addSky(rt);
    auto& canvas = rt.create("Canvas");
    canvas.add<kv::UiCanvas>();
    auto& root = rt.create("ResultScreen", &canvas);
    kv::UiRect::of(root).stretch();
    auto& screen = root.add<PlainResultScreen>();
    screen.title = title;
    auto line = [&](const char* name, kv::Vec2 at, float size, kv::Color colour) {
        auto& o = uiNode(rt, name, root, {1000, 140}, at);
        text(o, size, colour);
        o.add<PlainTextView>();
        return o.add<PlainText>().ref<PlainText>();
    };
    screen.titleText = line("TextoTitulo", {0, 380}, kv::TextSize::title, won ? kv::Palette::success : kv::Palette::danger);
    screen.platinumText = line("TextoPL", {0, 120}, 80, kv::Palette::platinum);
    screen.hexaText = line("TextoHX", {0, -10}, 80, kv::Palette::hexa);
    // A failed level shows no payment.
    if (!won)
        for (auto& ref : {screen.platinumText, screen.hexaText})
            if (PlainText* t = ref.get()) t->object().setActive(false);

    auto& back = uiNode(rt, "BotonContinuar", root, {560, 170}, {0, -420});
    auto& button = back.add<kv::Button>();
    button.pulse = true;
    text(uiNode(rt, "Texto", back, {560, 100}, {0, 0}), kv::TextSize::button, kv::Palette::text).text =
        won ? "CONTINUE" : "TRY AGAIN";
    button.addListener([&rt] {
        if (FXManager0* fx = FXManager0::instanceFX.get()) fx->PlaySoundFX("buttonFX");
        rt.loadScene(ResultScenes::kReturnScene);
    });
}
}  // namespace

void ResultScenes::registerAll(kv::Runtime& rt) {
    rt.registerScene(kLevelWon, "Level won", [](kv::Runtime& r) { assemble(r, "LEVEL COMPLETE", true); });
    rt.registerScene(kLevelFailed, "Level failed", [](kv::Runtime& r) { assemble(r, "LEVEL FAILED", false); });
}
