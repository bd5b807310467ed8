/*
 * Sells levels and goods for the two currencies in the player's record. Each purchase goes through
 * buy, which takes a price, an availability test, a function that adds the goods and one that
 * refreshes the buttons. It checks the balance, changes and saves the record in one step, then
 * uploads it when signed in. start marks what is already owned, and update redraws balances, level
 * bars and locks from the record every frame, so the handlers leave most of that to it.
 */
#include "meta/ShopScript.h"
#include <algorithm>
#include "audio/SoundEffectPlayer.h"
#include "content/Palette.h"
#include "meta/ClaimTime.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "online/ReminderScheduler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

namespace {
// Returns a reference, so buy subtracts from the record itself and not from a copy.
int& balanceOf(ProgressRecord& record, ShopScript::Currency c) {
    return c == ShopScript::Currency::PL ? record.platino : record.hexa;
}

// Saves exactly the fields a purchase changed from the record as it was before.
void saveChanged(kv::Runtime& rt, const Player::Values& before) {
    // Entry i of the earlier values belongs to field i, so both lists must keep the same order.
    // Fields that did not change are not written.
    const auto& fields = Player::fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].value(gameState(rt).record) != before[i]) fields[i].save(rt);
}

// The sum is capped at 10: level 8 plus 3 gives 11 and is kept as 10.
void addLevels(int& level, int amount) { level = std::min(saturatingAdd(level, amount), ShopScript::kMaxLevel); }
}  // namespace

int& ShopScript::promo(int n) {
    kv::Runtime& rt = runtime();
    // Numbers other than 1 to 3 fall through to promo4, so callers must keep n within 1 to 4. The
    // reference lets buyPromo set the flag in the record.
    switch (n) {
        case 1: return gameState(rt).record.promo1;
        case 2: return gameState(rt).record.promo2;
        case 3: return gameState(rt).record.promo3;
        default: return gameState(rt).record.promo4;
    }
}

std::string ShopScript::shortText(Price price, int balance) {
    const bool pl = price.currency == Currency::PL;
    // Widened before the subtraction so that a negative balance cannot overflow. A price of 33600
    // PL against a balance of 30000 reads "3600 PL more needed".
    const long long missing = static_cast<long long>(price.amount) - balance;
    return std::string(pl ? "Not enough platinum: " : "Not enough hexa cores: ") + std::to_string(missing) +
           (pl ? " PL more needed" : " HX more needed");
}

void ShopScript::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    kv::PreferenceStore& prefs = runtime().prefs();
    // Only a key not yet stored is stamped, so opening the shop leaves a clock that is already
    // running alone.
    for (const char* key : {ClaimTime::kShieldsKey, ClaimTime::kGrenadesKey})
        if (!prefs.hasKey(key)) kv::Log::info(ClaimTime::stamp(runtime(), key));
    showFactories();
    // Skins and bundles count from 1 but the button arrays from 0, hence n - 1. A skin is owned at
    // any nonzero slot, a bundle only above 0; buySkin and buyPromo test the same way.
    for (int n = 1; n <= kSkins; ++n)
        if (Player::skinSlot(gameState(*this).record, n) != 0) showOwned(skinHX[n - 1], TXskinHX[n - 1], skinPL[n - 1], TXskinPL[n - 1]);
    for (int n = 1; n <= kBundles; ++n)
        if (promo(n) > 0)
            showOwned(buyPromoHX[n - 1], TXbuyPromoHX[n - 1], buyPromoPL[n - 1], TXbuyPromoPL[n - 1]);
    kv::setActive(shopNotice, false);
}

void ShopScript::update() {
    LayoutWidgets::set(PLNumber, std::to_string(gameState(*this).record.platino));
    LayoutWidgets::set(HexaNumber, std::to_string(gameState(*this).record.hexa));

    colourBars(satelliteBarsPL, gameState(*this).record.satelite);
    colourBars(satelliteBarsHX, gameState(*this).record.satelite);
    colourBars(shieldBarsPL, gameState(*this).record.shieldLvl);
    colourBars(shieldBarsHX, gameState(*this).record.shieldLvl);
    colourBars(cannonBarsHX, gameState(*this).record.hexaCannonLvl);

    if (gameState(*this).record.satelite == kMaxLevel) {
        LayoutWidgets::enable(satelliteButtonPL, false);
        LayoutWidgets::enable(satelliteButtonHX, false);
    }
    if (gameState(*this).record.shieldLvl == kMaxLevel) {
        LayoutWidgets::enable(shieldButtonPL, false);
        LayoutWidgets::enable(shieldButtonHX, false);
    }
    if (gameState(*this).record.hexaCannonLvl == kMaxLevel) {
        LayoutWidgets::enable(cannonButtonHX, false);
        LayoutWidgets::enable(mejorarHXFullHX, false);
        kv::setActive(TXmejorarHXFullHX, true);
    }

    // User 0 is offered the unlock and user 1 the upgrades; another value leaves these items as
    // they are.
    if (gameState(*this).record.user == 0) {
        kv::setActive(noAdsItem, true);
        kv::setActive(cannonUpgradesItem, false);
        LayoutWidgets::enable(cannonButtonHX, false);
        kv::setActive(buyNoAdsPL, true);
        kv::setActive(TXbuyNoAdsPL, false);
    } else if (gameState(*this).record.user == 1) {
        kv::setActive(noAdsItem, false);
        kv::setActive(cannonUpgradesItem, true);
        // Set again every frame, so the button opens on the first update after the unlock is
        // bought. A lock set elsewhere lasts only while the level is at the top.
        LayoutWidgets::enable(cannonButtonHX, gameState(*this).record.hexaCannonLvl < kMaxLevel);
        LayoutWidgets::enable(buyNoAdsPL, false);
        kv::setActive(TXbuyNoAdsPL, true);
    }
}

