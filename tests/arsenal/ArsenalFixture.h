#pragma once
// A combat scene with the arsenal in it and nothing else: the UI canvas with
// the flash overlay, the camera rig, the weapons from the scene's own
// assembly, a sound-effect player with the weapons' effects, the fixture
// enemies, and the process-wide state at its start values. Advanced at 60
// frames a second; touches go through the same pointer path as a person's.
#include <gtest/gtest.h>
#include "support/FrameDrivenTest.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "arsenal/HexaCannon.h"
#include "audio/CameraRig.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/FlashImageScript.h"
#include "content/SceneId.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Vibration.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayout.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/ArsenalTemplates.h"
#include "support/FixtureTemplates.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

// Counts what a kill could split: every write stored on its own, and every batch of them.
class CommitCountingStore : public kv::MemoryPreferenceStore {
public:
    int commits = 0;

protected:
    bool persist(const std::string& key, const kv::PreferenceValue& value, std::string& error) override {
        if (!inBatch_) ++commits;
        return MemoryPreferenceStore::persist(key, value, error);
    }
    bool beginBatch(std::string&) override { return inBatch_ = true; }
    bool commitBatch(std::string&) override {
        inBatch_ = false;
        ++commits;
        return true;
    }
    void rollbackBatch() override { inBatch_ = false; }

private:
    bool inBatch_ = false;
};

class ArsenalTest : protected FreshGameState, public FrameDrivenTest {
protected:
    static constexpr int kLevelScene = scene::FirstEarthWave;

    ArsenalTest() {
        newGame(rt);
        resetState();
        kv::Vibration::install(nullptr);
        captureTrace();
        ArsenalTemplates::registerAll(rt);
        FixtureTemplates::registerAll(rt);
        rt.registerScene(scene::WorldMap, "World map", [](kv::Runtime&) {});
    }
    ~ArsenalTest() override {
        resetState();
    }
    void resetState() { newGame(rt); }

    // Loads a combat scene of build `build` with the arsenal and whatever `more` adds.
    void enterLevel(int build = kLevelScene, std::function<void(kv::Runtime&)> more = {}) {
        rt.registerScene(build, "Arsenal fixture", [this, build, more](kv::Runtime& r) {
            game().crossSceneValues.escenaActiva = build;  // the level's spawner would record it
            std::vector<SoundFX> sounds;
            for (const char* name : {"SL", "sa", "sd", "sh", "buttonFX"}) {
                SoundFX fx;
                fx.nameFX = name;
                fx.clipFX = std::make_shared<const kv::AudioClip>(name, std::vector<float>(64, 0.1f));
                sounds.push_back(std::move(fx));
            }
            r.create("FX").add<SoundEffectPlayer>(std::move(sounds));
            CameraRig::Build(r);
            auto& canvas = r.create("Canvas");
            canvas.add<kv::UiCanvas>();
            FlashImageScript::CreateOverlay(canvas);
            parts = ArsenalPanel::add(r, canvas);
            if (more) more(r);
        });
        rt.loadSceneNow(build);
        frames(1);
    }

    double now() const { return rt.time().time; }

    // The pointer goes down at a world point for one frame and comes up in the next.
    void touchScreen(kv::Vec2 screen) {
        kv::PointerState p;
        p.down = p.held = true;
        p.screen = screen;
        rt.setPointer(p);
        rt.frame(kFrame);
        p.down = p.held = false;
        p.up = true;
        rt.setPointer(p);
        rt.frame(kFrame);
        p.up = false;
        rt.setPointer(p);
    }
    void touch(kv::Vec2 world) { touchScreen(rt.camera().worldToScreen(world)); }
    // Moves the pointer without touching (a mouse hovering).
    void point(kv::Vec2 world) {
        kv::PointerState p;
        p.screen = rt.camera().worldToScreen(world);
        rt.setPointer(p);
    }
    // A touch on the middle of a UI element, as a finger presses a button.
    void touchUi(const std::string& name) {
        kv::Object* o = rt.findByName(name);
        ASSERT_NE(o, nullptr) << name;
        auto frame = kv::UiLayout::frameOf(*o);
        ASSERT_TRUE(frame.has_value()) << name;
        kv::Vec2 canvasPoint = frame->toCanvas.apply(frame->center());
        touchScreen(kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(canvasPoint));
    }
    kv::Button& button(const std::string& name) {
        kv::Object* o = rt.findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<kv::Button>();
    }

    kv::Object& place(const std::string& tag, kv::Vec2 at, float radius = 0.3f, int layer = 0) {
        auto& o = rt.create(tag + "Fixture");
        o.tag = tag;
        o.layer = layer;
        o.setPosition({at, 0});
        kv::ColliderDef c;
        c.name = tag;
        c.radius = radius;
        o.addCollider(c);
        return o;
    }

    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (auto& e : kv::Trace::get().ofKind("sfx"))
            if (e.str("name") == name) ++n;
        return n;
    }
    std::vector<kv::TraceEvent> spawnsOf(const std::string& tag) const {
        std::vector<kv::TraceEvent> out;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == tag) out.push_back(e);
        return out;
    }
    int stored(const std::string& key) { return rt.prefs().getInt(key, -1); }

    ArsenalPanel::Parts parts;
};
