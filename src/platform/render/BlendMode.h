#pragma once
namespace kv {
// Alpha: ordinary transparency. Additive: light that brightens what is under
// it (glows, sparks, lasers).
enum class BlendMode { Alpha, Additive };
}  // namespace kv
