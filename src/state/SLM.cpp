#include "state/SLM.h"
#include <string>
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/Player.h"

namespace {
void write(const char* key, int value) { kv::Runtime::current().prefs().setInt(key, value); }
}  // namespace

void SLM::Save_level() { write("level", Player::level); }
void SLM::Save_escudos() { write("escudos", Player::escudos); }
void SLM::Save_platino() { write("platino", Player::platino); }
void SLM::Save_satelite() { write("satelite", Player::satelite); }
void SLM::Save_user() { write("user", Player::user); }
void SLM::Save_countAd() { write("countAd", Player::countAd); }
void SLM::Save_shieldLvl() { write("shieldLvl", Player::shieldLvl); }
void SLM::Save_hexa() { write("hexa", Player::hexa); }
void SLM::Save_coins() { write("coins", Player::coins); }
void SLM::Save_asteroidesDestruidos() { write("asteroidesDestruidos", Player::asteroidesDestruidos); }
void SLM::Save_escudosUsados() { write("escudosUsados", Player::escudosUsados); }
void SLM::Save_reparacionesRealizadas() { write("reparacionesRealizadas", Player::reparacionesRealizadas); }
void SLM::Save_hexaCannonDisparado() { write("hexaCannonDisparado", Player::hexaCannonDisparado); }
void SLM::Save_primeraVez() { write("primeraVez", Player::primeraVez); }
void SLM::Save_vibracion() { write("vibracion", Player::vibracion); }
void SLM::Save_hexaCannonLvl() { write("hexaCannonLvl", Player::hexaCannonLvl); }
void SLM::Save_skin0() { write("skin0", Player::skin0); }
void SLM::Save_skin1() { write("skin1", Player::skin1); }
void SLM::Save_skin2() { write("skin2", Player::skin2); }
void SLM::Save_skin3() { write("skin3", Player::skin3); }
void SLM::Save_skin4() { write("skin4", Player::skin4); }
void SLM::Save_factorys() { write("factorys", Player::factorys); }
void SLM::Save_hexabombs() { write("hexabombs", Player::hexabombs); }
void SLM::Save_hexabombsUsadas() { write("hexabombsUsadas", Player::hexabombsUsadas); }
void SLM::Save_misiles() { write("misiles", Player::misiles); }
void SLM::Save_promo1() { write("promo1", Player::promo1); }
void SLM::Save_promo2() { write("promo2", Player::promo2); }
void SLM::Save_promo3() { write("promo3", Player::promo3); }
void SLM::Save_promo4() { write("promo4", Player::promo4); }
void SLM::Save_skin5() { write("skin5", Player::skin5); }
void SLM::Save_skin6() { write("skin6", Player::skin6); }
void SLM::Save_skin7() { write("skin7", Player::skin7); }
void SLM::Save_skin8() { write("skin8", Player::skin8); }
void SLM::Save_skin9() { write("skin9", Player::skin9); }
void SLM::Save_hexaInsertados() { write("hexaInsertados", Player::hexaInsertados); }
void SLM::Save_tutorialCompletadoA() { write("tutorialCompletadoA", Player::tutorialCompletadoA); }
void SLM::Save_asteroidesDestruidosA() { write("asteroidesDestruidosA", Player::asteroidesDestruidosA); }
void SLM::Save_escudosUsadosA() { write("escudosUsadosA", Player::escudosUsadosA); }
void SLM::Save_hexacannonDisparadoA() { write("hexacannonDisparadoA", Player::hexacannonDisparadoA); }
void SLM::Save_hexabombsUsadasA() { write("hexabombsUsadasA", Player::hexabombsUsadasA); }
void SLM::Save_reparacionesRealizadasA() { write("reparacionesRealizadasA", Player::reparacionesRealizadasA); }
void SLM::Save_hexacoresInsertadosA() { write("hexacoresInsertadosA", Player::hexacoresInsertadosA); }
void SLM::Save_score() { write("score", Player::score); }

void SLM::Save_ALL() {
    for (auto& f : Player::fields()) f.save();
}
