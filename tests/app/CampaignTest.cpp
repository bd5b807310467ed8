// The campaign: the bot playing level after level from a fresh store, what
// it buys on the way, and how a campaign ends. Short campaigns only; the long
// ones are scripts/balance's.
#include <gtest/gtest.h>
#include <httplib.h>
#include <climits>
#include <sstream>
#include <string>
#include <vector>
#include "app/AutoplayCampaign.h"
#include "app/AutoplayShopper.h"
#include "app/GameSession.h"
#include "BackendServer.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "content/SceneId.h"
#include "nlohmann/json.hpp"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

using Good = ShopPolicy::Good;

struct Campaign {
    int exitCode = -1;
    std::string out;
    std::vector<nlohmann::json> attempts;
    nlohmann::json end;
};

// A campaign in the data folder `data` (a fresh one when it is not given).
Campaign campaign(const std::string& args, const std::string& data = "") {
    TempDir dir;
    auto r = runKorvalis("--headless --data-dir " + (data.empty() ? dir.file("data") : data) + " " + args);
    Campaign c;
    c.exitCode = r.exitCode;
    c.out = r.out;
    std::istringstream printed(r.out);
    for (std::string line; std::getline(printed, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j["ev"] == "attempt") c.attempts.push_back(j);
        if (j["ev"] == "campaign") c.end = j;
    }
    return c;
}

// Every stock, count and level an attempt reports is one the game can hold: none wrapped
// below zero on the way.
void expectAttemptsInRange(const Campaign& c) {
    for (const auto& a : c.attempts)
        for (const char* field : {"platino", "hexa", "hexabombs", "escudos", "misiles", "plWon", "hxWon"}) {
            SCOPED_TRACE(field);
            ASSERT_TRUE(a[field].is_number_integer()) << a;
            EXPECT_GE(a[field].get<long long>(), 0) << a;
            EXPECT_LE(a[field].get<long long>(), 2147483647) << a;
        }
}

}  // namespace

TEST(ShopPolicy, BuysWhatAPlayerWouldWithTheBalanceGiven) {
    struct Case {
        const char* what;
        Holdings h;
        Good in;
        Good onMap;
    };
    // The arguments fill the struct in the order platinum, hexa cores, satellite level, shield
    // level, cannon, cannon level, HexaBombs, shield charges, which is how to read the rows below.
    auto make = [](long long pl, long long hx, int sat, int shield, bool cannon, int cannonLvl, int bombs, int shields) {
        Holdings h;
        h.platinum = pl;
        h.hexa = hx;
        h.satellite = sat;
        h.shield = shield;
        h.cannon = cannon;
        h.cannonLevel = cannonLvl;
        h.bombs = bombs;
        h.shields = shields;
        return h;
    };
    const long long reserve = ShopPolicy::kShopReserve;
    const int enough = ShopPolicy::kLowShields;  // shield charges in stock: none bought on the map
    // Neighbouring values pin the limits: 5 HexaBombs are enough and 4 are few, reserve + 33599
    // buys nothing and reserve + 33600 a level, kRepairReserve + 499 buys no shield charge and +
    // 500 one. Each row is asked both questions, so enough keeps the map's answer at None where
    // the shop is the subject.
    const Case cases[] = {
        {"a fresh store buys nothing", make(5000, 0, 0, 0, false, 0, 5, enough), Good::None, Good::None},
        {"hexa cores go to the lower level", make(0, 2, 3, 1, false, 0, 5, enough), Good::ShieldLevelHX, Good::None},
        {"a tie goes to the satellite", make(0, 2, 2, 2, false, 0, 5, enough), Good::SatelliteHX, Good::None},
        {"one hexa core buys no level", make(0, 1, 0, 0, false, 0, 5, enough), Good::None, Good::None},
        {"with the cannon, hexa cores go to its levels", make(0, 1, 0, 0, true, 4, 5, enough), Good::CannonLevelHX,
         Good::None},
        {"a full cannon leaves the hexa cores to the satellite", make(0, 2, 0, 0, true, 10, 5, enough), Good::SatelliteHX,
         Good::None},
        {"few HexaBombs: hexa cores buy a pack first", make(0, 2, 0, 0, true, 0, 4, enough), Good::BombsHX, Good::None},
        {"few HexaBombs and no hexa cores: platinum buys them", make(reserve + 75000, 0, 0, 0, false, 0, 0, enough),
         Good::BombsPL, Good::None},
        {"the shop's reserve is never spent", make(reserve + 33599, 0, 0, 0, false, 0, 5, enough), Good::None,
         Good::None},
        {"platinum above the reserve buys a level", make(reserve + 33600, 0, 1, 0, false, 0, 5, enough), Good::ShieldLevelPL,
         Good::None},
        {"at five levels each the cannon comes next", make(reserve + 100000, 0, 5, 5, false, 0, 5, enough), Good::None,
         Good::None},
        {"and is bought when the platinum allows", make(reserve + 600000, 0, 5, 5, false, 0, 5, enough),
         Good::CannonUnlockPL, Good::None},
        {"with the cannon the levels go on to ten", make(reserve + 33600, 0, 6, 5, true, 10, 5, enough), Good::ShieldLevelPL,
         Good::None},
        {"everything at ten buys nothing", make(10000000, 50, 10, 10, true, 10, 40, enough), Good::None, Good::None},
        {"few shields: one more on the map", make(ShopPolicy::kRepairReserve + 500, 0, 0, 0, false, 0, 5, 2), Good::None,
         Good::ShieldCharge},
        {"but not from the reserve for repairs", make(ShopPolicy::kRepairReserve + 499, 0, 0, 0, false, 0, 5, 0), Good::None, Good::None},
        {"a stock not seen yet is not restocked", make(100000, 0, 10, 10, true, 10, -1, -1), Good::None, Good::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShopPolicy::inShop(c.h), c.in);
        EXPECT_EQ(ShopPolicy::onMap(c.h), c.onMap);
    }
}

