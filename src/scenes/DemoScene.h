#pragma once
// The demo scene (build 0 until the intro exists): a planet under attack in
// deep space. Rocks, diamonds and debris drift in; a tap breaks them into
// sparks; the bottom buttons burst every attacker, raise a shield and open an
// options panel with sliders, a toggle and a strip of worlds. It shows off
// every kind of shape, particle, text and widget the game draws with.
namespace kv { class Runtime; }
void registerDemoTemplates(kv::Runtime& rt);
void assembleDemoScene(kv::Runtime& rt);
