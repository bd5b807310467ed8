// The shop: every purchase all or nothing at its exact price, the bundles'
// clamps, the factories and their claim times, the HexaCannon, the skins,
// the HexaBomb packs, what a reopened shop shows, the tabs and the upload.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "content/Palette.h"
#include "content/SceneId.h"
#include "online/OfflineBackendClient.h"
#include "online/ReminderScheduler.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Image.h"
#include "scenes/ShopPanel.h"
#include "shop/ShopFixture.h"
#include "state/ProgressSaver.h"
#include "support/OfferedReminders.h"

namespace {

using S = ShopScript;

// One row of the purchase table. The test calls the ShopScript method through the pointer, puts
// exactly the price or one unit less in the wallet, and expects the sound once when the purchase
// goes through. The name is used only to label a failure.
struct Handler {
    const char* name;
    void (S::*buy)();
    S::Price price;
    const char* sound;
    std::function<void(ProgressRecord&)> setup;  // what makes the good available beyond the defaults
};

// The cannon's level upgrades are turned down while user is 0, so their rows need this before they
// can buy. BuyHexaCannonPL has no setup because it is the purchase that sets user to 1.
const auto unlocked = [](ProgressRecord& record) { record.user = 1; };

// The table is built at the first call and handed out by reference afterwards. Upgrades of a
// single level expect the wrench sound and the other purchases expect hxspend. A new purchase
// method gets the all-or-nothing check only once it has a row here.
const std::vector<Handler>& everyHandler() {
    static const std::vector<Handler> all = {
        {"UpgradeSatPL", &S::UpgradeSatPL, S::kSatellitePL, "wrench", {}},
        {"UpgradeSatHX", &S::UpgradeSatHX, S::kSatelliteHX, "wrench", {}},
        {"UpgradeShieldPL", &S::UpgradeShieldPL, S::kShieldPL, "wrench", {}},
        {"UpgradeShieldHX", &S::UpgradeShieldHX, S::kShieldHX, "wrench", {}},
        {"UpgradeHexacannonHX", &S::UpgradeHexacannonHX, S::kCannonLevelHX, "wrench", unlocked},
        {"BuyHexaCannonFullHX", &S::BuyHexaCannonFullHX, S::kCannonFullHX, "hxspend", unlocked},
        {"BuyHexaCannonPL", &S::BuyHexaCannonPL, S::kCannonUnlockPL, "hxspend", {}},
        {"ComprarSkin1HX", &S::BuySkin1HX, S::kSkinHX, "hxspend", {}},
        {"ComprarSkin2HX", &S::BuySkin2HX, S::kSkinHX, "hxspend", {}},
        {"ComprarSkin3HX", &S::BuySkin3HX, S::kSkinHX, "hxspend", {}},
        {"ComprarSkin4HX", &S::BuySkin4HX, S::kSkinHX, "hxspend", {}},
        {"ComprarSkin5HX", &S::BuySkin5HX, S::kSkinHX, "hxspend", {}},
        {"ComprarSkin1PL", &S::BuySkin1PL, S::kSkinPL, "hxspend", {}},
        {"ComprarSkin2PL", &S::BuySkin2PL, S::kSkinPL, "hxspend", {}},
        {"ComprarSkin3PL", &S::BuySkin3PL, S::kSkinPL, "hxspend", {}},
        {"ComprarSkin4PL", &S::BuySkin4PL, S::kSkinPL, "hxspend", {}},
        {"ComprarSkin5PL", &S::BuySkin5PL, S::kSkinPL, "hxspend", {}},
        {"BuySFactoryHX", &S::BuySFactoryHX, S::kFactoryHX, "hxspend", {}},
        {"BuySFactoryPL", &S::BuySFactoryPL, S::kFactoryPL, "hxspend", {}},
        {"BuyGFactoryHX", &S::BuyGFactoryHX, S::kFactoryHX, "hxspend", {}},
        {"BuyGFactoryPL", &S::BuyGFactoryPL, S::kFactoryPL, "hxspend", {}},
        {"Buy2FactoryHX", &S::Buy2FactoryHX, S::kBothFactoriesHX, "hxspend", {}},
        {"BuyPromo1HX", &S::BuyPromo1HX, S::kBundleHX, "hxspend", {}},
        {"BuyPromo2HX", &S::BuyPromo2HX, S::kBundleHX, "hxspend", {}},
        {"BuyPromo3HX", &S::BuyPromo3HX, S::kBundleHX, "hxspend", {}},
        {"BuyPromo4HX", &S::BuyPromo4HX, S::kBundleHX, "hxspend", {}},
        {"BuyPromo1PL", &S::BuyPromo1PL, S::kBundlePL, "hxspend", {}},
        {"BuyPromo2PL", &S::BuyPromo2PL, S::kBundlePL, "hxspend", {}},
        {"BuyPromo3PL", &S::BuyPromo3PL, S::kBundlePL, "hxspend", {}},
        {"BuyPromo4PL", &S::BuyPromo4PL, S::kBundlePL, "hxspend", {}},
        {"BuyHexaBombsHX", &S::BuyHexaBombsHX, S::kHexaBombsHX, "hxspend", {}},
        {"BuyHexaBombsPL", &S::BuyHexaBombsPL, S::kHexaBombsPL, "hxspend", {}},
    };
    return all;
}

// Returns the field itself and not a copy, so that the caller can set the balance as well as read
// it.
int& balance(ProgressRecord& record, S::Currency c) { return c == S::Currency::PL ? record.platino : record.hexa; }

// A client that is signed in and counts the records it is asked to upload.
struct SignedInBackend : OfflineBackendClient {
    // Counts requests only. Neither callback is called, so the tests look at what the shop asked
    // for and not at how an upload ends.
    int uploads = 0;
    bool isSignedIn() const override { return true; }
    void updateUserData(const UserData& d, Done ok, Failure) override {
        // Updates without a Datos entry are other user data and must not raise the count.
        if (d.count("Datos")) ++uploads;
    }
};

// Reminders a device must ask for are offered at a purchase they serve: a factory, whose
// batches they announce; not at one they do not serve.
TEST_F(ShopTest, AFactoryBoughtOffersRemindersWithTheirReason) {
    // The test keeps its own share of the service, so it can still read the collected reasons
    // after the scheduler has been given the same object.
    auto offers = std::make_shared<OfferedReminders>();
    ReminderScheduler::useService(rt, offers);
    store(game().record.hexa, 14);  // a skin's 2 and a factory's 12
    openShop();
    press("pestanaHexa");
    press("skin3HX");
    ASSERT_EQ(game().record.skin3, 1);
    // This is checked between the two purchases. Checked only at the end, an offer made by the
    // skin could pass for the factory's.
    EXPECT_TRUE(offers->reasons.empty()) << "a skin needs no reminder";
    press("buySFactoryHX");
    ASSERT_EQ(game().record.factorys, S::kShieldsFactory);
    // An ASSERT, because the next line reads element 0 and an empty list would make that an
    // invalid access.
    ASSERT_EQ(offers->reasons.size(), 1u);
    EXPECT_NE(offers->reasons[0].find("factory has a new batch ready"), std::string::npos) << offers->reasons[0];
    ReminderScheduler::useService(rt, nullptr);
}

}  // namespace

