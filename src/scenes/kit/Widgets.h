#pragma once
// Texts and buttons in the game's look, and how a button reaches the screen
// component that handles it.
#include <string>
#include "content/Palette.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Layout.h"

namespace kit {

// The inset of a button's caption from its edges.
inline constexpr float kCaptionInset = 10;

kv::Text& label(kv::Object& o, const std::string& text, float size = TextSize::body, kv::Color colour = Palette::text,
                bool bold = false, kv::Text::Align align = kv::Text::Align::Center);
// A node carrying a text.
kv::Text& text(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size, kv::Vec2 at,
               const std::string& text, float px = TextSize::body, kv::Color colour = Palette::text, bool bold = false,
               kv::Text::Align align = kv::Text::Align::Center);
// A button in a role colour with its caption ("Label") in bold.
kv::Button& button(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                   kv::Color role, kv::Vec2 anchor, kv::Vec2 at, kv::Vec2 size = {560, 150},
                   float captionSize = TextSize::button, float captionInset = kCaptionInset);

// A button with a caption ("Caption") over a line of small print ("Price").
struct TwoLines {
    float captionSize = TextSize::button * 0.85f;
    float margin = 30;  // the texts are this much narrower than the button
    kv::Color smallColour = Palette::textSecondary;
};
kv::Button& captionedButton(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                            const std::string& small, kv::Color role, kv::Vec2 anchor, kv::Vec2 at, kv::Vec2 size,
                            const TwoLines& look = {});

// A button press calls a handler of a screen component, while it exists.
template <class Screen, class... Args>
void bind(kv::Button& button, Screen& screen, void (Screen::*handler)(Args...), Args... args) {
    button.addListener([s = screen.template ref<Screen>(), handler, args...] {
        if (Screen* target = s.get()) (target->*handler)(args...);
    });
}

// The button sound, for buttons the layout wires itself (opening a panel).
void clicks(kv::Button& b);
// A press shows (or hides) an object of the layout, while it exists.
void shows(kv::Button& b, kv::Object& target, bool on = true);

}  // namespace kit
