#pragma once
// An entry field in the game's look: a framed box with a text field whose first
// text is the value the game reads, a placeholder and, for a secret, a mask.
#include <string>
#include "scenes/kit/Layout.h"

namespace kit {

kv::Object& entryField(kv::Runtime& rt, const std::string& name, kv::Object& parent, float y, const std::string& hint,
                       bool secret, kv::Vec2 size = {820, 130});

}  // namespace kit
