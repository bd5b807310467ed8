#pragma once
// A UI button: acts on release over it, like every common toolkit; listeners
// run in the order they were added. It draws itself as a rounded rectangle
// with a dark fill and a rim in its role colour that glows while it can be
// pressed, brightens under the mouse, sinks 4 px and darkens while held, and
// greys out (with its label) when it cannot be pressed, unless armed.
#include <functional>
#include "platform/ui/Listeners.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiWidget.h"

namespace kv {

class Button : public UiWidget {
public:
    static constexpr float kPressDepth = 4.f;  // reference pixels

    Color roleColor = UiTheme::current().accent;
    Color fillColor = UiTheme::current().buttonFill;
    float cornerRadius = 32.f;
    float rimWidth = 5.f;
    bool drawBackground = true;
    bool pulse = false;  // ready: the glow breathes
    // Armed: it cannot be pressed until what it armed is used, yet it keeps
    // its colour and glow instead of greying out like a locked button.
    bool armed = false;

    void addListener(std::function<void()> fn) { listeners_.add(std::move(fn)); }
    void clearListeners() { listeners_.clear(); }
    // Runs the listeners, as a release over the button does. False when the
    // button cannot be pressed now.
    bool press();

    void pointerUp(Vec2 local, bool inside) override;
    void drawUi(const UiDrawContext& ctx) override;
    Vec2 contentOffset() const override { return pressed() ? Vec2{0, -kPressDepth} : Vec2{}; }
    Color contentTint() const override;

private:
    Listeners<> listeners_;
};

}  // namespace kv