void ShopScript::colourBars(const std::vector<kv::Ref<kv::Object>>& bars, int level) {
    // Clamped so that the level cannot index past the bars: 12 with ten bars lights ten, and a
    // negative level lights none. Bars above the level keep the colour they have.
    const int lit = std::clamp(level, 0, static_cast<int>(bars.size()));
    for (int i = 0; i < lit; ++i)
        if (kv::Object* bar = bars[i].get()) LayoutWidgets::colour(*bar, Palette::tabSelected);
}

// --- tabs ----------------------------------------------------------------------

void ShopScript::selectTab(const kv::Ref<kv::Object>& marker) {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    // Compares the objects themselves, so the marker passed in must be one of these three to be
    // lit. Only colours change here; no panel is shown or hidden.
    for (const kv::Ref<kv::Object>* m : {&platinumTabInner, &hexaTabInner, &cannonTabInner})
        if (kv::Object* o = m->get()) LayoutWidgets::colour(*o, m->get() == marker.get() ? Palette::tabSelected : Palette::tabUnselected);
}

void ShopScript::PlatinumTab() { selectTab(platinumTabInner); }
void ShopScript::HexaTab() { selectTab(hexaTabInner); }
void ShopScript::CannonTab() { selectTab(cannonTabInner); }

// --- the purchase steps ----------------------------------------------------------

template <class Goods, class Buttons>
bool ShopScript::buy(Price price, bool available, const char* sound, Goods goods, Buttons buttons) {
    int& balance = balanceOf(gameState(*this).record, price.currency);
    // An exact balance is enough: 8 HX buys an 8 HX bundle and leaves 0. As this test comes before
    // availability, a good already owned still brings up the notice when the balance is short.
    if (balance < price.amount) {
        refuse(price, balance);
        return false;
    }
    if (!available) return false;  // owned or at the top: the button is normally locked already
    SoundEffectPlayer::play(soundEffects, sound);
    // The goods, the price and the claim clocks a factory starts are stored together or not at all.
    const bool stored = ProgressSaver::SaveStep(runtime(), [&] {
        // Taken before the goods are added. saveChanged compares against it, so a later copy would
        // hide the new goods from the save.
        const Player::Values before = Player::values(gameState(*this).record);
        goods();
        balance -= price.amount;
        if (price.currency == Currency::HX)
            gameState(*this).record.hexaInsertados = saturatingAdd(gameState(*this).record.hexaInsertados, price.amount);
        saveChanged(runtime(), before);
    });
    // When nothing was stored, the buttons keep their state and no upload starts.
    if (!stored) return false;
    buttons();
    if (BackendManager::IsSignedIn(runtime())) BackendManager::UploadRecord(runtime());
    return true;
}

void ShopScript::refuse(Price price, int balance) {
    SoundEffectPlayer::play(soundEffects, "ner");
    kv::Object* notice = shopNotice.get();
    if (!notice) return;
    LayoutWidgets::set(*notice, shortText(price, balance));
    notice->setActive(true);
    // A second refusal may come while the first notice is fading. Full opacity and the cancelled
    // tween give it its whole time; otherwise the old fade would go on and hide it early.
    notice->alpha = 1;
    kv::Tweener& tweens = runtime().tweens();
    tweens.cancel(noticeTween_);
    // The fade starts after 2.2 s and ends at 2.7 s. The callback holds a ref, not the raw
    // pointer, because the notice may be gone by then.
    noticeTween_ = tweens.alpha(*notice, 0, kNoticeFadeSeconds)
                       .setDelay(kNoticeSeconds)
                       .onComplete([n = notice->ref()] {
                           kv::setActive(n, false);
                       })
                       .id();
}