// Takes every row of the table through two rounds, each from a first run. A skin at 2 HX, for
// example, is tried with 1 HX, where the record must stay as it was, and then with 2 HX, where the
// balance must end at exactly 0. The handlers are called directly, so neither the tab on show nor
// a locked button plays a part.
TEST_F(ShopTest, EveryPurchaseIsRefusedOneShortAndLeavesNothingBelowZeroAtItsExactPrice) {
    for (const Handler& h : everyHandler()) {
        for (int shortBy : {1, 0}) {
            SCOPED_TRACE(std::string(h.name) + (shortBy ? " one short" : " at the exact price"));
            // A first run each time: the defaults, nothing bought.
            game().record = {};
            // The store has to be emptied along with the record, since keys left by the previous
            // round would bring its purchase into this one.
            for (const std::string& key : rt.prefs().keys()) rt.prefs().deleteKey(key);
            openShop();
            // The setup has to follow openShop, because opening the map loads the record and would
            // replace values set only in memory. The shop's buttons do not reflect this change,
            // which does not matter for a direct call.
            if (h.setup) h.setup(game().record);
            // Both balances go to 0 before the right one is filled. A handler that charged the
            // other currency would then be refused even in the round at the exact price.
            balance(game().record, S::Currency::PL) = 0;
            balance(game().record, S::Currency::HX) = 0;
            balance(game().record, h.price.currency) = h.price.amount - shortBy;
            // Brings the store level with the record just edited. Without it the comparison of the
            // two at the end of the round would fail on a refusal, which writes nothing, for
            // reasons that have nothing to do with the purchase.
            ProgressSaver::Save_ALL(rt);
            const auto before = record();
            // Opening the shop plays a button sound of its own, and the previous round left its
            // sounds too. Clearing here makes the counts below cover this one purchase.
            kv::Trace::get().clear();

            (shop().*h.buy)();
            frames(1);

            if (shortBy) {
                EXPECT_EQ(record(), before) << "nothing changes";
                EXPECT_EQ(effectsPlayed("ner"), 1);
                EXPECT_TRUE(shown("avisoShop")) << "the refusal is shown";
                // shortText takes the price and the balance held, so the expected text is the one
                // for a balance of one unit less than the price.
                EXPECT_EQ(text("avisoShop"), S::shortText(h.price, h.price.amount - 1));
            } else {
                EXPECT_EQ(game().record.platino, 0);
                EXPECT_EQ(game().record.hexa, 0);
                // hexaInsertados adds up the Hexa spent. It starts at 0 in a first run, so it ends
                // at the price for an HX purchase and stays 0 for a platinum one.
                EXPECT_EQ(game().record.hexaInsertados, h.price.currency == S::Currency::HX ? h.price.amount : 0);
                EXPECT_EQ(effectsPlayed(h.sound), 1);
                EXPECT_EQ(effectsPlayed("ner"), 0);
                EXPECT_FALSE(shown("avisoShop"));
            }
            // Applies to both outcomes. After a purchase it shows that no changed field was left
            // only in memory, and after a refusal that the store was not touched either.
            EXPECT_EQ(stored(), record()) << "every changed field is saved";
        }
    }
}

