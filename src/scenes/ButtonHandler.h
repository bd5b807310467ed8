#pragma once
// Binds a layout's button to a handler of its screen component; once the
// component is gone a press does nothing.
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class ButtonHandler {
public:
    template <class Screen, class... Args>
    static void bind(kv::Button& button, Screen& screen, void (Screen::*handler)(Args...), Args... args) {
        button.addListener([s = screen.template ref<Screen>(), handler, args...] {
            if (Screen* target = s.get()) (target->*handler)(args...);
        });
    }
};
