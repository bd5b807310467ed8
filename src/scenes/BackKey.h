#pragma once
// The way back from any screen, for a key that means "back" (Esc in the page): the
// topmost open panel closes, a level pauses and a paused level resumes, a screen with
// a BACK button goes back. The main menu has no way back: nothing happens there.
namespace kv {
class Runtime;
}

namespace BackKey {

// Presses the button that goes back on the screen as it is now; false when there is none.
bool press(kv::Runtime& rt);
// Pauses a level that is being played; false anywhere else.
bool pause(kv::Runtime& rt);

}  // namespace BackKey
