#pragma once
// The default look of the runtime's widgets: neutral greys until the game sets
// its own at start-up. A widget takes its colours and text size from the theme
// when it is made; locked widgets take the locked colour when drawn.
#include "platform/core/Math.h"

namespace kv {

struct UiTheme {
    Color text{0.92f, 0.92f, 0.92f, 1};
    Color textSecondary{0.6f, 0.6f, 0.62f, 1};
    Color accent{0.35f, 0.6f, 1, 1};       // a button's rim, a slider's fill, a scroll handle
    Color success{0.35f, 0.9f, 0.5f, 1};   // a toggle that is on
    Color locked{0.35f, 0.36f, 0.4f, 1};   // a widget that is not interactable
    Color buttonFill{0.08f, 0.08f, 0.1f, 0.95f};
    Color track{0.15f, 0.15f, 0.18f, 1};     // under a slider or a scroll handle
    Color toggleOff{0.2f, 0.2f, 0.24f, 1};
    float textSize = 44;                    // reference pixels

    static UiTheme& current() {
        static UiTheme theme;
        return theme;
    }
};

}  // namespace kv
