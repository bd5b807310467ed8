#pragma once
// The real combat scene of an Earth level without its spawners, so a test
// places the attackers itself; the process-wide state at its start values,
// the trace captured, 60 frames a second, taps through the pointer as a
// person's finger makes them.
#include <gtest/gtest.h>
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "level/DefendedPlanet.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Vibration.h"
#include "scenes/CombatScene.h"
#include "scenes/CombatTemplates.h"
#include "support/FixtureTemplates.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

class CombatTest : protected FreshGameState, public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kEarthLevel2 = 9;
    static constexpr int kTutorial = 8;
    static constexpr int kFailedScene = scene::LevelFailed;

    CombatTest() {
        newGame(rt);
        reset();
        kv::Vibration::install(nullptr);
        kv::Trace::get().clear();
        kv::Trace::get().setCapture(true);
        CombatTemplates::registerAll(rt);
        FixtureTemplates::registerAll(rt);
        rt.registerScene(kFailedScene, "Level failed", [](kv::Runtime&) {});
    }
    ~CombatTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
        reset();
    }

    // Enters scene `build` as an Earth level; the level is what the scene's
    // world spawner would record.
    DefendedPlanet& enter(int build, int levelInWorld = 2) {
        rt.registerScene(build, "Combat", [this, levelInWorld, build](kv::Runtime& r) {
            planet_ = CombatScene::build(r, World::Earth, levelInWorld).ref<DefendedPlanet>();
            game().crossSceneValues.escenaActiva = build;
        });
        rt.loadSceneNow(build);
        frames(1);
        return *planet_.get();
    }
    DefendedPlanet* planet() const { return planet_.get(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // An object of a tag with a collider, as the weapons and the moon are.
    kv::Object& toucher(const std::string& tag, kv::Vec3 at, float radius = 0.3f) {
        kv::Object& o = rt.create(tag);
        o.tag = tag;
        kv::ColliderDef c;
        c.name = tag;
        c.radius = radius;
        o.addCollider(c);
        o.setPosition(at);
        return o;
    }

    // A finger down on a world point for one frame, then up.
    void tapAt(kv::Vec2 world) {
        kv::PointerState p;
        p.down = p.held = true;
        p.screen = rt.camera().worldToScreen(world);
        rt.setPointer(p);
        frames(1);
        p.down = p.held = false;
        p.up = true;
        rt.setPointer(p);
        frames(1);
        rt.setPointer({});
    }

    int played(const std::string& effect) const {
        int n = 0;
        for (auto& e : kv::Trace::get().ofKind("sfx"))
            if (e.str("name") == effect) ++n;
        return n;
    }

    void reset() { newGame(rt); }

    kv::Runtime rt;

private:
    kv::Ref<DefendedPlanet> planet_;
};