TEST(Campaign, FromAFreshStoreItPlaysTheTutorialThenWinsTheFirstEarthLevelsAndStopsAtItsTries) {
    auto c = campaign("--autoplay-campaign --autoplay-tries 4");
    EXPECT_EQ(c.exitCode, 0);
    // ASSERT stops the test here, since the loop below indexes attempts without checking.
    ASSERT_EQ(c.attempts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.attempts[i]["try"], i + 1);
        EXPECT_EQ(c.attempts[i]["level"], i + 1) << "the tutorial is level 1";
        EXPECT_EQ(c.attempts[i]["won"], true);
        // A win moves progress up by one and the next try plays progress + 1, so with four wins
        // try, level and progress stay equal; a loss would make level fall behind try.
        EXPECT_EQ(c.attempts[i]["progress"], i + 1);
    }
    EXPECT_EQ(c.attempts[0]["scene"], 8) << "the tutorial's scene";
    // The won screen's rewarded ad pays the level's platinum again: the record holds the doubled amount
    // (the platinum held also pays for the shield charges bought on the map).
    EXPECT_EQ(c.attempts[1]["plWon"], 2 * 400) << "Earth level 2 pays 400 PL";
    EXPECT_EQ(c.end["end"], "tries");
    // Four wins leave progress at 4, so the level that was not started is 5.
    EXPECT_EQ(c.end["reason"], "the limit of 4 tries, before level 5");
}

TEST(Campaign, ALostLevelIsPlayedAgain) {
    // Moon level 14 with nothing to repair or defend with is lost in seconds.
    auto c = campaign("--scene 2 --autoplay-tries 2 --set level=28 --set platino=0 --set escudos=0 --set hexabombs=0");
    EXPECT_EQ(c.exitCode, 0);
    ASSERT_EQ(c.attempts.size(), 2u);
    // level=28 is the number of levels done, so the one played is 29.
    EXPECT_EQ(c.attempts[0]["level"], 29);
    EXPECT_EQ(c.attempts[0]["won"], false);
    EXPECT_EQ(c.attempts[0]["plWon"], 0);
    EXPECT_EQ(c.attempts[1]["level"], 29) << "the same level again";
    // Two losses leave progress where --set put it.
    EXPECT_EQ(c.end["progress"], 28);
}

