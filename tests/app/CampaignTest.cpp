// The campaign: the bot playing level after level from a fresh store, what
// it buys on the way, and how a campaign ends. Short campaigns only; the long
// ones are scripts/balance's.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "app/AutoplayCampaign.h"
#include "app/AutoplayShopper.h"
#include "app/GameSession.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"
#include "content/SceneId.h"
#include "nlohmann/json.hpp"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

using Good = ShopPolicy::Good;

struct Campaign {
    int exitCode = -1;
    std::vector<nlohmann::json> attempts;
    nlohmann::json end;
};

Campaign campaign(const std::string& args) {
    TempDir dir;
    auto r = runKorvalis("--headless --data-dir " + dir.file("data") + " " + args);
    Campaign c;
    c.exitCode = r.exitCode;
    std::istringstream printed(r.out);
    for (std::string line; std::getline(printed, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j["ev"] == "attempt") c.attempts.push_back(j);
        if (j["ev"] == "campaign") c.end = j;
    }
    return c;
}

}  // namespace

TEST(ShopPolicy, BuysWhatAPlayerWouldWithTheBalanceGiven) {
    struct Case {
        const char* what;
        Holdings h;
        Good in;
        Good onMap;
    };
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
    ASSERT_EQ(c.attempts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.attempts[i]["try"], i + 1);
        EXPECT_EQ(c.attempts[i]["level"], i + 1) << "the tutorial is level 1";
        EXPECT_EQ(c.attempts[i]["won"], true);
        EXPECT_EQ(c.attempts[i]["progress"], i + 1);
    }
    EXPECT_EQ(c.attempts[0]["scene"], 8) << "the tutorial's scene";
    // The won screen's rewarded ad pays the level's platinum again: the record holds the doubled amount
    // (the platinum held also pays for the shield charges bought on the map).
    EXPECT_EQ(c.attempts[1]["plWon"], 2 * 400) << "Earth level 2 pays 400 PL";
    EXPECT_EQ(c.end["end"], "tries");
    EXPECT_EQ(c.end["reason"], "the limit of 4 tries, before level 5");
}

TEST(Campaign, ALostLevelIsPlayedAgain) {
    // Moon level 14 with nothing to repair or defend with is lost in seconds.
    auto c = campaign("--scene 2 --autoplay-tries 2 --set level=28 --set platino=0 --set escudos=0 --set hexabombs=0");
    EXPECT_EQ(c.exitCode, 0);
    ASSERT_EQ(c.attempts.size(), 2u);
    EXPECT_EQ(c.attempts[0]["level"], 29);
    EXPECT_EQ(c.attempts[0]["won"], false);
    EXPECT_EQ(c.attempts[0]["plWon"], 0);
    EXPECT_EQ(c.attempts[1]["level"], 29) << "the same level again";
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
        EXPECT_EQ(r.out.find("korvalis: "), 0u) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.substr(0, r.out.find('\n')).find(c.message), std::string::npos) << "on the first line: " << r.out;
    }
}
