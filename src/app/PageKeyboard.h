#pragma once
// The page's real text boxes behind the game's entry fields: a phone opens its keyboard
// (and its input method) only for a focused input element of the page. Each frame the
// game tells the page where its fields are, what they hold and which has the keyboard;
// the page focuses the box of a tapped field inside the tap, and what is typed there
// comes back into the game's field. Enter moves on to the next field or submits.
namespace kv {
class Runtime;
}

namespace PageKeyboard {

// Before a frame: the page's typing into the fields, then the fields to the page.
void exchange(kv::Runtime& rt);

}  // namespace PageKeyboard