// Goes through the real button and states the price as a number, where the table test takes it
// from the shop's own constant. A changed constant would still pass there but fails here. The
// second half repeats the press with 33599 PL.
TEST_F(ShopTest, ASatelliteLevelCosts33600PlatinumToTheLastCoin) {
    store(game().record.platino, 33600);
    openShop();
    press("botonSatelitePL");
    EXPECT_EQ(game().record.satelite, 1);
    EXPECT_EQ(game().record.platino, 0);
    EXPECT_EQ(rt.prefs().getInt("satelite"), 1);
    EXPECT_EQ(rt.prefs().getInt("platino"), 0);
    EXPECT_EQ(effectsPlayed("wrench"), 1);
    EXPECT_EQ(text("PLNumber"), "0");
    EXPECT_EQ(text("nivelbotonSatelitePL"), "1/10");
    // The bars fill from the first child, one per level. At level 1 the first has the selected
    // colour and the second does not yet.
    EXPECT_EQ(object("barrasbotonSatelitePL").children()[0]->get<kv::Image>()->color, Palette::tabSelected);
    EXPECT_NE(object("barrasbotonSatelitePL").children()[1]->get<kv::Image>()->color, Palette::tabSelected);
    // The button pulses: down to 0.8 and back to full size.
    seconds(S::kPulseSeconds);
    EXPECT_NEAR(object("botonSatelitePL").localScale().x, S::kPulseScale, 0.01f);
    seconds(S::kPulseSeconds);
    EXPECT_NEAR(object("botonSatelitePL").localScale().x, 1.f, 0.01f);

    // The level bought above stays in the record, so the refused press must leave it at 1 and not
    // at 0. Reopening the shop makes it start from the new balance.
    store(game().record.platino, 33599);
    openShop();
    // The wrench of the first purchase is still in the trace and would spoil the count of 0 below.
    kv::Trace::get().clear();
    press("botonSatelitePL");
    EXPECT_EQ(game().record.satelite, 1);
    EXPECT_EQ(game().record.platino, 33599);
    EXPECT_EQ(effectsPlayed("ner"), 1);
    EXPECT_EQ(effectsPlayed("wrench"), 0);
    EXPECT_EQ(text("avisoShop"), "Not enough platinum: 1 PL more needed");
    seconds(S::kNoticeSeconds + S::kNoticeFadeSeconds + 0.1);
    EXPECT_FALSE(shown("avisoShop")) << "the notice fades away";
}