TEST(Campaign, AnAttemptsRecordTellsWhatItCost) {
    // Gliese 581d's last wave level with a little platinum, two shields and two HexaBombs above the boss's ten.
    auto c = campaign("--scene 2 --autoplay-tries 1 --set level=88 --set platino=3000 --set escudos=2 --set hexabombs=12");
    ASSERT_EQ(c.attempts.size(), 1u);
    const nlohmann::json& a = c.attempts[0];
    const int spent = a["spent"].get<int>();
    EXPECT_GT(spent, 0);
    EXPECT_EQ(spent % 1000, 0) << "repairs of 1000 PL";
    EXPECT_EQ(a["platino"].get<int>(), 3000 - spent + a["plWon"].get<int>());
    // The bot repairs at 35 health or less: each repair made good 65 health or more.
    EXPECT_GE(a["damage"].get<int>(), 65 * spent / 1000);
    EXPECT_EQ(a["shieldsUsed"].get<int>(), 2 - a["escudos"].get<int>());
    EXPECT_EQ(a["bombsUsed"].get<int>(), 12 - a["hexabombs"].get<int>());
    EXPECT_LE(a["bombsUsed"].get<int>(), 2) << "ten are kept for the boss";
}

// A game whose scene list has a gap (level 3 missing between 2 and 4): back on the world map
// after level 2, the campaign stops there and says which level has no scene.
TEST(Campaign, StopsWithAReasonAtTheFirstLevelThisGameHasNoSceneFor) {
    kv::Runtime rt;
    GameState game;
    rt.setGameData(&game);
    rt.registerScene(scene::WorldMap, "World map", [](kv::Runtime&) {});
    for (int level : {1, 2, 4}) rt.registerScene(AutoplayCampaign::sceneOfLevel(level), "a level", [](kv::Runtime&) {});
    ASSERT_FALSE(rt.hasScene(AutoplayCampaign::sceneOfLevel(3)));
    AutoplayCampaign campaign;
    rt.loadSceneNow(scene::WorldMap);
    game.record.level = 1;
    campaign.watch(rt);
    EXPECT_FALSE(campaign.over()) << "level 2 has its scene";
    game.record.level = 2;
    campaign.watch(rt);
    ASSERT_TRUE(campaign.over());
    EXPECT_EQ(campaign.end(), AutoplayCampaign::End::NoScene);
    EXPECT_EQ(campaign.reason(), "no scene for level 3");
}

TEST(Campaign, BadFlagValuesStopWithAOneLineError) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--autoplay-tries 0", "--autoplay-tries: not a number of tries above 0: 0"},
        {"--autoplay-tries many", "--autoplay-tries: not a number of tries above 0: many"},
        {"--autoplay-tries", "--autoplay-tries needs a value"},
        {"--autoplay-campaign --autoplay-level 3", "--autoplay-level: a campaign plays every level in order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = runKorvalis(std::string("--headless ") + c.args);
        EXPECT_NE(r.exitCode, 0);
        // A position of 0 means the output starts with the error, with nothing printed before it.
        EXPECT_EQ(r.out.find("korvalis: "), 0u) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // Without a newline find() gives npos and substr takes the whole output, so a message with
        // no line end still passes.
        EXPECT_NE(r.out.substr(0, r.out.find('\n')).find(c.message), std::string::npos) << "on the first line: " << r.out;
    }
}

