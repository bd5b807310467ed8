#pragma once
// A small scene of rocks drifting at a central planet, drawn in the collider
// debug view: a tap on a rock breaks it.
namespace kv { class Runtime; }
void registerDemoTemplates(kv::Runtime& rt);
void assembleDemoScene(kv::Runtime& rt);