// The clamp touches only the good that is at its limit. From level 9 the satellite stops at 10,
// while the 120 shields and 2 missiles arrive whole and the full 8 HX are charged, leaving 2 of
// the 10.
TEST_F(ShopTest, ABundleAtSatelliteLevel9StopsTheLevelAt10AndBringsTheRest) {
    store(game().record.satelite, 9);
    store(game().record.hexa, 10);
    openShop();
    // These are read after the shop is open, because loading the map is what fills the record.
    // Reading them earlier could give values that the load then replaces.
    const int shields = game().record.escudos, missiles = game().record.misiles, spent = game().record.hexaInsertados;
    press("pestanaHexa");
    press("buyPromo1HX");
    EXPECT_EQ(game().record.satelite, 10);
    EXPECT_EQ(game().record.escudos, shields + 120);
    EXPECT_EQ(game().record.misiles, missiles + 2);
    EXPECT_EQ(game().record.hexa, 2);
    EXPECT_EQ(game().record.hexaInsertados, spent + 8);
    EXPECT_EQ(game().record.promo1, 1);
    EXPECT_EQ(stored(), record());
    // Two rules meet here: a bundle bought in one currency is gone in both, and a satellite at
    // level 10 has nothing left to sell in either.
    for (const char* b : {"buyPromo1HX", "buyPromo1PL", "botonSatelitePL", "botonSateliteHX"}) EXPECT_TRUE(locked(b)) << b;
    EXPECT_TRUE(up("TXbuyPromo1HX"));
    EXPECT_TRUE(up("TXbuyPromo1PL"));
    EXPECT_FALSE(locked("buyPromo2HX")) << "the other bundles stay on offer";
}

// Buying the second factory has to add to the first and not replace it. The two stored claim times
// differ from each other and from the fixed clock, so it shows which of them the purchase wrote:
// shields moves to the purchase time and grenades keeps 2 March.
TEST_F(ShopTest, TheShieldsFactoryNextToTheHexaBombsFactoryMakesBothAndRestartsOnlyItsOwnClock) {
    store(game().record.factorys, S::kGrenadesFactory);
    store(game().record.hexa, 12);
    rt.prefs().setString(ClaimTime::kShieldsKey, "2026-03-01 08:00:00");
    rt.prefs().setString(ClaimTime::kGrenadesKey, "2026-03-02 09:30:00");
    openShop();
    // Owning one factory locks its own button and also the offer for the pair, so the other
    // factory can only be bought by itself.
    EXPECT_TRUE(locked("buyGFactoryHX"));
    EXPECT_TRUE(locked("buy2FactoryHX"));
    kv::Trace::get().clear();

    press("pestanaHexa");
    press("buySFactoryHX");
    EXPECT_EQ(game().record.factorys, S::kBothFactories);
    EXPECT_EQ(rt.prefs().getInt("factorys"), S::kBothFactories);
    EXPECT_EQ(game().record.hexa, 0);
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), "2026-03-07 18:05:09");
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kGrenadesKey), "2026-03-02 09:30:00");
    EXPECT_TRUE(kv::Trace::get().hasLog("2026-03-07 18:05:09 compraste la S factory con HX"));
    for (const char* b : {"buySFactoryHX", "buySFactoryPL", "buyGFactoryHX", "buyGFactoryPL", "buy2FactoryHX"})
        EXPECT_TRUE(locked(b)) << b;
    for (const char* l : {"TXbuySFactoryHX", "TXbuySFactoryPL", "TXbuyGFactoryHX", "TXbuyGFactoryPL", "TXbuy2FactoryHX"})
        EXPECT_TRUE(up(l)) << l;
}