void ShopScript::showOwned(kv::Ref<kv::Object>& buttonA, kv::Ref<kv::Object>& labelA, kv::Ref<kv::Object>& buttonB,
                           kv::Ref<kv::Object>& labelB) {
    LayoutWidgets::enable(buttonA, false);
    LayoutWidgets::enable(buttonB, false);
    kv::setActive(labelA, true);
    kv::setActive(labelB, true);
}

// Tweens, not a routine: closing the shop mid-pulse would end a routine and
// leave the button shrunk; the tweens finish while the panel is hidden.
void ShopScript::pulse(const kv::Ref<kv::Object>& button) {
    kv::Object* o = button.get();
    if (!o) return;
    kv::Tweener& tweens = runtime().tweens();
    // The way back starts when the shrinking ends, so the pulse takes 0.8 s in all. It returns to
    // a scale of 1, whatever size the button had before.
    tweens.scale(*o, {kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds).onComplete([&tweens, b = button] {
        if (kv::Object* back = b.get()) tweens.scale(*back, {1, 1, 1}, kPulseSeconds);
    });
}

// --- levels ----------------------------------------------------------------------

void ShopScript::upgradeLevel(int& level, Price price, bool available, kv::Ref<kv::Object>& button) {
    // level refers to the field in the record, so the increment is what saveChanged picks up. At
    // level 10 the purchase is unavailable and the price is not taken.
    buy(price, available && level < kMaxLevel, "wrench", [&level] { level = saturatingAdd(level, 1); },
        [this, &button] { pulse(button); });
}

void ShopScript::UpgradeSatPL() { upgradeLevel(gameState(*this).record.satelite, kSatellitePL, true, satelliteButtonPL); }
void ShopScript::UpgradeSatHX() { upgradeLevel(gameState(*this).record.satelite, kSatelliteHX, true, satelliteButtonHX); }
void ShopScript::UpgradeShieldPL() { upgradeLevel(gameState(*this).record.shieldLvl, kShieldPL, true, shieldButtonPL); }
void ShopScript::UpgradeShieldHX() { upgradeLevel(gameState(*this).record.shieldLvl, kShieldHX, true, shieldButtonHX); }
void ShopScript::UpgradeHexacannonHX() {
    // Cannon levels need user 1, so BuyHexaCannonPL has to come first.
    upgradeLevel(gameState(*this).record.hexaCannonLvl, kCannonLevelHX, gameState(*this).record.user == 1, cannonButtonHX);
}

void ShopScript::BuyHexaCannonFullHX() {
    kv::Runtime& rt = runtime();
    // The price is the same from any level below 10. Single levels cost 1 HX each, so from level 0
    // this saves 2 HX, and from level 2 it costs the same 8.
    buy(kCannonFullHX, gameState(*this).record.user == 1 && gameState(*this).record.hexaCannonLvl < kMaxLevel, "hxspend",
        [&rt] { gameState(rt).record.hexaCannonLvl = kMaxLevel; },
        [&rt, this] {
            LayoutWidgets::enable(mejorarHXFullHX, false);
            LayoutWidgets::enable(cannonButtonHX, false);
        });
}

void ShopScript::BuyHexaCannonPL() {
    kv::Runtime& rt = runtime();
    // Setting user to 1 does more than unlock: the next update swaps the shop items, and the
    // result screen's menu button stops requesting its ad.
    buy(kCannonUnlockPL, gameState(rt).record.user != 1, "hxspend", [&rt] { gameState(rt).record.user = 1; },
        [this] {
            LayoutWidgets::enable(buyNoAdsPL, false);
            kv::setActive(TXbuyNoAdsPL, true);
        });
}

// --- one-time goods ----------------------------------------------------------------

void ShopScript::buySkin(int n, Price price) {
    // Both currencies test and set this one slot, so a skin bought with either is owned for both.
    int& slot = Player::skinSlot(gameState(*this).record, n);
    buy(price, slot == 0, "hxspend", [&slot] { slot = 1; },
        [this, n] { showOwned(skinHX[n - 1], TXskinHX[n - 1], skinPL[n - 1], TXskinPL[n - 1]); });
}

void ShopScript::showFactories() {
    // With one factory owned, the button for the pair is locked but its bought label stays off;
    // only owning both turns that on. With none owned, the layout is left as it is.
    switch (gameState(*this).record.factorys) {
        case kShieldsFactory:
            showOwned(buySFactoryHX, TXbuySFactoryHX, buySFactoryPL, TXbuySFactoryPL);
            LayoutWidgets::enable(buy2FactoryHX, false);
            break;
        case kGrenadesFactory:
            showOwned(buyGFactoryHX, TXbuyGFactoryHX, buyGFactoryPL, TXbuyGFactoryPL);
            LayoutWidgets::enable(buy2FactoryHX, false);
            break;
        case kBothFactories:
            showOwned(buySFactoryHX, TXbuySFactoryHX, buySFactoryPL, TXbuySFactoryPL);
            showOwned(buyGFactoryHX, TXbuyGFactoryHX, buyGFactoryPL, TXbuyGFactoryPL);
            LayoutWidgets::enable(buy2FactoryHX, false);
            kv::setActive(TXbuy2FactoryHX, true);
            break;
        default: break;
    }
}

// `kind` is kShieldsFactory or kGrenadesFactory; owning the other one makes both.
void ShopScript::buyFactory(Price price, int kind) {
    const int owned = gameState(*this).record.factorys;
    // The kinds add up to 3, so 3 - 1 = 2 gives the other one. Buying kind 2 while owning 1 passes
    // the test and stores 3; buying a kind already owned matches neither case and is turned down.
    const int other = kBothFactories - kind;
    buy(price, owned == kNoFactory || owned == other, "hxspend",
        [this, price, owned, kind] {
            gameState(*this).record.factorys = owned == kNoFactory ? kind : kBothFactories;
            const bool shields = kind == kShieldsFactory;
            // Only the clock of the factory being bought is stamped, so one already owned keeps
            // its own time.
            std::string when =
                ClaimTime::stamp(runtime(), shields ? ClaimTime::kShieldsKey : ClaimTime::kGrenadesKey);
            if (price.currency == Currency::HX)
                kv::Log::info(when + (shields ? " compraste la S factory con HX" : " compraste la G factory con HX"));
        },
        [this] {
            showFactories();
            // Reached only after the purchase has been stored, so a refused or failed one offers
            // no reminder.
            ReminderScheduler::Offer(runtime(), ReminderScheduler::kFactoryReason);
        });
}

void ShopScript::Buy2FactoryHX() {
    // Sold only while neither is owned; after that the second has to be bought alone. The pair
    // costs 20 HX instead of 12 + 12 = 24.
    buy(kBothFactoriesHX, gameState(*this).record.factorys == kNoFactory, "hxspend",
        [this] {
            gameState(*this).record.factorys = kBothFactories;
            ClaimTime::stamp(runtime(), ClaimTime::kShieldsKey);
            ClaimTime::stamp(runtime(), ClaimTime::kGrenadesKey);
        },
        [this] {
            showFactories();
            ReminderScheduler::Offer(runtime(), ReminderScheduler::kFactoryReason);
        });
}

void ShopScript::buyPromo(int n, Price price) {
    kv::Runtime& rt = runtime();
    // The HX and PL buttons of a bundle share this flag, so it can be bought once in all, not once
    // per currency.
    int& flag = promo(n);
    buy(price, flag <= 0, "hxspend",
        [&rt, n, &flag] {
            // Bundles 1 and 2 bring shields, 3 and 4 HexaBombs; 1 and 3 satellite levels, 2 and 4 shield levels.
            if (n <= 2) gameState(rt).record.escudos = saturatingAdd(gameState(rt).record.escudos, kBundleShields);
            else gameState(rt).record.hexabombs = saturatingAdd(gameState(rt).record.hexabombs, kBombsPerPack);
            // Bundle 3, for example, gives 40 HexaBombs, 3 satellite levels and 2 missiles. Levels
            // beyond the top are lost: at level 9 only one of the three counts, and the price
            // stays the same.
            addLevels(n % 2 == 1 ? gameState(rt).record.satelite : gameState(rt).record.shieldLvl, kBundleLevels);
            gameState(rt).record.misiles = saturatingAdd(gameState(rt).record.misiles, kBundleMissiles);
            flag = 1;
        },
        [&rt, this, n] {
            showOwned(buyPromoHX[n - 1], TXbuyPromoHX[n - 1], buyPromoPL[n - 1], TXbuyPromoPL[n - 1]);
        });
}

void ShopScript::BuyHexaBombsHX() {
    kv::Runtime& rt = runtime();
    // Packs can be bought again and again, so the goods are always available and there is no
    // button to lock afterwards.
    buy(kHexaBombsHX, true, "hxspend", [&rt] { gameState(rt).record.hexabombs = saturatingAdd(gameState(rt).record.hexabombs, kBombsPerPack); },
        [] {});
}

void ShopScript::BuyHexaBombsPL() {
    kv::Runtime& rt = runtime();
    buy(kHexaBombsPL, true, "hxspend", [&rt] { gameState(rt).record.hexabombs = saturatingAdd(gameState(rt).record.hexabombs, kBombsPerPack); },
        [] {});
}
