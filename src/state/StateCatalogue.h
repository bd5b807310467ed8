#pragma once
// Puts the progress record, the cross-scene values and the combat flags into
// the StateRegistry, so the command line can set and dump them by name:
// progress fields as their key ("level"), the rest as Holder.field
// ("Controlador.marsLevelSelected", "Boss1.bossAlive").
class GameState;

class StateCatalogue {
public:
    // Into the game's own registry.
    static void registerAll(GameState& game);
};
