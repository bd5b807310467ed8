#pragma once
// The shop, a panel of the world map: platinum (PL) and hexa cores (HX) turn
// into satellite, shield and HexaCannon levels, the HexaCannon itself, skins,
// one-time bundles, the two factories and packs of HexaBombs.
//
// Every purchase is all or nothing: the balance is tested first (short: "ner"
// and a notice, nothing changes), then a good already owned or at its top
// level is left alone without a sound; otherwise the goods are added, the
// price taken (HX prices also count into hexaInsertados), every changed field
// saved, the buttons updated and the record uploaded when signed in. No
// purchase can drive a currency below zero.
#include <array>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
namespace kv {
class Object;
}

class ShopScript : public kv::Component {
public:
    enum class Currency { PL, HX };
    struct Price {
        Currency currency;
        int amount;
    };

    // The price table.
    static constexpr Price kSatellitePL{Currency::PL, 33600};
    static constexpr Price kSatelliteHX{Currency::HX, 2};
    static constexpr Price kShieldPL{Currency::PL, 33600};
    static constexpr Price kShieldHX{Currency::HX, 2};
    static constexpr Price kCannonLevelHX{Currency::HX, 1};
    static constexpr Price kCannonFullHX{Currency::HX, 8};
    static constexpr Price kCannonUnlockPL{Currency::PL, 600000};
    static constexpr Price kSkinHX{Currency::HX, 2};
    static constexpr Price kSkinPL{Currency::PL, 40000};
    static constexpr Price kFactoryHX{Currency::HX, 12};
    static constexpr Price kFactoryPL{Currency::PL, 450000};
    static constexpr Price kBothFactoriesHX{Currency::HX, 20};
    static constexpr Price kBundleHX{Currency::HX, 8};
    static constexpr Price kBundlePL{Currency::PL, 300000};
    static constexpr Price kHexaBombsHX{Currency::HX, 2};
    static constexpr Price kHexaBombsPL{Currency::PL, 75000};

    static constexpr int kMaxLevel = 10;
    static constexpr int kSkins = 5;    // skin1 ... skin5
    static constexpr int kBundles = 4;  // promo1 ... promo4
    static constexpr int kBundleShields = 120;
    static constexpr int kBundleLevels = 3;
    static constexpr int kBundleMissiles = 2;
    static constexpr int kBombsPerPack = 40;  // a pack, and the HexaBombs of bundles 3 and 4

    // Factories owned, as `factorys` counts them.
    static constexpr int kNoFactory = 0, kShieldsFactory = 1, kGrenadesFactory = 2, kBothFactories = 3;

    // The pulse of a button after a one-level upgrade: down to kPulseScale and back, each way in kPulseSeconds.
    static constexpr float kPulseScale = 0.8f;
    static constexpr double kPulseSeconds = 0.4;
    // The notice of a refused purchase: shown, then faded out.
    static constexpr double kNoticeSeconds = 2.2;
    static constexpr double kNoticeFadeSeconds = 0.5;

    kv::Ref<SoundEffectPlayer> soundEffects;

    kv::Ref<kv::Object> PLNumber, HexaNumber;
    kv::Ref<kv::Object> platinumTabInner, hexaTabInner, cannonTabInner;

    kv::Ref<kv::Object> satelliteButtonPL, satelliteButtonHX, shieldButtonPL, shieldButtonHX, cannonButtonHX;
    kv::Ref<kv::Object> mejorarHXFullHX, TXmejorarHXFullHX;

    // One bar per level, in order.
    std::vector<kv::Ref<kv::Object>> satelliteBarsPL, satelliteBarsHX, shieldBarsPL, shieldBarsHX, cannonBarsHX;

