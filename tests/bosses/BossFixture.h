#pragma once
// Boss fights headless: the process-wide state at its start values, the trace
// captured, every sound effect, and the result scenes as empty stand-ins so a
// load of them shows on the trace. Advanced at 60 frames a second.
#include <gtest/gtest.h>
#include "support/FrameDrivenTest.h"
#include <functional>
#include <string>
#include "arsenal/HexaCannon.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/SoundPlayers.h"
#include "bosses/BossBase.h"
#include "content/SceneId.h"
#include "level/DefendedPlanet.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Vibration.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiLayout.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

class BossTest : protected FreshGameState, public FrameDrivenTest {
protected:

    BossTest() {
        newGame(rt);
        resetState();
        kv::Vibration::install(nullptr);
        captureTrace();
        rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime&) {});
        rt.registerScene(scene::LevelFailed, "Level failed", [](kv::Runtime&) {});
    }
    ~BossTest() override {
        resetState();
    }
    void resetState() { newGame(rt); }

    // Loads scene `build`, built by `assemble` after a sound-effect player.
    void enterScene(int build, std::function<void(kv::Runtime&)> assemble) {
        rt.registerScene(build, "Test scene", [assemble](kv::Runtime& r) {
            r.create("FXManager0").add<SoundEffectPlayer>(SoundPlayers::EffectList());
            assemble(r);
        });
        rt.loadSceneNow(build);
    }
    double now() const { return rt.time().time; }

    // Boss n's alive flag as the game reads it: the live boss's, or what the last one left.
    bool bossAlive(int n) { return BossBase::aliveInGame(rt, n); }
    // Boss n's health: the live boss's, or what the last one left.
    int& bossHealth(int n) {
        BossBase* b = BossBase::live(rt, n);
        return b ? b->health : bossRecord(n).health;
    }
    // What the last boss n left in the game's state, or what it starts a game with.
    BossFightState::Record& bossRecord(int n) { return BossBase::fight(rt).records[n - 1]; }

    // Loads boss level `build` from progress `level`, two frames in, with a
    // planet that outlasts any fight and the trace from here on.
    void enterBossLevel(int build, int level) {
        game().record.level = level;
        rt.loadSceneNow(build);
        for (int i = 0; i < 2; ++i) rt.frame(kFrame);
        if (auto* earth = rt.findComponent<DefendedPlanet>()) earth->health = kPlanetOutlasts;
        kv::Trace::get().clear();
    }
    static constexpr int kPlanetOutlasts = 1000000;

    // A finger on the middle of a UI element: down in one frame, up in the next.
    void pressUi(const std::string& name) {
        kv::Object* o = rt.findByName(name);
        ASSERT_NE(o, nullptr) << name;
        auto frame = kv::UiLayout::frameOf(*o);
        ASSERT_TRUE(frame.has_value()) << name;
        kv::PointerState p;
        p.screen = kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(frame->toCanvas.apply(frame->center()));
        p.down = p.held = true;
        rt.setPointer(p);
        rt.frame(kFrame);
        p.down = p.held = false;
        p.up = true;
        rt.setPointer(p);
        rt.frame(kFrame);
        rt.setPointer({});
    }

    // A weapon's trigger (an object carrying `tag`) touching what stands at
    // `at` from the next physics step; removed after `seconds`.
    kv::Object& touch(const std::string& tag, kv::Vec3 at, double seconds = 2.5) {
        auto& o = rt.create(tag + "Fixture");
        o.tag = tag;
        o.setPosition(at);
        kv::ColliderDef c;
        c.name = tag;
        c.radius = 0.3f;
        o.addCollider(c);
        o.destroy(static_cast<float>(seconds));
        return o;
    }

    std::vector<double> spawnTimes(const std::string& tag) const {
        std::vector<double> out;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == tag) out.push_back(e.t);
        return out;
    }
    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (auto& e : kv::Trace::get().ofKind("sfx"))
            if (e.str("name") == name) ++n;
        return n;
    }
    // When scene `build` was loaded, or -1.
    double sceneLoadAt(int build) const {
        for (auto& e : kv::Trace::get().ofKind("scene"))
            if (e.fields.value("build", -1) == build) return e.t;
        return -1;
    }
    std::vector<std::string> storeWrites() const {
        std::vector<std::string> keys;
        for (auto& e : kv::Trace::get().ofKind("store")) keys.push_back(e.str("key"));
        return keys;
    }

};

// A boss's level end from one `level`: what `level` becomes and what it pays.
struct BossPayment {
    int levelBefore;
    int levelAfter;
    int platinum;
    int hexa;
};
inline void PrintTo(const BossPayment& c, std::ostream* os) { *os << "level " << c.levelBefore; }
