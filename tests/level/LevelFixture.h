/*
 * Starts level tests from a new game and lets them read back what happened from the captured
 * trace, not from the spawners. Derived fixtures add the game's own templates on top of those
 * registered here.
 */
#pragma once
// A runtime with the fixture templates, the process-wide state at its
// process-start values and the trace captured, advanced at 60 frames a second.
#include <gtest/gtest.h>
#include "support/FrameDrivenTest.h"
#include <functional>
#include <map>
#include "content/SceneId.h"
#include "level/DiamondDebrisSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "support/FixtureTemplates.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

// FreshGameState stands first among the bases, so it is built before FrameDrivenTest and destroyed
// after it.
class LevelTest : protected FreshGameState, public FrameDrivenTest {
protected:

    LevelTest() {
        newGame(rt);
        captureTrace();
        FixtureTemplates::registerAll(rt);
        rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime&) {});
    }
    ~LevelTest() override {
    }

    // Loads scene `build`, built by `assemble`.
    void enterScene(int build, std::function<void(kv::Runtime&)> assemble) {
        rt.registerScene(build, "Test scene", std::move(assemble));
        rt.loadSceneNow(build);
    }
    double now() const { return rt.time().unscaledTime; }
    // Counts trace entries, not living objects, so attackers destroyed since still count.
    std::size_t spawnsOf(const std::string& tag) const {
        std::size_t n = 0;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == tag) ++n;
        return n;
    }
    void removeAll(const std::string& tag) {
        for (kv::Object* o : rt.findAllWithTag(tag)) o->destroy();
    }
    // Gives the time of the first matching entry, or -1 if the scene was not loaded.
    double firstSceneLoadAt(int build) const {
        for (auto& e : kv::Trace::get().ofKind("scene"))
            if (e.fields.value("build", -1) == build) return e.t;
        return -1;
    }

};