    // One-time goods: a buy button per currency and its bought label.
    kv::Ref<kv::Object> buySFactoryHX, TXbuySFactoryHX, buySFactoryPL, TXbuySFactoryPL;
    kv::Ref<kv::Object> buyGFactoryHX, TXbuyGFactoryHX, buyGFactoryPL, TXbuyGFactoryPL;
    kv::Ref<kv::Object> buy2FactoryHX, TXbuy2FactoryHX;
    // Index 0 is skin1 (skin1HX, TXskin1HX, ...), index 0 of the bundles is promo1.
    std::array<kv::Ref<kv::Object>, kSkins> skinHX, TXskinHX, skinPL, TXskinPL;
    std::array<kv::Ref<kv::Object>, kBundles> buyPromoHX, TXbuyPromoHX, buyPromoPL, TXbuyPromoPL;
    kv::Ref<kv::Object> buyNoAdsPL, TXbuyNoAdsPL;
    kv::Ref<kv::Object> buyHexaBombsHX, buyHexaBombsPL;

    kv::Ref<kv::Object> noAdsItem;     // the HexaCannon unlock, while user is 0
    kv::Ref<kv::Object> cannonUpgradesItem;  // the HexaCannon upgrades, while user is 1
    kv::Ref<kv::Object> shopNotice;       // the notice of a refused purchase

    void start() override;
    void update() override;

    void PlatinumTab();
    void HexaTab();
    void CannonTab();

    void UpgradeSatPL();
    void UpgradeSatHX();
    void UpgradeShieldPL();
    void UpgradeShieldHX();
    void UpgradeHexacannonHX();
    void BuyHexaCannonFullHX();
    void BuyHexaCannonPL();

    void BuySkin1HX() { buySkin(1, kSkinHX); }
    void BuySkin2HX() { buySkin(2, kSkinHX); }
    void BuySkin3HX() { buySkin(3, kSkinHX); }
    void BuySkin4HX() { buySkin(4, kSkinHX); }
    void BuySkin5HX() { buySkin(5, kSkinHX); }
    void BuySkin1PL() { buySkin(1, kSkinPL); }
    void BuySkin2PL() { buySkin(2, kSkinPL); }
    void BuySkin3PL() { buySkin(3, kSkinPL); }
    void BuySkin4PL() { buySkin(4, kSkinPL); }
    void BuySkin5PL() { buySkin(5, kSkinPL); }

    void BuySFactoryHX() { buyFactory(kFactoryHX, kShieldsFactory); }
    void BuySFactoryPL() { buyFactory(kFactoryPL, kShieldsFactory); }
    void BuyGFactoryHX() { buyFactory(kFactoryHX, kGrenadesFactory); }
    void BuyGFactoryPL() { buyFactory(kFactoryPL, kGrenadesFactory); }
    void Buy2FactoryHX();

    void BuyPromo1HX() { buyPromo(1, kBundleHX); }
    void BuyPromo2HX() { buyPromo(2, kBundleHX); }
    void BuyPromo3HX() { buyPromo(3, kBundleHX); }
    void BuyPromo4HX() { buyPromo(4, kBundleHX); }
    void BuyPromo1PL() { buyPromo(1, kBundlePL); }
    void BuyPromo2PL() { buyPromo(2, kBundlePL); }
    void BuyPromo3PL() { buyPromo(3, kBundlePL); }
    void BuyPromo4PL() { buyPromo(4, kBundlePL); }

    void BuyHexaBombsHX();
    void BuyHexaBombsPL();

    // The notice a refused purchase shows.
    static std::string shortText(Price price, int balance);
    int& promo(int n);  // promo1 ... promo4

private:
    using Field = kv::Ref<kv::Object> ShopScript::*;

    // The purchase steps shared by every buy handler; true when bought.
    template <class Goods, class Buttons>
    bool buy(Price price, bool available, const char* sound, Goods goods, Buttons buttons);
    void refuse(Price price, int balance);
    void upgradeLevel(int& level, Price price, bool available, kv::Ref<kv::Object>& button);
    void buySkin(int n, Price price);
    void buyFactory(Price price, int kind);
    void buyPromo(int n, Price price);

    void selectTab(const kv::Ref<kv::Object>& marker);
    // The factory buttons and labels as `factorys` says.
    void showFactories();
    void showOwned(kv::Ref<kv::Object>& buttonA, kv::Ref<kv::Object>& labelA, kv::Ref<kv::Object>& buttonB,
                   kv::Ref<kv::Object>& labelB);
    static void colourBars(const std::vector<kv::Ref<kv::Object>>& bars, int level);
    void pulse(const kv::Ref<kv::Object>& button);

    int noticeTween_ = 0;
};