// A store edited or damaged outside the game, every number in it at an end of the int range:
// the campaign plays on from it (under the sanitizers, without one overflow) and nothing
// it reports wraps.
TEST(Campaign, PlaysFromAStoreHoldingTheEndsOfTheIntRange) {
    struct Case {
        int value;
        int level;  // the level cleared, so that the bot plays rather than finds the game done
    };
    const Case cases[] = {
        {INT_MAX, 1},   // Earth: a stock of 2147483647 HexaBombs shared over the levels left
        {INT_MAX, 29},  // the Moon, keeping bombs back for its boss
        {INT_MIN, INT_MIN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " at level " + std::to_string(k.level));
        TempDir dir;
        std::filesystem::create_directories(dir.file("data"));
        {
            std::string error;
            auto store = kv::SqlitePreferenceStore::open(dir.file("data/prefs.sqlite"), error);
            ASSERT_TRUE(store) << error;
            for (const Player::Field& f : Player::fields()) store->setInt(std::string(f.key), k.value);
            for (const char* key : {"rateOff", "adLoginSmurf"}) store->setInt(key, k.value);
            store->setInt("level", k.level);
        }
        auto c = campaign("--autoplay-campaign --autoplay-tries 2", dir.file("data"));
        EXPECT_EQ(c.exitCode, 0) << c.out;
        ASSERT_EQ(c.attempts.size(), 2u);
        expectAttemptsInRange(c);
        if (k.value == INT_MAX) {
            EXPECT_EQ(c.attempts[0]["level"], k.level + 1);
        }
    }
}

// The same from the cloud: the game's real backend serves a record whose every field is at
// an end of the int range; the sign-in downloads it, and a campaign plays on from it.
TEST(Campaign, PlaysFromACloudRecordHoldingTheEndsOfTheIntRange) {
    TempDir dir;
    ksrv::ServerSettings settings;
    settings.port = 0;
    settings.database = dir.file("server.sqlite");
    settings.outboxDir = dir.file("outbox");
    settings.logRequests = false;
    std::string error;
    auto server = ksrv::BackendServer::start(settings, error);
    ASSERT_TRUE(server) << error;

    // The account, its name (so the hub asks for none) and its record, put there through the
    // backend's own routes.
    httplib::Client http(server->baseUrl());
    auto reg = http.Post("/v1/titles/korvalis/register",
                         R"({"Email":"pilot@example.org","Password":"hunter22","RequireBothUsernameAndEmail":false})",
                         "application/json");
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->status, 200) << reg->body;
    const std::string ticket = nlohmann::json::parse(reg->body)["SessionTicket"];
    const httplib::Headers bearer{{"Authorization", "Bearer " + ticket}};
    auto named = http.Post("/v1/titles/korvalis/display-name", bearer, R"({"DisplayName":"Pilot"})", "application/json");
    ASSERT_TRUE(named);
    ASSERT_EQ(named->status, 200) << named->body;
    std::string record;
    for (std::size_t i = 0; i < Player::fields().size(); ++i) {
        const std::string_view key = Player::fields()[i].key;
        const long long v = key == "level" ? 1 : (i % 2 ? INT_MIN : INT_MAX);
        record += (i ? "|" : "") + std::to_string(v);
    }
    auto put = http.Post("/v1/titles/korvalis/data/update", bearer,
                         nlohmann::json{{"Data", {{"Datos", record}}}}.dump(), "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;

    // Signed in on a fresh device: the record comes down into the store.
    std::filesystem::create_directories(dir.file("data"));
    writeBytes(dir.file("login.txt"), "0.2 press AccountButton\n0.3 type emailInput pilot@example.org\n"
                                      "0.3 type passwordInput hunter22\n0.4 press LoginButton\n");
    const std::string backend = " --backend " + server->baseUrl();
    auto login = runKorvalis("--headless --scene 1 --seconds 2 --data-dir " + dir.file("data") + backend +
                             " --input " + dir.file("login.txt") + " --trace " + dir.file("login.jsonl"));
    ASSERT_EQ(login.exitCode, 0) << login.out;
    const std::string trace = readBytes(dir.file("login.jsonl"));
    ASSERT_NE(trace.find("Exitosamente se Bajo de la nube"), std::string::npos) << trace;
    EXPECT_NE(trace.find("The downloaded record held values out of range"), std::string::npos);

    auto c = campaign("--autoplay-campaign --autoplay-tries 2" + backend, dir.file("data"));
    EXPECT_EQ(c.exitCode, 0) << c.out;
    ASSERT_EQ(c.attempts.size(), 2u);
    EXPECT_EQ(c.attempts[0]["level"], 2);
    expectAttemptsInRange(c);
}
