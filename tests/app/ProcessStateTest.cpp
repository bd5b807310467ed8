// Each holder of process-wide values hands its reset to ProcessState from its
// own file; this checks that the one reset reaches a value of every holder.
#include <gtest/gtest.h>
#include <functional>
#include "audio/AudioManager0.h"
#include "audio/FXManager0.h"
#include "audio/asScript.h"
#include "level/EWave03Spawner.h"
#include "meta/ClaimTime.h"
#include "online/AdManager.h"
#include "online/HouseAdCatalogue.h"
#include "online/PFManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/ProcessState.h"

namespace {

// The fallback is Never because the table below takes Ready as the start value: a service of
// another type then counts as changed.
kv::AdBehaviour adBehaviour() {
    auto* house = dynamic_cast<kv::HouseAdService*>(&AdManager::service());
    return house ? house->behaviour() : kv::AdBehaviour::Never;
}

const ClaimTime::Point kFixedClock = *ClaimTime::parse("2001-02-03 04:05:06");

TEST(ProcessStateTest, OneResetPutsBackAValueOfEveryHolder) {
    // Two rows create objects in this runtime through a captured reference, so it is declared
    // before the table and outlives it.
    kv::Runtime rt;
    // The functions need no runtime argument, as the values they touch belong to the whole
    // process.
    struct Holder {
        const char* name;
        std::function<void()> change;
        std::function<bool()> atStart;
    };
    const Holder holders[] = {
        {"Player", [] { Player::platino = 1; }, [] { return Player::platino == 5000; }},
        {"Controlador", [] { Controlador::escudosHabilitados = false; },
         [] { return Controlador::escudosHabilitados; }},
        {"CombatFlags", [] { CombatFlags::isEarthDestroyed = true; }, [] { return !CombatFlags::isEarthDestroyed; }},
        {"completion flags", [] { EWave03Spawner::eWave03Complete = true; },
         [] { return !EWave03Spawner::eWave03Complete; }},
        {"FXManager0", [] { FXManager0::volFX = 0.25f; }, [] { return FXManager0::volFX == 1.f; }},
        {"AudioManager0", [&rt] { rt.create("AudioManager0").add<AudioManager0>(); },
         [] { return !AudioManager0::instanceM; }},
        {"asScript", [&rt] { rt.create("Audio").add<asScript>(); }, [] { return !asScript::instanceM; }},
        {"PFManager", [] { PFManager::playFabId = "A1B2"; }, [] { return PFManager::playFabId.empty(); }},
        {"AdManager", [] { AdManager::useService(HouseAdCatalogue::makeService(kv::AdBehaviour::Never)); },
         [] { return adBehaviour() == kv::AdBehaviour::Ready; }},
        {"ClaimTime", [] { ClaimTime::setClock([] { return kFixedClock; }); },
         [] { return ClaimTime::now() != kFixedClock; }},
    };
    // Tests that ran earlier in this process may have left values changed, so the first reset
    // gives a known start.
    ProcessState::resetAll();
    for (const Holder& h : holders) {
        // All rows are changed before the second reset, so that single call has to restore them
        // together; for Player, platino goes from 5000 to 1 and back.
        h.change();
        EXPECT_FALSE(h.atStart()) << h.name << ": the change did not take";
    }
    // This reset is the one under test, and it also leaves start values behind for whichever test
    // runs next. A holder that did not hand in its reset fails by name in the loop below.
    ProcessState::resetAll();
    for (const Holder& h : holders) EXPECT_TRUE(h.atStart()) << h.name;
}

}  // namespace
