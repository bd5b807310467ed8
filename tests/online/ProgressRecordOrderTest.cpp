// The progress record's 43 fields in their documented order, each with a value
// of its own, so that two fields swapped, dropped or renamed show: in the
// cloud record's text, in the store's keys and in the field table.
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include "online/CloudRecord.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "support/FreshGameState.h"

namespace {

// The record's fields as documented, first to last.
const char* const kDocumentedOrder[] = {
    "level",          "escudos",        "platino",          "satelite",
    "user",           "countAd",        "shieldLvl",        "hexa",
    "coins",          "asteroidesDestruidos", "escudosUsados", "reparacionesRealizadas",
    "hexaCannonDisparado", "primeraVez", "vibracion",       "hexaCannonLvl",
    "skin0",          "skin1",          "skin2",            "skin3",
    "skin4",          "factorys",       "hexabombs",        "hexabombsUsadas",
    "misiles",        "promo1",         "promo2",           "promo3",
    "promo4",         "skin5",          "skin6",            "skin7",
    "skin8",          "skin9",          "hexaInsertados",   "tutorialCompletadoA",
    "asteroidesDestruidosA", "escudosUsadosA", "hexacannonDisparadoA", "hexabombsUsadasA",
    "reparacionesRealizadasA", "hexacoresInsertadosA", "score",
};

// Field n (1-43) of the documented order holds 100 + n, set by the field's own name.
ProgressRecord numbered() {
    ProgressRecord r;
    r.level = 101;
    r.escudos = 102;
    r.platino = 103;
    r.satelite = 104;
    r.user = 105;
    r.countAd = 106;
    r.shieldLvl = 107;
    r.hexa = 108;
    r.coins = 109;
    r.asteroidesDestruidos = 110;
    r.escudosUsados = 111;
    r.reparacionesRealizadas = 112;
    r.hexaCannonDisparado = 113;
    r.primeraVez = 114;
    r.vibracion = 115;
    r.hexaCannonLvl = 116;
    r.skin0 = 117;
    r.skin1 = 118;
    r.skin2 = 119;
    r.skin3 = 120;
    r.skin4 = 121;
    r.factorys = 122;
    r.hexabombs = 123;
    r.hexabombsUsadas = 124;
    r.misiles = 125;
    r.promo1 = 126;
    r.promo2 = 127;
    r.promo3 = 128;
    r.promo4 = 129;
    r.skin5 = 130;
    r.skin6 = 131;
    r.skin7 = 132;
    r.skin8 = 133;
    r.skin9 = 134;
    r.hexaInsertados = 135;
    r.tutorialCompletadoA = 136;
    r.asteroidesDestruidosA = 137;
    r.escudosUsadosA = 138;
    r.hexacannonDisparadoA = 139;
    r.hexabombsUsadasA = 140;
    r.reparacionesRealizadasA = 141;
    r.hexacoresInsertadosA = 142;
    r.score = 143;
    return r;
}

class ProgressRecordOrder : protected FreshGameState, public ::testing::Test {
protected:
    ProgressRecordOrder() { newGame(rt); }
    kv::Runtime rt;
};

}  // namespace

TEST_F(ProgressRecordOrder, FortyThreeFieldsEachInItsDocumentedPlace) {
    static_assert(std::size(kDocumentedOrder) == 43);
    ASSERT_EQ(Player::kFieldCount, 43);
    for (int i = 0; i < 43; ++i) EXPECT_EQ(std::string(Player::fields()[i].key), kDocumentedOrder[i]) << "field " << i + 1;

    // The cloud record: the values in the documented order, joined by "|".
    std::string expected;
    for (int n = 1; n <= 43; ++n) expected += (n > 1 ? "|" : "") + std::to_string(100 + n);
    EXPECT_EQ(CloudRecord::encode(numbered()), expected);
    auto decoded = CloudRecord::decode(expected);
    ASSERT_TRUE(decoded);
    for (int i = 0; i < 43; ++i) EXPECT_EQ((*decoded)[i], 101 + i) << kDocumentedOrder[i];

    // The store: every field under its own key.
    game().record = numbered();
    ProgressSaver::Save_ALL(rt);
    for (int i = 0; i < 43; ++i) EXPECT_EQ(rt.prefs().getInt(kDocumentedOrder[i], -1), 101 + i) << kDocumentedOrder[i];
}
