#pragma once
// The building blocks the menu screens are laid out with: anchored nodes,
// texts, panels and buttons in the game's look, the deep-space sky behind a
// screen, and a modal panel that dims what is below it.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "content/Palette.h"
#include "platform/ui/Text.h"

namespace kv {
class Image;
class Object;
class Runtime;
}  // namespace kv

class MenuWidgets {
public:
    static kv::Object& canvas(kv::Runtime& rt, const std::string& name, int sortingOrder = 0);
    // An element pinned at `anchor` of its parent, `at` reference pixels from it.
    static kv::Object& node(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                            kv::Vec2 at = {}, kv::Vec2 pivot = {0.5f, 0.5f});
    // An element filling its parent, less an inset.
    static kv::Object& fill(kv::Runtime& rt, const std::string& name, kv::Object& parent, float inset = 0);
    static kv::Text& label(kv::Object& o, const std::string& text, float size = TextSize::body,
                           kv::Color colour = Palette::text, bool bold = false,
                           kv::Text::Align align = kv::Text::Align::Center);
    // A node carrying a text.
    static kv::Text& text(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                          kv::Vec2 at, const std::string& text, float px = TextSize::body,
                          kv::Color colour = Palette::text, bool bold = false,
                          kv::Text::Align align = kv::Text::Align::Center);
    // The panel look: translucent navy with a blue rim and a soft glow.
    static kv::Image& panel(kv::Object& o, float corner = 40);
    static kv::Button& button(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                              kv::Color role, kv::Vec2 anchor, kv::Vec2 at, kv::Vec2 size = {560, 150},
                              float captionSize = TextSize::button);
    // A full-screen layer that dims the screen and holds a centred panel of
    // `size`; returns the layer (hide it to close the panel). The panel is
    // the layer's child named "Panel".
    static kv::Object& modal(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 size,
                             const std::string& title);
    static kv::Object& panelOf(kv::Object& modal);

    // The sky of a menu screen in the world behind the UI: the space gradient,
    // one faint nebula and drifting star layers.
    static kv::Object& sky(kv::Runtime& rt, kv::Color nebula, unsigned seed = 11);
    // What every menu screen after the intro carries: the sound players, the
    // ads manager, the progress record (loaded as the screen is made) and its sky.
    static void screen(kv::Runtime& rt, kv::Color nebula, unsigned seed);

    // A button press calls a handler of a screen component, while it exists.
    template <class T>
    static void bind(kv::Button& b, T& screen, void (T::*handler)()) {
        b.addListener([s = screen.template ref<T>(), handler] {
            if (T* t = s.get()) (t->*handler)();
        });
    }

    // The button sound, for buttons the layout wires itself (opening a panel).
    static void clicks(kv::Button& b);

    static kv::Color withAlpha(kv::Color c, float a) { return {c.r, c.g, c.b, a}; }
};
