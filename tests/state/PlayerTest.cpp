/*
 * Checks how the progress record travels between memory and the preference store. Creating a
 * Player either writes the defaults into an empty store or loads what an initialised one holds,
 * and ProgressSaver carries changes back. The cases therefore prepare the store first and create
 * the Player second, and a second createPlayer stands for the next launch. Most loops run over
 * Player::fields(), so a new field is covered as soon as it joins that table. The later cases deal
 * with a store that refuses writes and with one that holds extreme values.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/StateCatalogue.h"
#include "state/StateRegistry.h"
#include "support/FreshGameState.h"

namespace {

// The values a fresh install ends with; every other key holds 0.
const std::map<std::string, int> kFreshInstall = {
    {"level", 0},   {"escudos", 5}, {"platino", 5000},  {"hexa", 1},    {"vibracion", 1},
    {"skin0", 2},   {"hexabombs", 5}, {"misiles", 3},   {"primeraVez", 1},
};

// A key missing from the table above means 0, so a new field with any other default needs an entry
// there or the fresh-install cases fail.
int freshValue(const std::string& key) {
    auto it = kFreshInstall.find(key);
    return it == kFreshInstall.end() ? 0 : it->second;
}

class PlayerTest : protected FreshGameState, public ::testing::Test {
protected:
    // newGame needs the runtime, which is a member and so is ready by the time this body runs.
    // Capture starts on a cleared trace, so the write order checked below begins with this test's
    // own writes.
    PlayerTest() {
        newGame(rt);
        kv::Trace::get().clear();
        kv::Trace::get().setCapture(true);
    }
    // The trace is shared by the whole process, so capture left on would carry over into the next
    // test.
    ~PlayerTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
    }
    Player& createPlayer() { return rt.create("Player").add<Player>(); }
    kv::PreferenceStore& store() { return rt.prefs(); }

    kv::Runtime rt;
};

TEST_F(PlayerTest, FreshInstallWritesEveryDefaultInFieldOrderAndLoadsThem) {
    Player& p = createPlayer();
    EXPECT_EQ(Player::player0(rt).get(), &p);
    ASSERT_EQ(store().keys().size(), static_cast<std::size_t>(Player::kFieldCount));
    for (auto& f : Player::fields()) {
        std::string key(f.key);
        // The fallback of -1 tells a key that was not written from one that holds 0, which is the
        // default of many fields.
        EXPECT_EQ(store().getInt(key, -1), freshValue(key)) << key;
        EXPECT_EQ(f.value(game().record), freshValue(key)) << key;
    }
    auto writes = kv::Trace::get().ofKind("store");
    // At least, not exactly: only the first kFieldCount writes are compared with the field order,
    // and further ones may follow.
    ASSERT_GE(writes.size(), static_cast<std::size_t>(Player::kFieldCount));
    for (int i = 0; i < Player::kFieldCount; ++i)
        EXPECT_EQ(writes[i].str("key"), Player::fields()[i].key) << "write " << i;
}

// One key to take out of an otherwise complete store, with the value in memory before the load and
// the value expected after it.
struct MissingKeyCase {
    const char* key;
    int inMemory;  // the field's value when the Player is created
    int loaded;
};

class PlayerMissingKeyTest : public PlayerTest, public ::testing::WithParamInterface<MissingKeyCase> {};

TEST_P(PlayerMissingKeyTest, MissingKeyLoadsZeroExceptTheVolleySize) {
    const auto& c = GetParam();
    ProgressSaver::Save_ALL(rt);
    store().deleteKey(c.key);
    // Set after the save, so memory holds a value that the store no longer has. Platinum at 5000
    // must drop to 0, while misiles at 7 must stay 7, because that field falls back to what is in
    // memory.
    Player::field(c.key)->value(game().record) = c.inMemory;
    createPlayer();
    EXPECT_EQ(Player::field(c.key)->value(game().record), c.loaded);
    EXPECT_FALSE(store().hasKey(c.key)) << "an initialised store is not written again";
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerMissingKeyTest,
                         ::testing::Values(MissingKeyCase{"hexabombs", 5, 0}, MissingKeyCase{"platino", 5000, 0},
                                           MissingKeyCase{"misiles", 3, 3}, MissingKeyCase{"misiles", 7, 7}));

// A store that has primeraVez counts as initialised even when the value is 0. The key is corrected
// to 1, the stored platinum is kept, and the absent escudos load as 0 and not as the default 5.
TEST_F(PlayerTest, StoreMarkedWithPrimeraVezZeroIsNotReinitialised) {
    store().setInt("primeraVez", 0);
    store().setInt("platino", 123);
    createPlayer();
    EXPECT_EQ(game().record.primeraVez, 1);
    EXPECT_EQ(store().getInt("primeraVez"), 1);
    EXPECT_EQ(game().record.platino, 123);
    EXPECT_EQ(game().record.escudos, 0);
    EXPECT_FALSE(store().hasKey("escudos"));
}

// Only platino is saved, so the second load brings back its 1 and returns the asteroid count from
// 40 to 0.
TEST_F(PlayerTest, LoadDropsUnsavedChanges) {
    createPlayer();
    game().record.asteroidesDestruidos = 40;
    game().record.platino = 1;
    ProgressSaver::Save_platino(rt);
    createPlayer();
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
    EXPECT_EQ(game().record.platino, 1);
}

TEST_F(PlayerTest, ResetStoresTheDefaultsWithPrimeraVezOne) {
    createPlayer();
    // 77 is no field's default, so a field that the reset skipped would show, in memory or in the
    // store.
    for (auto& f : Player::fields()) f.value(game().record) = 77;
    ProgressSaver::Save_ALL(rt);
    Player::ResetPlayerValues(rt);
    for (auto& f : Player::fields()) {
        std::string key(f.key);
        EXPECT_EQ(store().getInt(key, -1), freshValue(key)) << key;
        EXPECT_EQ(f.value(game().record), freshValue(key)) << key;
    }
    EXPECT_TRUE(kv::Trace::get().hasLog("se ha reseteado con exito"));
}

TEST_F(PlayerTest, SaveAllWritesEachFieldUnderItsOwnKey) {
    int i = 0;
    // A different number for each field, so two fields saved under each other's key would be
    // caught.
    for (auto& f : Player::fields()) f.value(game().record) = 1000 + i++;
    ProgressSaver::Save_ALL(rt);
    ASSERT_EQ(store().keys().size(), static_cast<std::size_t>(Player::kFieldCount));
    i = 0;
    for (auto& f : Player::fields()) EXPECT_EQ(store().getInt(std::string(f.key), -1), 1000 + i++) << f.key;
}

// A progress field written through the registry reaches both the record and the store, while a
// Controlador value changes in memory only. The prefix also keeps the two score values apart in
// the dump.
TEST_F(PlayerTest, RegistryWritesProgressFieldsThroughTheStoreAndCrossSceneValuesInMemory) {
    StateCatalogue::registerAll(rt);
    auto& registry = game().registry();
    ASSERT_NE(registry.find("platino"), nullptr);
    EXPECT_TRUE(registry.find("platino")->write("777"));
    EXPECT_EQ(game().record.platino, 777);
    EXPECT_EQ(store().getInt("platino"), 777);

    EXPECT_TRUE(registry.find("Controlador.marsLevelSelected")->write("3"));
    EXPECT_EQ(game().crossSceneValues.marsLevelSelected, 3);
    EXPECT_FALSE(store().hasKey("marsLevelSelected"));

    // The record's score and the level's score are two values.
    game().record.score = 5;
    game().crossSceneValues.score = 9;
    auto dump = registry.dump();
    EXPECT_EQ(dump["score"], 5);
    EXPECT_EQ(dump["Controlador.score"], 9);
    EXPECT_EQ(dump["Controlador.escudosHabilitados"], true);
    EXPECT_EQ(dump["EPlanetScript.isEarthDestroyed"], false);
}

// A step the store cannot keep leaves the record in memory as it is on disk; a first launch on
// such a store plays on with the defaults rather than the zeros of an empty store, and the next
// launch writes them all.
TEST_F(PlayerTest, AStepTheStoreCannotKeepLeavesTheRecordAsOnDisk) {
    auto owned = std::make_unique<kv::MemoryPreferenceStore>();
    // The runtime takes over ownership two lines below. This reference stays valid because the
    // runtime keeps the store for the rest of the test.
    kv::MemoryPreferenceStore& disk = *owned;
    rt.setPrefs(std::move(owned));
    std::vector<std::string> errors;
    disk.setErrorObserver([&](const std::string& message) { errors.push_back(message); });

    disk.setFailWrites(true);
    createPlayer();
    EXPECT_TRUE(disk.keys().empty());
    // primeraVez stays 0 in memory although its default is 1, since the defaults were not stored
    // and the next launch still has to write them.
    for (auto& f : Player::fields())
        EXPECT_EQ(f.value(game().record), f.key == "primeraVez" ? 0 : freshValue(std::string(f.key))) << f.key;
    // One message for the whole step and not one per field. It names the keys in field order.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level, escudos, platino"), std::string::npos) << errors[0];

    disk.setFailWrites(false);
    createPlayer();
    EXPECT_EQ(disk.keys().size(), static_cast<std::size_t>(Player::kFieldCount));
    EXPECT_EQ(disk.getInt("primeraVez"), 1);

    disk.setFailWrites(true);
    // The step is undone as a whole: platino returns from 4500 to 5000 and escudos from 6 to 5.
    // The same subtraction with writes allowed then ends at 4500 on disk.
    EXPECT_FALSE(ProgressSaver::SaveStep(rt, [&] {
        game().record.platino -= 500;
        game().record.escudos += 1;
        ProgressSaver::Save_platino(rt);
        ProgressSaver::Save_escudos(rt);
    }));
    EXPECT_EQ(game().record.platino, 5000);
    EXPECT_EQ(game().record.escudos, 5);
    disk.setFailWrites(false);
    EXPECT_TRUE(ProgressSaver::SaveStep(rt, [&] {
        game().record.platino -= 500;
        ProgressSaver::Save_platino(rt);
    }));
    EXPECT_EQ(disk.getInt("platino"), 4500);
}

}  // namespace

// A store edited or damaged outside the game: every field at the bottom or the top of the
// int range loads inside what play can reach, so no later sum or index starts from it.
TEST_F(PlayerTest, AStoreOfExtremeValuesLoadsInsideTheRangesOfPlay) {
    const std::map<std::string, std::pair<int, int>> bounds = {
        {"level", {0, 90}},  {"satelite", {0, 10}}, {"shieldLvl", {0, 10}}, {"hexaCannonLvl", {0, 10}},
        {"skin0", {0, 2}},   {"skin9", {0, 2}},     {"factorys", {0, 3}},   {"misiles", {0, 11}},
        {"promo1", {0, 1}},  {"user", {0, 1}},      {"tutorialCompletadoA", {0, 2}},
        {"platino", {0, 2147483647}}, {"hexabombs", {0, 2147483647}}, {"asteroidesDestruidos", {0, 2147483647}},
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so its
    // negation would have a wider type.
    for (int extreme : {-2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(extreme);
        for (auto& f : Player::fields()) store().setInt(std::string(f.key), extreme);
        // Put back after the loop, so the store loads as an initialised one and primeraVez is not
        // itself one of the extremes.
        store().setInt("primeraVez", 1);
        createPlayer();
        for (const auto& [key, range] : bounds)
            EXPECT_EQ(Player::field(key)->value(game().record), extreme < 0 ? range.first : range.second) << key;
        EXPECT_EQ(game().record.vibracion, extreme) << "any value but 1 is off, and stays as stored";
        EXPECT_TRUE(kv::Trace::get().hasLog("The saved progress held values out of range; they were brought into range"));
    }
}
