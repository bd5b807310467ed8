// The skins panel of the hub: the toggles show the stored slots, turning one
// on equips it alone, and closing the panel always leaves one skin equipped
// and stores the six slots.
#include <array>
#include "MenuFixture.h"
#include "platform/ui/Toggle.h"

namespace {

using Slots = std::array<int, Player::kEquippableSkins>;

class Skins : public MenuTest {
protected:
    void withSlots(const Slots& s) {
        for (int n = 0; n < Player::kEquippableSkins; ++n)
            rt.prefs().setInt("skin" + std::to_string(n), s[n]);
        rt.prefs().setInt("primeraVez", 1);
        load(1);
    }
    kv::Toggle& toggle(int n) { return get<kv::Toggle>("Toggle" + std::to_string(n)); }
    // A tap flips a toggle that can be used.
    void tap(int n) {
        kv::Toggle& t = toggle(n);
        if (t.isInteractable()) t.pointerUp({}, true);
    }
    Slots memory() {
        Slots s;
        for (int n = 0; n < Player::kEquippableSkins; ++n) s[n] = Player::skinSlot(game().record, n);
        return s;
    }
    Slots stored() {
        Slots s;
        for (int n = 0; n < Player::kEquippableSkins; ++n) s[n] = rt.prefs().getInt("skin" + std::to_string(n), -1);
        return s;
    }
};

TEST_F(Skins, TogglesShowTheStoredSlotsAndTheDefaultSkinIsNeverLocked) {
    withSlots({0, 2, 1, 0, 1, 0});
    ASSERT_TRUE(press("EntrarSkins"));
    EXPECT_FALSE(shown("canvasH"));
    EXPECT_TRUE(shown("canvasSkins"));
    const bool on[] = {false, true, false, false, false, false};
    const bool usable[] = {true, true, true, false, true, false};
    for (int n = 0; n < Player::kEquippableSkins; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(toggle(n).isOn(), on[n]);
        EXPECT_EQ(toggle(n).isInteractable(), usable[n]);
    }
    // Showing the slots does not rewrite them.
    EXPECT_EQ(memory(), (Slots{0, 2, 1, 0, 1, 0}));
}

TEST_F(Skins, TurningOnAToggleEquipsItAloneAndLeavesUnownedSkinsAlone) {
    withSlots({2, 1, 0, 1, 0, 0});
    press("EntrarSkins");
    tap(3);
    EXPECT_EQ(memory(), (Slots{1, 1, 0, 2, 0, 0}));
    EXPECT_TRUE(toggle(3).isOn());
    EXPECT_FALSE(toggle(0).isOn());
    // Skins not owned cannot be picked.
    tap(2);
    EXPECT_FALSE(toggle(2).isOn());
    EXPECT_EQ(memory(), (Slots{1, 1, 0, 2, 0, 0}));
    press("SalirSkins");
    EXPECT_EQ(stored(), (Slots{1, 1, 0, 2, 0, 0}));
    EXPECT_TRUE(shown("canvasH"));
    EXPECT_FALSE(shown("canvasSkins"));
}

TEST_F(Skins, ClosingWithEveryToggleOffEquipsTheDefaultSkin) {
    withSlots({1, 0, 1, 2, 0, 1});
    press("EntrarSkins");
    tap(3);  // off: the slot keeps its value until the panel closes
    EXPECT_FALSE(toggle(3).isOn());
    EXPECT_EQ(game().record.skin3, 2);
    kv::Toggle& defaultSkin = toggle(0);
    press("SalirSkins");
    EXPECT_TRUE(defaultSkin.isOn());
    EXPECT_EQ(memory(), (Slots{2, 0, 1, 1, 0, 1}));
    EXPECT_EQ(stored(), (Slots{2, 0, 1, 1, 0, 1}));
    EXPECT_EQ(played("buttonFX"), 2);
}

TEST_F(Skins, StartPlayingButtonGrowsInBeforeItCanBePressed) {
    rt.prefs().setInt("primeraVez", 1);
    load(1);
    kv::Object& go = obj("letsGoButton");
    EXPECT_FALSE(press("letsGoButton"));
    seconds(0.8);
    EXPECT_NEAR(go.localScale().x, 1.2f, 0.02f);
    seconds(0.75);
    EXPECT_FALSE(press("letsGoButton"));
    EXPECT_NEAR(go.localScale().x, 1.f, 1e-4f);
    seconds(0.1);
    ASSERT_TRUE(press("letsGoButton"));
    frames(1);
    EXPECT_EQ(rt.activeScene(), kWorldMap);
}

}  // namespace
