#include "state/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/SLM.h"

namespace {
constexpr std::string_view kFirstRunKey = "primeraVez";
// Missing from an older store, the volley size keeps what the process holds.
constexpr std::string_view kKeepsValueWhenMissing = "misiles";
constexpr int kPrimeraVezAfterReset = 1;
}  // namespace

const std::array<Player::Field, Player::kFieldCount>& Player::fields() {
    static const std::array<Field, kFieldCount> table{{
        {"level", &Player::level, &SLM::Save_level},
        {"escudos", &Player::escudos, &SLM::Save_escudos},
        {"platino", &Player::platino, &SLM::Save_platino},
        {"satelite", &Player::satelite, &SLM::Save_satelite},
        {"user", &Player::user, &SLM::Save_user},
        {"countAd", &Player::countAd, &SLM::Save_countAd},
        {"shieldLvl", &Player::shieldLvl, &SLM::Save_shieldLvl},
        {"hexa", &Player::hexa, &SLM::Save_hexa},
        {"coins", &Player::coins, &SLM::Save_coins},
        {"asteroidesDestruidos", &Player::asteroidesDestruidos, &SLM::Save_asteroidesDestruidos},
        {"escudosUsados", &Player::escudosUsados, &SLM::Save_escudosUsados},
        {"reparacionesRealizadas", &Player::reparacionesRealizadas, &SLM::Save_reparacionesRealizadas},
        {"hexaCannonDisparado", &Player::hexaCannonDisparado, &SLM::Save_hexaCannonDisparado},
        {"primeraVez", &Player::primeraVez, &SLM::Save_primeraVez},
        {"vibracion", &Player::vibracion, &SLM::Save_vibracion},
        {"hexaCannonLvl", &Player::hexaCannonLvl, &SLM::Save_hexaCannonLvl},
        {"skin0", &Player::skin0, &SLM::Save_skin0},
        {"skin1", &Player::skin1, &SLM::Save_skin1},
        {"skin2", &Player::skin2, &SLM::Save_skin2},
        {"skin3", &Player::skin3, &SLM::Save_skin3},
        {"skin4", &Player::skin4, &SLM::Save_skin4},
        {"factorys", &Player::factorys, &SLM::Save_factorys},
        {"hexabombs", &Player::hexabombs, &SLM::Save_hexabombs},
        {"hexabombsUsadas", &Player::hexabombsUsadas, &SLM::Save_hexabombsUsadas},
        {"misiles", &Player::misiles, &SLM::Save_misiles},
        {"promo1", &Player::promo1, &SLM::Save_promo1},
        {"promo2", &Player::promo2, &SLM::Save_promo2},
        {"promo3", &Player::promo3, &SLM::Save_promo3},
        {"promo4", &Player::promo4, &SLM::Save_promo4},
        {"skin5", &Player::skin5, &SLM::Save_skin5},
        {"skin6", &Player::skin6, &SLM::Save_skin6},
        {"skin7", &Player::skin7, &SLM::Save_skin7},
        {"skin8", &Player::skin8, &SLM::Save_skin8},
        {"skin9", &Player::skin9, &SLM::Save_skin9},
        {"hexaInsertados", &Player::hexaInsertados, &SLM::Save_hexaInsertados},
        {"tutorialCompletadoA", &Player::tutorialCompletadoA, &SLM::Save_tutorialCompletadoA},
        {"asteroidesDestruidosA", &Player::asteroidesDestruidosA, &SLM::Save_asteroidesDestruidosA},
        {"escudosUsadosA", &Player::escudosUsadosA, &SLM::Save_escudosUsadosA},
        {"hexacannonDisparadoA", &Player::hexacannonDisparadoA, &SLM::Save_hexacannonDisparadoA},
        {"hexabombsUsadasA", &Player::hexabombsUsadasA, &SLM::Save_hexabombsUsadasA},
        {"reparacionesRealizadasA", &Player::reparacionesRealizadasA, &SLM::Save_reparacionesRealizadasA},
        {"hexacoresInsertadosA", &Player::hexacoresInsertadosA, &SLM::Save_hexacoresInsertadosA},
        {"score", &Player::score, &SLM::Save_score},
    }};
    return table;
}

const Player::Field* Player::field(std::string_view key) {
    for (auto& f : fields())
        if (f.key == key) return &f;
    return nullptr;
}

int& Player::skinSlot(int slot) {
    static int* const slots[kEquippableSkins] = {&skin0, &skin1, &skin2, &skin3, &skin4, &skin5};
    return *slots[slot];
}

namespace {
// The class-initialisation values, taken before main while no code has changed a field yet;
// the header's initialisers stay the one place where a default is written.
const std::array<int, Player::kFieldCount> kDefaults = [] {
    std::array<int, Player::kFieldCount> d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = *Player::fields()[i].value;
    return d;
}();

void assignDefaults() {
    for (std::size_t i = 0; i < kDefaults.size(); ++i) *Player::fields()[i].value = kDefaults[i];
}
}  // namespace

void Player::awake() {
    player0 = ref<Player>();
    auto& store = runtime().prefs();
    if (!store.hasKey(std::string(kFirstRunKey)))
        for (auto& f : fields()) f.save();
    primeraVez = 1;
    SLM::Save_primeraVez();
    for (auto& f : fields()) {
        std::string key(f.key);
        *f.value = store.getInt(key, f.key == kKeepsValueWhenMissing ? *f.value : 0);
    }
}

void Player::ResetPlayerValues() {
    assignDefaults();
    primeraVez = kPrimeraVezAfterReset;
    for (auto& f : fields()) f.save();
    kv::Log::info("se ha reseteado con exito");
}

void Player::resetToProcessStart() {
    assignDefaults();
    player0.reset();
}
