// --ads on the command line chooses how the house ads of the run behave.
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "online/AdManager.h"
#include "platform/ads/HouseAdService.h"


// Follows the ad behaviour from the command line into the running game: the parser turns the word
// after --ads into a behaviour or an error text, and a session built from the parsed options must
// hand the same behaviour to its ad service.
TEST(AdsFlag, ParsesTheThreeBehavioursAndRefusesOthers) {
    std::string error;
    auto plain = parseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ads, kv::AdBehaviour::Ready);
    for (auto [text, behaviour] : {std::pair{"ready", kv::AdBehaviour::Ready}, std::pair{"never", kv::AdBehaviour::Never},
                                   std::pair{"fail", kv::AdBehaviour::Fail}}) {
        auto o = parseCommandLine({"--ads", text}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->ads, behaviour);
    }
    EXPECT_FALSE(parseCommandLine({"--ads", "sometimes"}, error));
    EXPECT_EQ(error, "--ads: expected ready, never or fail, got sometimes");
    EXPECT_FALSE(parseCommandLine({"--ads"}, error));
    EXPECT_EQ(error, "--ads needs a value");
}

TEST(AdsFlag, TheSessionServesHouseAdsWithTheChosenBehaviour) {
    // The process id gives each run a data directory of its own, so test processes running side by
    // side do not share saved files.
    auto dir = std::filesystem::temp_directory_path() / ("korvalis-adsflag-" + std::to_string(::getpid()));
    std::string error;
    auto o = parseCommandLine({"--headless", "--seconds", "1", "--ads", "never", "--data-dir", dir.string()}, error);
    ASSERT_TRUE(o) << error;
    {
        GameSession session(*o);
        ASSERT_TRUE(session.prepare(error)) << error;
        auto* house = dynamic_cast<kv::HouseAdService*>(&AdManager::service(session.runtime()));
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(house->behaviour(), kv::AdBehaviour::Never);
    }
    // Removed after the inner block, when the session that uses the directory has been destroyed.
    std::filesystem::remove_all(dir);
}
