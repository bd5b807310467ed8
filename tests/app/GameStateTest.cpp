// A fresh game is a new GameState: nothing a run changes reaches the next one,
// whether it is a name of the state registry or a value a holder keeps in its part.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "audio/NamedMusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "meta/ClaimTime.h"
#include "online/AdManager.h"
#include "online/HouseAdCatalogue.h"
#include "online/BackendManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "scenes/SceneCatalogue.h"
#include "state/GameState.h"
#include "state/StateRegistry.h"

namespace {

// One game in its runtime, booted as a session boots it.
struct Game {
    // The runtime is handed the address of this state. Members are destroyed in reverse order, so
    // declaring the state first keeps it alive until the runtime is gone.
    GameState state;
    kv::Runtime rt;
    Game() {
        // bootGame receives only the runtime, so the state must be attached before the boot.
        rt.setGameData(&state);
        bootGame(rt);
    }
    StateRegistry& registry() { return state.registry(); }
};

// A value of the same kind that differs from `now`.
std::string otherThan(const nlohmann::json& now) {
    // The result is text because StateField::write takes text. A boolean is flipped.
    if (now.is_boolean()) return now.get<bool>() ? "false" : "true";
    // Zero becomes 1 and any other integer becomes 0, so 5000 gives "0".
    if (now.is_number_integer()) return std::to_string(now.get<int>() == 0 ? 1 : 0);
    // What is left is read as a float and moved by 1.5, so 1.0 gives "2.500000". A field that is
    // neither boolean nor number would throw here.
    return std::to_string(now.get<float>() + 1.5f);
}

TEST(GameStateTest, EveryRegisteredNameOfAFreshGameHasItsStartValueWhateverTheLastGameDid) {
    nlohmann::json atStart;
    {
        // The inner scope ends the first game before the second is built; only the dump of its
        // start values outlives it.
        Game first;
        atStart = first.registry().dump();
        // With no fields the loops below would pass without checking anything.
        ASSERT_FALSE(first.registry().fields().empty());
        for (const StateField& f : first.registry().fields()) {
            const nlohmann::json before = f.read();
            ASSERT_TRUE(f.write(otherThan(before))) << f.name;
            // A write that reports success but changes nothing would make the comparison with the
            // second game meaningless.
            EXPECT_NE(f.read(), before) << f.name << ": the change did not take";
        }
    }
    Game second;
    // The dump is keyed by name, so the count also differs if two fields share a name and fall
    // into one key.
    EXPECT_EQ(second.registry().fields().size(), atStart.size());
    // A name absent from the dump yields null here and so fails the comparison.
    for (const StateField& f : second.registry().fields()) EXPECT_EQ(f.read(), atStart[f.name]) << f.name;

    // A few of the start values themselves.
    EXPECT_EQ(atStart["platino"], 5000);
    // Comparing two games only shows that they agree. These literals also catch a start value that
    // changed for both.
    EXPECT_EQ(atStart["escudos"], 5);
    EXPECT_EQ(atStart["hexa"], 1);
    EXPECT_EQ(atStart["misiles"], 3);
    EXPECT_EQ(atStart["Controlador.escudosHabilitados"], true);
    EXPECT_EQ(atStart["EWave02Spawner.eWave02Complete"], false);
    EXPECT_EQ(atStart["Boss4.boss4Health"], 600);
}

// A service of another type gives a null cast and reads as Never, so it cannot pass for the Ready
// that a new game is expected to have.
kv::AdBehaviour adBehaviour(kv::Runtime& rt) {
    auto* house = dynamic_cast<kv::HouseAdService*>(&AdManager::service(rt));
    return house ? house->behaviour() : kv::AdBehaviour::Never;
}

// The parse result is dereferenced unchecked, so the text must stay in a form that
// ClaimTime::parse accepts.
const ClaimTime::Point kFixedClock = *ClaimTime::parse("2001-02-03 04:05:06");

TEST(GameStateTest, WhatTheHoldersKeepForAGameStartsAfreshInTheNext) {
    // Both functions take the runtime as an argument, so the same row can change the first game
    // and then inspect the second.
    struct Holder {
        const char* name;
        std::function<void(kv::Runtime&)> change;
        std::function<bool(kv::Runtime&)> atStart;
    };
    const Holder holders[] = {
        {"FXManager0", [](kv::Runtime& rt) { SoundEffectPlayer::shared(rt).volFX = 0.25f; },
         [](kv::Runtime& rt) { return SoundEffectPlayer::shared(rt).volFX == 1.f; }},
        {"AudioManager0", [](kv::Runtime& rt) { rt.create("AudioManager0").add<NamedMusicPlayer>(); },
         [](kv::Runtime& rt) { return !NamedMusicPlayer::instanceM(rt); }},
        {"asScript", [](kv::Runtime& rt) { rt.create("Audio").add<MenuMusicPlayer>(); },
         [](kv::Runtime& rt) { return !MenuMusicPlayer::instanceM(rt); }},
        {"PFManager", [](kv::Runtime& rt) { BackendManager::shared(rt).playFabId = "A1B2"; },
         [](kv::Runtime& rt) { return BackendManager::shared(rt).playFabId.empty(); }},
        {"AdManager", [](kv::Runtime& rt) { AdManager::useService(rt, HouseAdCatalogue::makeService(kv::AdBehaviour::Never)); },
         [](kv::Runtime& rt) { return adBehaviour(rt) == kv::AdBehaviour::Ready; }},
        {"ClaimTime", [](kv::Runtime& rt) { ClaimTime::setClock(rt, [] { return kFixedClock; }); },
         [](kv::Runtime& rt) { return ClaimTime::now(rt) != kFixedClock; }},
    };
    {
        Game first;
        for (const Holder& h : holders) {
            h.change(first.rt);
            // Each row must first be seen to leave its start value, or the check on the second
            // game would prove nothing.
            EXPECT_FALSE(h.atStart(first.rt)) << h.name << ": the change did not take";
        }
    }
    Game second;
    for (const Holder& h : holders) EXPECT_TRUE(h.atStart(second.rt)) << h.name;
}

}  // namespace
