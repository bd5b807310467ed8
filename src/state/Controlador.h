#pragma once
// What one scene tells the next, and a few in-level flags several components
// share. Process-wide, never stored: every value starts at its default.
class Controlador {
public:
    static inline int PLGanado = 0;
    static inline int HXGanado = 0;
    // Build number of the combat scene being played; kept after the level is left.
    static inline int escenaActiva = 0;
    static inline bool rewardedAdReady = false;
    static inline bool llamasteShop = false;
    static inline int saludBoss2 = 0;
    static inline bool rateMostradoUnaVez = false;
    static inline int marsLevelSelected = 0;
    // Leaderboard points of the level being played.
    static inline int score = 0;
    static inline bool guardandoPartida = false;
    static inline bool cargandoPartida = false;
    static inline int callistoLevelSelected = 0;
    static inline bool juegoPausado = false;
    static inline bool escudosHabilitados = true;
    static inline int earthLevelSelected = 0;
    static inline int moonLevelSelected = 0;
    static inline int kepler186fLevelSelected = 0;
    static inline int gliese581dLevelSelected = 0;
    static inline bool leaderboardLlamado = false;
    static inline float shieldTimer = 0;
    static inline bool seRecibioEMPenEscudoVivo = false;

    // Process-start values; for tests.
    static void resetToProcessStart();
};
