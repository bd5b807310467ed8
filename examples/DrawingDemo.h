#pragma once
// The drawing demo: a planet under attack in deep space. Rocks, diamonds and
// debris drift in; a tap breaks them into sparks; the bottom buttons burst
// every attacker, raise a shield and open an options panel with sliders, a
// toggle and a strip of worlds. It shows off every kind of shape, particle,
// text and widget the runtime draws, dressed in the game's kit and palette.
namespace kv { class Runtime; }

namespace DrawingDemo {
// A build number no game scene uses.
inline constexpr int kScene = 99;
void registerTemplates(kv::Runtime& rt);
void assemble(kv::Runtime& rt);
}  // namespace DrawingDemo
