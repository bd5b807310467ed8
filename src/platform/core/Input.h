#pragma once
// Primary pointer state for this frame (the mouse, or the first finger).
#include <string>
#include "platform/core/Math.h"

namespace kv {

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down
    bool up = false;    // went up this frame
    Vec2 screen{};      // pixels, origin top-left
};

// Text typed this frame, for entry fields (the e-mail and password of an account).
struct KeyboardState {
    std::string typed;   // UTF-8
    int backspaces = 0;
    bool enter = false;
    bool back = false;   // Esc in the page: the screen's way back (a panel's close, the pause)
    bool hidden = false; // the page was hidden (another tab, the phone's home screen): a level pauses
};

}  // namespace kv
