#pragma once
// Save operations of the progress record: each writes one Player field under
// its key in the preference store of the current runtime.
class SLM {
public:
    static void Save_level();
    static void Save_escudos();
    static void Save_platino();
    static void Save_satelite();
    static void Save_user();
    static void Save_countAd();
    static void Save_shieldLvl();
    static void Save_hexa();
    static void Save_coins();
    static void Save_asteroidesDestruidos();
    static void Save_escudosUsados();
    static void Save_reparacionesRealizadas();
    static void Save_hexaCannonDisparado();
    static void Save_primeraVez();
    static void Save_vibracion();
    static void Save_hexaCannonLvl();
    static void Save_skin0();
    static void Save_skin1();
    static void Save_skin2();
    static void Save_skin3();
    static void Save_skin4();
    static void Save_factorys();
    static void Save_hexabombs();
    static void Save_hexabombsUsadas();
    static void Save_misiles();
    static void Save_promo1();
    static void Save_promo2();
    static void Save_promo3();
    static void Save_promo4();
    static void Save_skin5();
    static void Save_skin6();
    static void Save_skin7();
    static void Save_skin8();
    static void Save_skin9();
    static void Save_hexaInsertados();
    static void Save_tutorialCompletadoA();
    static void Save_asteroidesDestruidosA();
    static void Save_escudosUsadosA();
    static void Save_hexacannonDisparadoA();
    static void Save_hexabombsUsadasA();
    static void Save_reparacionesRealizadasA();
    static void Save_hexacoresInsertadosA();
    static void Save_score();

    // Every field, in declared order.
    static void Save_ALL();
};