// Eight cases that fix the order of the checks: price first, ownership second. With 19 HX the
// refusal sounds even when both factories are owned already. With 20 HX and a factory owned,
// nothing sounds and nothing is charged. Only 20 HX with no factory buys.
TEST_F(ShopTest, BothFactoriesAreRefusedBelow20HexaWhetherOrNotOneIsOwned) {
    for (int factories : {S::kNoFactory, S::kShieldsFactory, S::kGrenadesFactory, S::kBothFactories})
        for (int hexa : {19, 20}) {
            SCOPED_TRACE("factorys " + std::to_string(factories) + ", " + std::to_string(hexa) + " HX");
            store(game().record.factorys, factories);
            store(game().record.hexa, hexa);
            // An old time stored before the shop opens is kept by the visit, so finding it changed
            // later can only mean that the purchase restarted the clock.
            rt.prefs().setString(ClaimTime::kShieldsKey, "2026-03-01 08:00:00");
            openShop();
            kv::Trace::get().clear();
            // Called directly because the button is locked once a factory is owned, and a press
            // would not reach the handler's own checks.
            shop().Buy2FactoryHX();
            const bool buys = hexa == 20 && factories == S::kNoFactory;
            EXPECT_EQ(effectsPlayed("ner"), hexa < 20 ? 1 : 0);
            EXPECT_EQ(effectsPlayed("hxspend"), buys ? 1 : 0);
            EXPECT_EQ(game().record.factorys, buys ? S::kBothFactories : factories);
            EXPECT_EQ(game().record.hexa, buys ? 0 : hexa);
            EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), buys ? "2026-03-07 18:05:09" : "2026-03-01 08:00:00");
        }
}

// The price is the same whatever the level it starts from: at level 3 it takes 8 of the 9 HX and
// jumps straight to 10. With user already at 1 the cannon page shows the upgrades and not the
// offer to unlock it.
TEST_F(ShopTest, TheFullCannonUpgradeFromLevel3Costs8HexaAndReachesLevel10) {
    store(game().record.user, 1);
    store(game().record.hexaCannonLvl, 3);
    store(game().record.hexa, 9);
    openShop();
    press("pestanaCannon");
    EXPECT_TRUE(shown("objetoMejoraHC"));
    EXPECT_FALSE(shown("objetoNoAds"));
    EXPECT_FALSE(shown("TXmejorarHXFullHX"));
    press("mejorarHXFullHX");
    EXPECT_EQ(game().record.hexaCannonLvl, 10);
    EXPECT_EQ(game().record.hexa, 1);
    EXPECT_EQ(game().record.hexaInsertados, 8);
    EXPECT_EQ(rt.prefs().getInt("hexaCannonLvl"), 10);
    // At level 10 the single-level button locks together with the full upgrade, since both raise
    // the same level.
    EXPECT_TRUE(locked("mejorarHXFullHX"));
    EXPECT_TRUE(locked("botonHexacannonHX"));
    EXPECT_TRUE(shown("TXmejorarHXFullHX"));
    for (auto* bar : object("barrasHexacannonHX").children())
        EXPECT_EQ(bar->get<kv::Image>()->color, Palette::tabSelected);
}

