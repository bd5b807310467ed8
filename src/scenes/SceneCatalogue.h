#pragma once
// Every scene by build number and every template by name.
namespace kv { class Runtime; }

void registerTemplates(kv::Runtime& rt);
void registerScenes(kv::Runtime& rt);
// Everything the game sets up once per process before the first scene: the
// sounds' recipes, the widgets' theme, the names `--set` and `--dump-state` know.
void bootGame(kv::Runtime& rt);
