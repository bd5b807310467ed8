// The cross-scene values of CrossSceneState, one line per value: type, name and
// the value of a fresh game. CrossSceneState's members and the command line's
// names ("Controlador.<name>") are both made from this list.
//
// Whoever includes this file defines KORVALIS_CROSS_SCENE_VALUE(type, name, initial)
// first; the file undefines it at the end. No include guard, on purpose.
// (Controlador.saludBoss2 is boss 2's: the bosses name it, with their fields.)
KORVALIS_CROSS_SCENE_VALUE(int, PLGanado, 0)
KORVALIS_CROSS_SCENE_VALUE(int, HXGanado, 0)
// Build number of the combat scene being played; kept after the level is left.
KORVALIS_CROSS_SCENE_VALUE(int, escenaActiva, 0)
KORVALIS_CROSS_SCENE_VALUE(bool, rewardedAdReady, false)
KORVALIS_CROSS_SCENE_VALUE(bool, llamasteShop, false)
KORVALIS_CROSS_SCENE_VALUE(bool, rateMostradoUnaVez, false)
KORVALIS_CROSS_SCENE_VALUE(int, marsLevelSelected, 0)
// Leaderboard points of the level being played.
KORVALIS_CROSS_SCENE_VALUE(int, score, 0)
KORVALIS_CROSS_SCENE_VALUE(bool, guardandoPartida, false)
KORVALIS_CROSS_SCENE_VALUE(bool, cargandoPartida, false)
KORVALIS_CROSS_SCENE_VALUE(int, callistoLevelSelected, 0)
KORVALIS_CROSS_SCENE_VALUE(bool, juegoPausado, false)
KORVALIS_CROSS_SCENE_VALUE(bool, escudosHabilitados, true)
KORVALIS_CROSS_SCENE_VALUE(int, earthLevelSelected, 0)
KORVALIS_CROSS_SCENE_VALUE(int, moonLevelSelected, 0)
KORVALIS_CROSS_SCENE_VALUE(int, kepler186fLevelSelected, 0)
KORVALIS_CROSS_SCENE_VALUE(int, gliese581dLevelSelected, 0)
KORVALIS_CROSS_SCENE_VALUE(bool, leaderboardLlamado, false)
KORVALIS_CROSS_SCENE_VALUE(float, shieldTimer, 0)
KORVALIS_CROSS_SCENE_VALUE(bool, seRecibioEMPenEscudoVivo, false)
// The last boss has just been beaten for the first time: the won screen that
// follows opens with the closing page of the story, once.
KORVALIS_CROSS_SCENE_VALUE(bool, finaleDue, false)

#undef KORVALIS_CROSS_SCENE_VALUE