// The unlock must swap the two halves of the cannon page at once, without the shop being opened
// again, and leave the level button ready to use. The 1 HX stored at the start pays for exactly
// one level afterwards.
TEST_F(ShopTest, TheCannonIsUnlockedForPlatinumAndThenOffersItsLevels) {
    store(game().record.platino, 600000);
    store(game().record.hexa, 1);
    openShop();
    press("pestanaCannon");
    EXPECT_TRUE(shown("objetoNoAds"));
    EXPECT_FALSE(shown("objetoMejoraHC"));
    // The 1 HX held is enough for a level, so what turns this call down is the locked cannon and
    // not the price.
    shop().UpgradeHexacannonHX();
    EXPECT_EQ(game().record.hexaCannonLvl, 0) << "no levels before the cannon is unlocked";
    press("buyNoAdsPL");
    EXPECT_EQ(game().record.user, 1);
    EXPECT_EQ(game().record.platino, 0);
    EXPECT_FALSE(shown("objetoNoAds"));
    EXPECT_TRUE(shown("objetoMejoraHC"));
    EXPECT_TRUE(usable("botonHexacannonHX"));
    press("botonHexacannonHX");
    EXPECT_EQ(game().record.hexaCannonLvl, 1);
    EXPECT_EQ(game().record.hexa, 0);
    EXPECT_EQ(text("nivelHexacannon"), "LEVEL 1/10");
}

// Ownership belongs to the skin and not to the currency it was paid in, so one purchase locks and
// labels both of its buttons. The neighbouring skin 2 must stay on sale.
TEST_F(ShopTest, ASkinBoughtWithHexaLocksItsPlatinumButtonToo) {
    store(game().record.hexa, 2);
    store(game().record.platino, 100000);
    openShop();
    press("pestanaHexa");
    press("skin3HX");
    EXPECT_EQ(game().record.skin3, 1);
    EXPECT_EQ(rt.prefs().getInt("skin3"), 1);
    EXPECT_TRUE(locked("skin3HX"));
    EXPECT_TRUE(locked("skin3PL"));
    EXPECT_TRUE(up("TXskin3HX"));
    EXPECT_TRUE(up("TXskin3PL"));
    // Gets past the locked button on purpose. The 100000 PL held would cover the 40,000 PL price,
    // so the unchanged balance shows that the handler itself checks ownership.
    shop().BuySkin3PL();
    EXPECT_EQ(game().record.platino, 100000) << "an owned skin is never paid twice";
    EXPECT_FALSE(locked("skin2PL"));
}

// Buys one good of each kind, in both currencies, and then loads the map again. The second shop is
// a new one, so its locks and labels have to come from the saved record and not from what the
// purchases did to the first one.
TEST_F(ShopTest, AReopenedShopShowsWhatWasBoughtLockedAndLabelled) {
    store(game().record.hexa, 40);
    store(game().record.platino, 1000000);
    openShop();
    shop().BuySkin2PL();
    shop().BuyPromo4HX();
    shop().BuyGFactoryPL();
    shop().UpgradeShieldHX();

    openShop();
    for (const char* b : {"skin2HX", "skin2PL", "buyPromo4HX", "buyPromo4PL", "buyGFactoryHX", "buyGFactoryPL",
                          "buy2FactoryHX"})
        EXPECT_TRUE(locked(b)) << b;
    for (const char* l : {"TXskin2HX", "TXskin2PL", "TXbuyPromo4HX", "TXbuyPromo4PL", "TXbuyGFactoryHX", "TXbuyGFactoryPL"})
        EXPECT_TRUE(up(l)) << l;
    for (const char* b : {"skin1PL", "buyPromo3PL", "buySFactoryHX", "buySFactoryPL", "botonEscudoPL"})
        EXPECT_FALSE(locked(b)) << b;
    // The pair of factories is locked but not labelled, because only one of the two is owned. The
    // label appears when both are.
    for (const char* l : {"TXskin1PL", "TXbuySFactoryPL", "TXbuy2FactoryHX", "TXbuyNoAdsPL"}) EXPECT_FALSE(up(l)) << l;
    // Bundle 4 raised the shield by three, the upgrade by one more.
    EXPECT_EQ(text("nivelbotonEscudoPL"), "4/10");
}

