/*
 * Builds texts and buttons as nodes under a parent and attaches simple press listeners. The text
 * and button builders place a node first, then add the text component through label;
 * captionedButton starts from button and adds two texts to it. Listeners are attached separately,
 * to a button that already exists.
 */
#include "scenes/kit/Widgets.h"
#include "audio/SoundEffectPlayer.h"
#include "platform/core/Runtime.h"
#include "scenes/kit/Layout.h"

namespace kit {

kv::Text& label(kv::Object& o, const std::string& s, float size, kv::Color colour, bool bold, kv::Text::Align align) {
    auto& t = o.add<kv::Text>();
    t.text = s;
    t.size = size;
    t.color = colour;
    t.bold = bold;
    t.align = align;
    return t;
}

kv::Text& text(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size, kv::Vec2 at,
               const std::string& s, float px, kv::Color colour, bool bold, kv::Text::Align align) {
    return label(node(rt, name, parent, anchor, size, at), s, px, colour, bold, align);
}

kv::Button& button(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                   kv::Color role, kv::Vec2 anchor, kv::Vec2 at, kv::Vec2 size, float captionSize, float captionInset) {
    auto& o = node(rt, name, parent, anchor, size, at);
    auto& b = o.add<kv::Button>();
    b.roleColor = role;
    label(fill(rt, "Label", o, captionInset), caption, captionSize, Palette::text, true);
    return b;
}

kv::Button& captionedButton(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                            const std::string& small, kv::Color role, kv::Vec2 anchor, kv::Vec2 at, kv::Vec2 size,
                            const TwoLines& look) {
    auto& b = button(rt, name, parent, "", role, anchor, at, size);
    kv::Object& o = b.object();
    // Both texts take their width from the button: 560 wide with the default margin of 30 gives
    // 530.
    text(rt, "Caption", o, {0.5f, 0.5f}, {size.x - look.margin, 70}, {0, 20}, caption, look.captionSize, Palette::text,
         true);
    text(rt, "Price", o, {0.5f, 0.5f}, {size.x - look.margin, 50}, {0, -34}, small, TextSize::small, look.smallColour);
    return b;
}

void clicks(kv::Button& b) {
    // The sound player is looked up at each press, not when wired, so a press with no live player
    // is silent.
    b.addListener([&b] {
        if (SoundEffectPlayer* fx = SoundEffectPlayer::live(b.runtime()).get()) fx->PlaySoundFX("buttonFX");
    });
}

void shows(kv::Button& b, kv::Object& target, bool on) {
    // Captures a ref, not the object itself, so a press after the target is gone does nothing.
    b.addListener([t = target.ref(), on] {
        if (kv::Object* o = t.get()) o->setActive(on);
    });
}

}  // namespace kit
