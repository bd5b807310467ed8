#pragma once
// Where a screen's elements go: the canvas of a screen and its nodes, pinned
// at an anchor of their parent or filling it. Sizes and offsets are reference
// pixels of the 1080 x 1920 layout.
#include <string>
#include "platform/core/Math.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

namespace kit {

kv::Object& canvas(kv::Runtime& rt, const std::string& name, int sortingOrder = 0);
// An element pinned at `anchor` of its parent, `at` reference pixels from it.
kv::Object& node(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                 kv::Vec2 at = {}, kv::Vec2 pivot = {0.5f, 0.5f});
// An element filling its parent, less an inset.
kv::Object& fill(kv::Runtime& rt, const std::string& name, kv::Object& parent, float inset = 0);

}  // namespace kit