// The balance is 299999 PL. Three packs bring it down to 74999, one short of a fourth, so the
// fourth press is refused while the button stays usable. The bombs go from 5 to 125.
TEST_F(ShopTest, HexaBombPacksSellAsLongAsThePlatinumLasts) {
    store(game().record.platino, 3 * 75000 + 74999);
    store(game().record.hexabombs, 5);
    openShop();
    for (int i = 0; i < 4; ++i) press("buyHexaBombsPL");
    EXPECT_EQ(game().record.hexabombs, 5 + 3 * 40);
    EXPECT_EQ(game().record.platino, 74999);
    EXPECT_EQ(effectsPlayed("hxspend"), 3);
    EXPECT_EQ(effectsPlayed("ner"), 1);
    EXPECT_TRUE(usable("buyHexaBombsPL")) << "packs are never sold out";
    EXPECT_EQ(childText("FilabuyHexaBombsPL", "Detalle"), "You have 125");
}

// Only the missing time is filled in, with the fixed clock's. Stamping a stored one again would
// restart that factory's clock at each visit.
TEST_F(ShopTest, TheFirstVisitStampsMissingClaimTimesAndKeepsStoredOnes) {
    rt.prefs().setString(ClaimTime::kGrenadesKey, "2025-12-31 23:59:59");
    openShop();
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), "2026-03-07 18:05:09");
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kGrenadesKey), "2025-12-31 23:59:59");
    EXPECT_TRUE(kv::Trace::get().hasLog("2026-03-07 18:05:09"));
}

// The first half checks that format and parse undo each other, also 5000 hours later, which is
// about 208 days on and so in another month. The second half checks that parse is strict.
TEST_F(ShopTest, ClaimTimesReadBackOnlyInTheirOwnForm) {
    const auto t = purchaseTime();
    EXPECT_EQ(ClaimTime::format(t), "2026-03-07 18:05:09");
    EXPECT_EQ(ClaimTime::parse(ClaimTime::format(t + std::chrono::hours(5000))), t + std::chrono::hours(5000));
    // In order: nothing at all, no time, another date order, a day February does not have, hour
    // 24, a T as separator, a trailing space and a letter among the digits.
    for (const char* bad : {"", "2026-03-07", "07/03/2026 18:05:09", "2026-02-30 10:00:00", "2026-03-07 24:00:00",
                            "2026-03-07T18:05:09", "2026-03-07 18:05:09 ", "2026-0a-07 18:05:09"})
        EXPECT_FALSE(ClaimTime::parse(bad).has_value()) << bad;
}

// The shop opens on the platinum page. A tab has to hide the other two pages as well as show its
// own, and the mark has to move with it.
TEST_F(ShopTest, TabsShowTheirPageAndMarkTheirTab) {
    openShop();
    EXPECT_TRUE(shown(ShopPanel::kPlatinumList));
    press("pestanaHexa");
    EXPECT_TRUE(shown(ShopPanel::kHexaList));
    EXPECT_FALSE(shown("objetoPlatinum"));
    EXPECT_FALSE(shown("objetoCannon"));
    EXPECT_EQ(object("PestanaHXinterior").get<kv::Image>()->color, Palette::tabSelected);
    EXPECT_EQ(object("PestanaPLinterior").get<kv::Image>()->color, Palette::tabUnselected);
    EXPECT_EQ(object("PestanaCannoninterior").get<kv::Image>()->color, Palette::tabUnselected);
    EXPECT_EQ(effectsPlayed("buttonFX"), 2) << "the shop's button and the tab";
    // Every good shows both prices where it has two.
    EXPECT_EQ(childText("botonSateliteHX", "Price"), "2 HX");
    EXPECT_EQ(childText("FilabotonSateliteHX", "Otro"), "or 33,600 PL");
    EXPECT_EQ(childText("skin1HX", "Price"), "2 HX");
    EXPECT_EQ(childText("Filaskin1HX", "Otro"), "or 40,000 PL");
}

