/*
 * Assembles a framed box, a TextField and its text children, then hands the field refs to the
 * parts it drives.
 */
#include "scenes/kit/EntryField.h"
#include "content/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/TextField.h"
#include "scenes/kit/Widgets.h"

namespace kit {

kv::Object& entryField(kv::Runtime& rt, const std::string& name, kv::Object& parent, float y, const std::string& hint,
                       bool secret, kv::Vec2 size) {
    auto& o = node(rt, name, parent, {0.5f, 0.5f}, size, {0, y});
    auto& img = framed(o, Palette::Ui::fieldFill, Palette::panelRim, 24, 3);
    auto& f = o.add<TextField>();
    auto line = [&](const char* part, const std::string& text, kv::Color c) {
        // The parts all fill the same box with the same inset, so they lie on top of one another;
        // TextField::update decides what is seen.
        return label(fill(rt, part, o, 24), text, TextSize::body, c, false, kv::Text::Align::Left).ref<kv::Text>();
    };
    f.value = line("Value", "", Palette::text);
    f.placeholder = line("Placeholder", hint, Palette::textSecondary);
    // Without a secret the mask ref stays empty, and TextField::update then leaves the value
    // visible.
    if (secret) f.mask = line("Mask", "", Palette::text);
    f.frame = img.ref<kv::Image>();
    // A tap on the field gives it the keyboard.
    auto& tap = o.add<kv::Button>();
    tap.drawBackground = false;
    // The listener holds a ref, so a tap after the field has gone does nothing.
    tap.addListener([fr = f.ref<TextField>()] {
        if (TextField* t = fr.get()) t->focus();
    });
    return o;
}

}  // namespace kit
