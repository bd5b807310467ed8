/*
 * Lays out the options screen and connects it to OptionsScript. The order matters: the sliders and
 * the toggle are made first because the script is built with references to them, and the save and
 * back buttons are bound last because they call its handlers.
 */
#include "scenes/OptionsScene.h"
#include <cmath>
#include <string>
#include "content/Palette.h"
#include "meta/OptionsScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"

using kv::Vec2;

namespace {

constexpr kv::Color kOptionsNebula = Palette::Gliese::nebula;

// Pinned to the box's top left corner by the middle of its left edge, so `y` is the row's centre
// line and grows more negative down the panel.
void rowLabel(kv::Runtime& rt, kv::Object& box, const std::string& caption, float y) {
    kit::label(kit::node(rt, caption + "Label", box, {0, 1}, {400, 80}, {70, y}, {0, 0.5f}), caption, TextSize::body,
               Palette::textSecondary, true, kv::Text::Align::Left);
}

// Slider and percentage sit 100 below the caption: Music at -110 has its slider at -210. The
// slider is returned so that the script can refer to it.
kv::Slider& volume(kv::Runtime& rt, kv::Object& box, const std::string& name, const std::string& caption, float y) {
    rowLabel(rt, box, caption, y);
    auto& s = kit::node(rt, name, box, {0, 1}, {620, 90}, {70, y - 100}, {0, 0.5f}).add<kv::Slider>();
    auto& pct = kit::text(rt, name + "Value", box, {1, 1}, {180, 80}, {-70, y - 100}, "", TextSize::body, Palette::text,
                          true, kv::Text::Align::Right);
    // With the pivot on its right edge, the text ends 70 in from the box's right side.
    pct.object().get<kv::UiRect>()->withPivot({1, 0.5f});
    // Worked out from the slider itself, so no second copy of the value is kept; it reads 0% if
    // the slider is gone. Rounding matters, since a value just under 0.29 would otherwise be cut
    // to 28%.
    pct.object().add<LiveText>([r = s.ref<kv::Slider>()] {
        const kv::Slider* sl = r.get();
        return std::to_string(sl ? static_cast<int>(std::lround(sl->value() * 100)) : 0) + "%";
    });
    return s;
}

}  // namespace

void OptionsScene::assemble(kv::Runtime& rt) {
    kit::screen(rt, kOptionsNebula, 3);

    auto& canvas = kit::canvas(rt, "OptionsCanvas");
    kit::text(rt, "Title", canvas, {0.5f, 1}, {1000, 130}, {0, -250}, "OPTIONS", TextSize::title, Palette::text, true);

    auto& group = kit::node(rt, "nullGroupOptions", canvas, {0.5f, 0.5f}, {960, 860}, {0, 120});
    kit::panel(group);
    auto& music = volume(rt, group, "musicSlider", "Music", -110);
    auto& fx = volume(rt, group, "fxSlider", "Effects", -350);
    rowLabel(rt, group, "Vibration", -640);
    auto& vibration =
        kit::node(rt, "vibrationToggle", group, {1, 1}, {170, 90}, {-70, -640}, {1, 0.5f}).add<kv::Toggle>();
    group.setLocalScale({0, 1, 1});  // unfolds once the screen is up

    auto& options = rt.create("OptionsScript").add<OptionsScript>(music.ref<kv::Slider>(), fx.ref<kv::Slider>(),
                                                                   vibration.ref<kv::Toggle>());
    options.nullGroupOptions = group.ref();

    auto& save = kit::button(rt, "botonSave", canvas, "SAVE", Palette::success, {0.5f, 0.5f}, {0, -520}, {620, 170});
    // Folded to zero width like the group, so it stays unseen until its x scale is raised.
    save.object().setLocalScale({0, 1, 1});
    kit::bind(save, options, &OptionsScript::SaveButton);
    options.saveButton = save.object().ref();
    // Keeps its full width, so the way back does not wait for the panel to unfold.
    auto& back = kit::button(rt, "BackButton", canvas, "BACK", Palette::textSecondary, {0, 1}, {170, -110}, {260, 140},
                             TextSize::body);
    kit::bind(back, options, &OptionsScript::BackButton);
}
