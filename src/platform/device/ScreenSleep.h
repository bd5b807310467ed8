#pragma once
// Whether the display may dim or sleep while the game runs. The game keeps it
// lit from the first scene on; a window build hands the request to its
// platform through the handler (a desktop window already holds the screen
// saver off while it is open).
#include <functional>

namespace kv {

class ScreenSleep {
public:
    static void neverSleep();
    static bool keptAwake();
    static void setHandler(std::function<void()> onNeverSleep);
};

}  // namespace kv
