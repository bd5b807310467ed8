#pragma once
// Puts the progress record, the cross-scene values and the combat flags into
// the StateRegistry, so the command line can set and dump them by name:
// progress fields as their key ("level"), the rest as Holder.field
// ("Controlador.marsLevelSelected", "Boss1.bossAlive").
namespace kv {
class Runtime;
}

class StateCatalogue {
public:
    // Into the registry of the runtime's game; progress fields written by name save to its store.
    static void registerAll(kv::Runtime& rt);
};
