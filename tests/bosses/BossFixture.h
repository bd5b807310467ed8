#pragma once
// Boss fights headless: the process-wide state at its start values, the trace
// captured, every sound effect, and the result scenes as empty stand-ins so a
// load of them shows on the trace. Advanced at 60 frames a second.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "arsenal/HexaCannon.h"
#include "audio/FXManager0.h"
#include "audio/SoundPlayers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Vibration.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiLayout.h"
#include "state/CombatFlags.h"
#include "state/Controlador.h"
#include "state/Player.h"

class BossTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kLevelWonScene = 6;
    static constexpr int kLevelFailedScene = 7;

    BossTest() {
        resetState();
        kv::Vibration::install(nullptr);
        kv::Trace::get().clear();
        kv::Trace::get().setCapture(true);
        rt.registerScene(kLevelWonScene, "Level won", [](kv::Runtime&) {});
        rt.registerScene(kLevelFailedScene, "Level failed", [](kv::Runtime&) {});
    }
    ~BossTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
        resetState();
    }
    static void resetState() {
        Player::resetToProcessStart();
        Controlador::resetToProcessStart();
        CombatFlags::resetToProcessStart();
        FXManager0::ResetStatics();
        HexaCannon::ResetStatics();
    }

    // Loads scene `build`, built by `assemble` after a sound-effect player.
    void enterScene(int build, std::function<void(kv::Runtime&)> assemble) {
        rt.registerScene(build, "Test scene", [assemble](kv::Runtime& r) {
            r.create("FXManager0").add<FXManager0>(SoundPlayers::EffectList());
            assemble(r);
        });
        rt.loadSceneNow(build);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Runs frames until `done` holds, at most `limit` seconds; false if it never did.
    bool runUntil(const std::function<bool()>& done, double limit = 60) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            rt.frame(kFrame);
        }
        return done();
    }
    double now() const { return rt.time().time; }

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

    kv::Runtime rt;
};
