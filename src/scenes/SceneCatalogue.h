#pragma once
// Every scene by build number and every template by name.
#include <string>
namespace kv { class Runtime; }

void registerTemplates(kv::Runtime& rt);
// levelDataDir: the folder of the level data files; empty for the shipped ones.
void registerScenes(kv::Runtime& rt, const std::string& levelDataDir = "");
// Everything the game sets up once per process before the first scene: the
// sounds' recipes, the widgets' theme, the names `--set` and `--dump-state` know.
void bootGame(kv::Runtime& rt);
