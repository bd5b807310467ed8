#include "state/Controlador.h"

void Controlador::resetToProcessStart() {
    PLGanado = 0;
    HXGanado = 0;
    escenaActiva = 0;
    rewardedAdReady = false;
    llamasteShop = false;
    saludBoss2 = 0;
    rateMostradoUnaVez = false;
    marsLevelSelected = 0;
    score = 0;
    guardandoPartida = false;
    cargandoPartida = false;
    callistoLevelSelected = 0;
    juegoPausado = false;
    escudosHabilitados = true;
    earthLevelSelected = 0;
    moonLevelSelected = 0;
    kepler186fLevelSelected = 0;
    gliese581dLevelSelected = 0;
    leaderboardLlamado = false;
    shieldTimer = 0;
    seRecibioEMPenEscudoVivo = false;
}
