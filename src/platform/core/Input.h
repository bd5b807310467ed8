#pragma once
// Primary pointer state for this frame (the mouse, or the first finger).
#include "platform/core/Math.h"

namespace kv {

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down
    bool up = false;    // went up this frame
    Vec2 screen{};      // pixels, origin top-left
};

}  // namespace kv
