#pragma once
// The menu screens as the game builds them, in a headless runtime at 60 fps,
// from process-start values and an empty store. Scenes the menus lead to
// (the world map, the achievements) are empty stand-ins here.
#include <gtest/gtest.h>
#include <string>
#include "audio/NamedMusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "online/AdManager.h"
#include "online/BackendManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppExit.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "scenes/MenuScenes.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/ScreenProbe.h"
#include "support/FreshGameState.h"

class MenuTest : protected FreshGameState, public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kWorldMap = 2;

    MenuTest() {
        newGame(rt);
        resetAll();
        kv::Trace::get().setCapture(true);
        kv::Trace::get().clear();
        MenuScenes::registerAll(rt);
        rt.registerScene(kWorldMap, "World map", [](kv::Runtime&) {});
    }
    ~MenuTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
        resetAll();
    }
    void resetAll() {
        newGame(rt);
        kv::AppExit::reset();
    }

    void load(int build) {
        rt.loadSceneNow(build);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    kv::Object& obj(const std::string& name) {
        kv::Object* o = rt.findByName(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : *rt.findByName("Player");
    }
    template <class T>
    T& get(const std::string& name) {
        T* c = obj(name).template get<T>();
        if (!c) throw std::runtime_error(name + " has no such component");
        return *c;
    }
    bool shown(const std::string& name) const { return probe::shown(rt, name); }
    // Presses a button as a release over it does; false when it cannot be pressed.
    bool press(const std::string& name) { return probe::press(rt, name); }
    int played(const std::string& effect) const { return probe::played(effect); }

    kv::Runtime rt;
};
