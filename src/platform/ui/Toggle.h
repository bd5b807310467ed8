#pragma once
// An on/off toggle, flipped by a release over it. Setting it by code tells
// the listeners too when it changes (as the skin toggles expect); the
// WithoutNotify setter does not.
#include <functional>
#include "platform/ui/Listeners.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiWidget.h"

namespace kv {

class Toggle : public UiWidget {
public:
    enum class Look { Switch, Check };
    Look look = Look::Switch;
    Color onColor = UiTheme::current().success;
    Color offColor = UiTheme::current().toggleOff;

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { on_ = on; }
    void addListener(std::function<void(bool)> fn) { listeners_.add(std::move(fn)); }

    void pointerUp(Vec2 local, bool inside) override {
        if (inside) setIsOn(!on_);
    }
    void drawUi(const UiDrawContext& ctx) override;

private:
    bool on_ = false;
    Listeners<bool> listeners_;
};

}  // namespace kv
