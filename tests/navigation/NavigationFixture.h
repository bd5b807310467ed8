#pragma once
// The world map, the level selects and the result screens as the game
// assembles them, with empty stand-ins for every other scene they lead to
// (each test can leave some out), house ads of a chosen behaviour and a
// signed-out backend.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/HouseAdCatalogue.h"
#include "online/BackendManager.h"
#include "platform/RuntimeFixture.h"
#include "platform/ads/HouseAdService.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/ResultScenes.h"
#include "scenes/WorldMapScene.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

class NavigationTest : protected FreshGameState, public RuntimeTest {
protected:
    // Scenes the screens lead to: the hub, options, and every level.
    static constexpr int kFirstLevelScene = scene::Tutorial, kLastLevelScene = scene::GlieseBoss;

    NavigationTest() {
        newGame(rt);
        resetAll();
        WorldMapScene::registerScene(rt);
        LevelSelectScenes::registerAll(rt);
        ResultScenes::registerAll(rt);
        useAds(kv::AdBehaviour::Ready);
    }
    ~NavigationTest() override { resetAll(); }

    void resetAll() { newGame(rt); }

    void useAds(kv::AdBehaviour b) {
        ads = HouseAdCatalogue::makeService(b);
        AdManager::useService(rt, ads);
    }

    // Empty stand-ins for the scenes the screens lead to, except `missing`.
    void addLeadingScenes(const std::set<int>& missing = {}) {
        for (int s : {1, 3})
            if (!missing.count(s)) rt.registerScene(s, "stand-in", [](kv::Runtime&) {});
        for (int s = kFirstLevelScene; s <= kLastLevelScene; ++s)
            if (!missing.count(s) && !rt.hasScene(s)) rt.registerScene(s, "level stand-in", [](kv::Runtime&) {});
    }

    // The progress record as the store holds it, so the screens' own record load keeps it.
    void store(int& field, int value) {
        field = value;
        for (auto& f : Player::fields())
            if (&f.value(game().record) == &field) f.save(rt);
    }

    void open(int scene) {
        rt.loadSceneNow(scene);
        frames(1);
    }

    // Shown or hidden, the object of this scene with that name.
    kv::Object& object(const std::string& name) {
        for (auto& o : rt.objects())
            if (o->name == name && !o->removalRequested()) return *o;
        ADD_FAILURE() << "no object " << name;
        return *rt.objects().front();
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    kv::Button& button(const std::string& name) {
        kv::Button* b = object(name).get<kv::Button>();
        if (!b) ADD_FAILURE() << name << " is no button";
        return *b;
    }
    bool usable(const std::string& name) { return button(name).isInteractable(); }
    // Presses as a finger does: only a button that can be pressed acts.
    bool press(const std::string& name) {
        bool pressed = button(name).press();
        frames(1);
        return pressed;
    }
    std::string text(const std::string& name) {
        kv::Text* t = object(name).getInChildren<kv::Text>();
        return t ? t->text : std::string{};
    }
    int effectsPlayed(const std::string& name) const {
        int n = 0;
        for (auto& e : kv::Trace::get().ofKind("sfx"))
            if (e.str("name") == name) ++n;
        return n;
    }

    std::shared_ptr<kv::HouseAdService> ads;
};
