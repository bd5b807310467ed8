#pragma once
// The world map as the game assembles it, with the shop opened through its
// button, a fixed clock for the factories' claim times, and the record as
// each case stores it before the map loads.
#include <array>
#include <string>
#include "content/SceneId.h"
#include "meta/ClaimTime.h"
#include "meta/ShopScript.h"
#include "navigation/NavigationFixture.h"
#include "navigation/WorldMapScript.h"
#include "platform/store/PreferenceStore.h"

class ShopTest : public NavigationTest {
protected:
    // 2026-03-07 18:05:09 local time.
    static ClaimTime::Point purchaseTime() { return *ClaimTime::parse("2026-03-07 18:05:09"); }

    ShopTest() {
        addLeadingScenes();
        ClaimTime::setClock(rt, [] { return purchaseTime(); });
    }
    ~ShopTest() override { ClaimTime::setClock(rt, {}); }

    void openShop() {
        open(scene::WorldMap);
        press("EntrarShopButton");
        seconds(WorldMapScript::kShopSeconds + 0.1);
    }
    // On whichever page: a label put up, a button the shop has locked.
    bool up(const std::string& name) { return object(name).activeSelf(); }
    bool locked(const std::string& name) { return !button(name).interactable; }
    std::string childText(const std::string& name, const std::string& child) {
        kv::Object* c = object(name).findChild(child);
        kv::Text* t = c ? c->get<kv::Text>() : nullptr;
        return t ? t->text : std::string{};
    }

    ShopScript& shop() { return *object("canvasShop").get<ShopScript>(); }

    // The whole record, to tell what a purchase changed.
    std::array<int, Player::kFieldCount> record() {
        std::array<int, Player::kFieldCount> r{};
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = Player::fields()[i].value(game().record);
        return r;
    }
    // The record as the store holds it.
    std::array<int, Player::kFieldCount> stored() {
        std::array<int, Player::kFieldCount> r{};
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = rt.prefs().getInt(std::string(Player::fields()[i].key), -999);
        return r;
    }
};