// Does not use openShop: the flag is set before the map loads and the shop must come up by itself
// on the cannon page, without the entrance button or the wait that follows it.
TEST_F(ShopTest, ARequestFromTheCannonShowcaseOpensTheShopReadyToUnlockTheCannon) {
    store(game().record.platino, 600000);
    game().crossSceneValues.llamasteShop = true;
    open(scene::WorldMap);
    frames(1);
    EXPECT_TRUE(shown("buyNoAdsPL"));
    EXPECT_TRUE(usable("buyNoAdsPL"));
    // The balance on screen is filled in by the shop's script, so a page that was merely made
    // visible would not show it.
    EXPECT_EQ(text("PLNumber"), "600000") << "the shop has started";
    press("buyNoAdsPL");
    EXPECT_EQ(game().record.user, 1);
    press("pestanaPlatinum");
    EXPECT_TRUE(shown(ShopPanel::kPlatinumList));
    EXPECT_FALSE(shown("objetoCannon"));
}

// 3 HX pay for one pack but not for two, so the second call is a refusal and the count must stay
// at 1.
TEST_F(ShopTest, APurchaseUploadsTheRecordWhenSignedIn) {
    auto backend = std::make_shared<SignedInBackend>();
    BackendManager::useClient(rt, backend);
    store(game().record.hexa, 3);
    openShop();
    shop().BuyHexaBombsHX();
    EXPECT_EQ(backend->uploads, 1);
    shop().BuyHexaBombsHX();
    EXPECT_EQ(backend->uploads, 1) << "a refused purchase uploads nothing";
}

// A purchase is its goods, its price and the clock a factory starts: the store keeps all of
// them or none, and one it refused is not shown as bought nor uploaded.
TEST_F(ShopTest, APurchaseTheStoreRefusesLeavesTheRecordTheClockAndTheOfferAsTheyWere) {
    auto backend = std::make_shared<SignedInBackend>();
    BackendManager::useClient(rt, backend);
    store(game().record.hexa, 12);
    rt.prefs().setString(ClaimTime::kShieldsKey, "2026-03-01 08:00:00");
    openShop();
    // Both snapshots wait until the shop is open, since the load and the first visit write to the
    // store themselves.
    const auto inMemory = record();
    const auto onDisk = stored();
    // A cast to a reference throws if the runtime holds another kind of store, so the test stops
    // here and does not go on with writes that cannot fail.
    auto& disk = dynamic_cast<kv::MemoryPreferenceStore&>(rt.prefs());

    // Failure covers the purchase alone. Switched on before openShop, it would also hit the writes
    // made while the map loads.
    disk.setFailWrites(true);
    press("pestanaHexa");
    press("buySFactoryHX");
    disk.setFailWrites(false);
    // The record in memory has to go back too. Otherwise the session would go on with a factory
    // that is gone at the next launch.
    EXPECT_EQ(record(), inMemory);
    EXPECT_EQ(stored(), onDisk);
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), "2026-03-01 08:00:00");
    EXPECT_FALSE(locked("buySFactoryHX"));
    EXPECT_FALSE(up("TXbuySFactoryHX"));
    EXPECT_EQ(backend->uploads, 0);

    // The same press now succeeds, which shows that the refused attempt left the button, the
    // balance and the handler ready for another try. The upload count goes from 0 to 1 only here.
    press("buySFactoryHX");
    EXPECT_EQ(rt.prefs().getInt("factorys"), S::kShieldsFactory);
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), "2026-03-07 18:05:09");
    EXPECT_EQ(backend->uploads, 1);
}
