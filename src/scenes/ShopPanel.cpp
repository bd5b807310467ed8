/*
 * Fills the shop layer that the world map has already laid out: two scrolling pages of goods, one
 * per currency, and a page for the HexaCannon. The ShopScript is put on the layer first; the
 * builders then create the widgets, bind each buy button to one of its handlers and store
 * references to buttons, bars and labels in its fields. Amounts that change, such as levels and
 * the stock of bombs, are read from the game state's record by live texts. Labels for goods
 * already owned and the cannon's upgrades start out hidden.
 */
#include "scenes/ShopPanel.h"
#include <string>
#include <vector>
#include "content/Palette.h"
#include "meta/ShopScript.h"
#include "navigation/WorldMapScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRect.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/CurrencyChip.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Numbers.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {

using kv::Color;
using kv::Vec2;
using kit::grouped;
using S = ShopScript;
using Ref = kv::Ref<kv::Object>;
using Handler = void (ShopScript::*)();

// The pages as the world map places them: 920 x 1060 each.
constexpr Vec2 kPage{920, 1060};
// The list leaves the foot of the page to the shop's information line.
constexpr float kListHeight = 990;
// A list's strip is 890 wide, the page less 30, so a row of 872 fits inside it, and the scroll bar
// keeps to the page's right edge.
constexpr float kRowWidth = 872;
constexpr float kRowGap = 14;
constexpr float kGoodRow = 220;
constexpr float kLevelRow = 230;
constexpr Vec2 kBuyButton{310, 130};
constexpr float kTextLeft = 28;
// What is left of a row after the button and three margins: one before the text, one between text
// and button, one after the button. That is 872 - 310 - 84 = 478.
constexpr float kTextWidth = kRowWidth - kBuyButton.x - 3 * kTextLeft;
constexpr float kTitleSize = 40;
const Color kBarOff = Palette::track;
const Color kRowFill = Palette::Ui::navy.withAlpha(0.85f);

// The currency has two cases here, and whatever is not PL is written as HX; `ink` below makes the
// same choice for the colour. A third currency would need both changed.
std::string priceText(S::Price p) { return grouped(p.amount) + (p.currency == S::Currency::PL ? " PL" : " HX"); }
Color ink(S::Currency c) { return c == S::Currency::PL ? Palette::platinum : Palette::hexa; }
std::string otherPrice(S::Price p) {
    return "or " + priceText(p);
}
std::string levelText(const int& level) { return std::to_string(level) + "/" + std::to_string(S::kMaxLevel); }

// A page's scrolling list; rows are stacked from its top.
class List {
public:
    // Sets up a strip hanging from the page's top, the object that holds the rows, and a scroll
    // bar linked to the strip. The List itself is only a helper for building: the scene's objects
    // stay when it goes out of scope, and it must not be used after they are gone.
    List(kv::Runtime& rt, kv::Object& page, const char* name) : rt_(rt) {
        auto& strip = kit::node(rt, name, page, {0.5f, 1}, {kPage.x - 30, kListHeight}, {-15, -kListHeight / 2});
        auto& scroll = strip.add<kv::ScrollStrip>();
        scroll.horizontal = false;
        content_ = &rt.create("Filas", &strip);
        // The content starts with no height and grows as rows are added, so the strip's scrolling
        // range always matches the rows made so far.
        kv::UiRect::of(*content_).size.y = 0;
        scroll.setContent(*content_);
        auto& barObject = kit::node(rt, std::string(name) + "Barra", page, {1, 1}, {10, kListHeight - 20},
                                    {-10, -kListHeight / 2});
        auto& bar = barObject.add<kv::ScrollBar>();
        bar.vertical = true;
        scroll.scrollBar = bar.ref<kv::ScrollBar>();
        bar_ = &bar;
    }

    // Adds a framed row under the last one. Rows hang from the top of the content, with y running
    // down into negatives: a first row of 230 has its centre at -115 and uses up 244 with its gap,
    // so a second one of 230 lies at -359.
    kv::Object& row(const std::string& name, float height) {
        auto& r = kit::node(rt_, name, *content_, {0.5f, 1}, {kRowWidth, height}, {0, -length_ - height / 2});
        kit::framed(r, kRowFill, Palette::panelRim.withAlpha(0.45f), 26, 2);
        length_ += height + kRowGap;
        kv::UiRect::of(*content_).size.y = length_;
        // The handle shows the visible share of the list and is full while everything fits. Five
        // rows of 220 take up 1170 with their gaps, which gives 990 / 1170, about 0.85.
        bar_->handleSize = std::min(1.f, kListHeight / std::max(length_, 1.f));
        return r;
    }

private:
    kv::Runtime& rt_;
    kv::Object* content_ = nullptr;
    kv::ScrollBar* bar_ = nullptr;
    float length_ = 0;
};

// Places a text by its top left corner, `fromTop` below the row's top. The indent moves the left
// edge and narrows the text by the same amount, so the right edge stays 506 from the row's left
// and never runs under the button.
kv::Text& leftText(kv::Runtime& rt, const char* name, kv::Object& row, float indent, float fromTop, float height,
                   const std::string& s, float px, Color colour, bool bold = false,
                   kv::Text::Align align = kv::Text::Align::Left) {
    auto& t = kit::text(rt, name, row, {0, 1}, {kTextWidth - indent, height}, {kTextLeft + indent, -fromTop}, s, px,
                        colour, bold, align);
    // The pivot goes to the top left to match the anchor; with a centred pivot the given position
    // would be the text's middle and not its corner.
    kv::UiRect::of(t.object()).withPivot({0, 1});
    t.valign = kv::Text::VAlign::Top;
    return t;
}

// A buy button: its price ("Price"), under a caption ("Caption") where the row needs one.
kv::Button& buyButton(kv::Runtime& rt, const std::string& name, kv::Object& parent, S::Price price, Vec2 anchor,
                      Vec2 at, Vec2 size = kBuyButton, const std::string& caption = "") {
    // The button's own label shows the price when it is alone and the caption when there is one.
    // In both layouts the text that carries the price ends up in a child named "Price".
    const bool two = !caption.empty();
    auto& b = kit::button(rt, name, parent, two ? caption : priceText(price), ink(price.currency), anchor, at, size,
                          TextSize::body);
    kv::Object& o = b.object();
    // Relies on kit::button having made a child named "Label"; the result is used without a check.
    kv::Object& label = *o.findChild("Label");
    if (!two) {
        label.name = "Price";
        return b;
    }
    label.name = "Caption";
    // The caption moves 24 above the centre and the price goes 28 below it, so the two lines share
    // the button's height.
    kv::UiRect::of(label).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).withSize({size.x - 24, 56}).at({0, 24});
    kit::text(rt, "Price", o, {0.5f, 0.5f}, {size.x - 24, 60}, {0, -28}, priceText(price), TextSize::body,
              ink(price.currency), true);
    return b;
}

// The label that stands in for a good's button once the good is owned.
Ref boughtLabel(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& s, Vec2 anchor, Vec2 at,
                Vec2 size = kBuyButton) {
    // The label must be given the same anchor, position and size as the button it replaces. It
    // starts inactive, and the reference returned is what lets the shop script bring it up.
    auto& o = kit::node(rt, name, parent, anchor, size, at);
    kit::framed(o, Palette::Ui::successBack.withAlpha(0.97f), Palette::success, 32, 4);
    kit::label(kit::fill(rt, "Texto", o, 8), s, TextSize::body, Palette::success, true);
    o.setActive(false);
    return o.ref();
}

// The title is borrowed, so its characters must live until goodRow returns. The detail is owned,
// because some are put together on the spot.
struct Good {
    const char* title;
    std::string detail;
};

// A row of one good: title, what it brings, its price in the other currency
// where it has one, the buy button and, for goods bought once, its label.
kv::Object& goodRow(kv::Runtime& rt, List& list, ShopScript& shop, const Good& g, S::Price price,
                    const S::Price* other, const std::string& button, Handler h, Ref* buttonField, Ref* labelField,
                    const char* owned = "OWNED", float indent = 0) {
    // `other`, `buttonField` and `labelField` may each be null, and the part they stand for is
    // then left out. A null `labelField` suits a good that can be bought again and again, as it
    // never needs to be marked as owned. The indent makes room for a picture on the left.
    kv::Object& row = list.row("Fila" + button, kGoodRow);
    leftText(rt, "Nombre", row, indent, 18, 52, g.title, kTitleSize, Palette::text, true);
    leftText(rt, "Detalle", row, indent, 74, 84, g.detail, TextSize::small, Palette::textSecondary);
    if (other) leftText(rt, "Otro", row, indent, kGoodRow - 52, 38, otherPrice(*other), TextSize::small, ink(other->currency));
    // Counted from the row's right edge: half the button, 155, plus the margin of 28 puts its
    // centre at -183. The owned label below uses the same numbers and must keep doing so.
    auto& b = buyButton(rt, button, row, price, {1, 0.5f}, {-kTextLeft - kBuyButton.x / 2, 0});
    kit::bind(b, shop, h);
    // The caller passes the address of a ShopScript field, so the script is wired up as the row is
    // made.
    if (buttonField) *buttonField = b.object().ref();
    if (labelField) *labelField = boughtLabel(rt, "TX" + button, row, owned, {1, 0.5f}, {-kTextLeft - kBuyButton.x / 2, 0});
    return row;
}

// Makes a strip of bars, one per level, all in the unlit colour, and returns them in order from
// level 1 up. `at` is the strip's left edge, as its pivot is on the left. Ten bars of 32 with gaps
// of 6 take 374, the last gap being dropped.
std::vector<Ref> bars(kv::Runtime& rt, kv::Object& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 bar, float gap) {
    auto& strip = kit::node(rt, name, parent, anchor, {S::kMaxLevel * (bar.x + gap) - gap, bar.y}, at, {0, 0.5f});
    std::vector<Ref> out;
    for (int i = 0; i < S::kMaxLevel; ++i) {
        auto& b = kit::node(rt, "Barra" + std::to_string(i + 1), strip, {0, 0.5f}, bar, {i * (bar.x + gap), 0}, {0, 0.5f});
        auto& img = b.add<kv::Image>();
        img.color = kBarOff;
        img.cornerRadius = bar.y / 3;
        out.push_back(b.ref());
    }
    return out;
}

// A level upgrade: the good's row with its ten bars and the level it stands at.
void levelRow(kv::Runtime& rt, List& list, ShopScript& shop, const char* title, const char* detail, const int& level,
              S::Price price, S::Price other, const std::string& button, Handler h, Ref& buttonField,
              std::vector<Ref>& barsField) {
    // Uses its own layout instead of goodRow because the bars need a line between the detail and
    // the second price. The button always has a caption, since each purchase adds one level.
    kv::Object& row = list.row("Fila" + button, kLevelRow);
    leftText(rt, "Nombre", row, 0, 18, 52, title, kTitleSize, Palette::text, true);
    leftText(rt, "Detalle", row, 0, 74, 40, detail, TextSize::small, Palette::textSecondary);
    barsField = bars(rt, row, ("barras" + button).c_str(), {0, 1}, {kTextLeft, -140}, {32, 24}, 6);
    // The indent of 384 leaves a box 94 wide from 412 to 506, just right of the bars, which end at
    // 402. Its 40 of height starting at 120 has its middle at 140, the line the bars are on.
    auto& lv = leftText(rt, ("nivel" + button).c_str(), row, 384, 120, 40, "", TextSize::small, Palette::text, true,
                        kv::Text::Align::Right);
    // The capture refers to the caller's integer itself, not to a copy, so the text follows the
    // level as it changes. That integer must outlive the row; both callers pass a field of the
    // game state's record.
    lv.object().add<LiveText>([&level] { return levelText(level); });
    leftText(rt, "Otro", row, 0, kLevelRow - 52, 38, otherPrice(other), TextSize::small, ink(other.currency));
    auto& b = buyButton(rt, button, row, price, {1, 0.5f}, {-kTextLeft - kBuyButton.x / 2, 0}, kBuyButton, "+1 LEVEL");
    kit::bind(b, shop, h);
    buttonField = b.object().ref();
}

// `n` counts from 1. Bundles 1 and 2 bring shields and the others HexaBombs, while odd ones raise
// the satellite and even ones the shield: bundle 3 is HexaBombs with satellite levels.
std::string bundleDetail(int n) {
    std::string stock = n <= 2 ? "+" + std::to_string(S::kBundleShields) + " shields"
                               : "+" + std::to_string(S::kBombsPerPack) + " HexaBombs";
    std::string levels = "+" + std::to_string(S::kBundleLevels) + (n % 2 == 1 ? " satellite" : " shield") + " levels";
    return stock + ", " + levels + ", +" + std::to_string(S::kBundleMissiles) + " missiles";
}

// In the order of bundleDetail's numbers and of the handler tables below; all of them are read
// with the same index.
const char* const kBundleTitles[S::kBundles] = {"DEFENDER BUNDLE", "BULWARK BUNDLE", "RAIDER BUNDLE",
                                                "FORTRESS BUNDLE"};

// The goods of one currency, in the order a player looks for them.
void currencyPage(kv::Runtime& rt, kv::Object& page, ShopScript& shop, S::Currency c) {
    // One routine builds both pages, and this flag picks the prices, handlers and script fields.
    // Each choice must take the same side throughout: a PL button bound to an HX handler would
    // compile just as well.
    const bool pl = c == S::Currency::PL;
    List list(rt, page, pl ? ShopPanel::kPlatinumList : ShopPanel::kHexaList);
    // Gives the price in this page's currency. Called with its arguments swapped, it gives the
    // price in the other one, which the row shows as "or ...".
    auto pick = [pl](S::Price forPL, S::Price forHX) { return pl ? forPL : forHX; };
    auto name = [pl](const std::string& stem) { return stem + (pl ? "PL" : "HX"); };

    // The level is passed as a reference into the record, and the live text keeps reading it
    // there.
    levelRow(rt, list, shop, "SATELLITE", "Missile salvos come sooner", gameState(rt).record.satelite,
             pick(S::kSatellitePL, S::kSatelliteHX), pick(S::kSatelliteHX, S::kSatellitePL), name("botonSatelite"),
             pl ? &S::UpgradeSatPL : &S::UpgradeSatHX, pl ? shop.satelliteButtonPL : shop.satelliteButtonHX,
             pl ? shop.satelliteBarsPL : shop.satelliteBarsHX);
    levelRow(rt, list, shop, "SHIELD", "A shield holds out longer", gameState(rt).record.shieldLvl,
             pick(S::kShieldPL, S::kShieldHX), pick(S::kShieldHX, S::kShieldPL), name("botonEscudo"),
             pl ? &S::UpgradeShieldPL : &S::UpgradeShieldHX, pl ? shop.shieldButtonPL : shop.shieldButtonHX,
             pl ? shop.shieldBarsPL : shop.shieldBarsHX);

    const S::Price bombs = pick(S::kHexaBombsPL, S::kHexaBombsHX), bombsOther = pick(S::kHexaBombsHX, S::kHexaBombsPL);
    // The detail is left empty because the live text added below fills it with the number of bombs
    // owned. There is no owned label, as the pack can be bought repeatedly.
    kv::Object& bombRow =
        goodRow(rt, list, shop, {"+40 HEXABOMBS", ""}, bombs, &bombsOther, name("buyHexaBombs"),
                pl ? &S::BuyHexaBombsPL : &S::BuyHexaBombsHX, pl ? &shop.buyHexaBombsPL : &shop.buyHexaBombsHX, nullptr);
    bombRow.findChild("Detalle")->add<LiveText>([&rt] { return "You have " + std::to_string(gameState(rt).record.hexabombs); });

    // The offer of both factories exists for hexa cores alone, so it has no second price. Its
    // detail changes with the record: once a factory is owned, the line tells the player why the
    // offer no longer applies.
    if (!pl) {
        kv::Object& both = goodRow(rt, list, shop, {"BOTH FACTORIES", ""}, S::kBothFactoriesHX, nullptr,
                                   "buy2FactoryHX", &S::Buy2FactoryHX, &shop.buy2FactoryHX, &shop.TXbuy2FactoryHX);
        both.findChild("Detalle")->add<LiveText>([&rt] {
            return gameState(rt).record.factorys == S::kNoFactory ? "The shields and the HexaBombs factory at once"
                                                     : "Only while you own no factory";
        });
    }
    const S::Price factory = pick(S::kFactoryPL, S::kFactoryHX), factoryOther = pick(S::kFactoryHX, S::kFactoryPL);
    goodRow(rt, list, shop, {"SHIELDS FACTORY", "Makes 3 shields every 3 hours"}, factory, &factoryOther,
            name("buySFactory"), pl ? &S::BuySFactoryPL : &S::BuySFactoryHX,
            pl ? &shop.buySFactoryPL : &shop.buySFactoryHX, pl ? &shop.TXbuySFactoryPL : &shop.TXbuySFactoryHX);
    goodRow(rt, list, shop, {"BOMB FACTORY", "Makes 1 HexaBomb every 3 hours"}, factory, &factoryOther,
            name("buyGFactory"), pl ? &S::BuyGFactoryPL : &S::BuyGFactoryHX,
            pl ? &shop.buyGFactoryPL : &shop.buyGFactoryHX, pl ? &shop.TXbuyGFactoryPL : &shop.TXbuyGFactoryHX);

    // Handlers take no arguments, so each bundle has one of its own and the tables turn the index
    // into the right one. They must hold an entry for each bundle, in the order of the titles.
    static constexpr Handler kBundlePL[] = {&S::BuyPromo1PL, &S::BuyPromo2PL, &S::BuyPromo3PL, &S::BuyPromo4PL};
    static constexpr Handler kBundleHX[] = {&S::BuyPromo1HX, &S::BuyPromo2HX, &S::BuyPromo3HX, &S::BuyPromo4HX};
    const S::Price bundle = pick(S::kBundlePL, S::kBundleHX), bundleOther = pick(S::kBundleHX, S::kBundlePL);
    // Names and details count from 1, tables and fields from 0. At i = 2 the platinum page makes
    // RAIDER BUNDLE with the button buyPromo3PL, the handler BuyPromo3PL and the field
    // buyPromoPL[2].
    for (int i = 0; i < S::kBundles; ++i)
        goodRow(rt, list, shop, {kBundleTitles[i], bundleDetail(i + 1)}, bundle, &bundleOther,
                name("buyPromo" + std::to_string(i + 1)), pl ? kBundlePL[i] : kBundleHX[i],
                pl ? &shop.buyPromoPL[i] : &shop.buyPromoHX[i], pl ? &shop.TXbuyPromoPL[i] : &shop.TXbuyPromoHX[i],
                "BOUGHT");

    // Built like the bundle tables: entry i belongs to skin slot i + 1.
    static constexpr Handler kSkinPL[] = {&S::BuySkin1PL, &S::BuySkin2PL, &S::BuySkin3PL,
                                          &S::BuySkin4PL, &S::BuySkin5PL};
    static constexpr Handler kSkinHX[] = {&S::BuySkin1HX, &S::BuySkin2HX, &S::BuySkin3HX,
                                          &S::BuySkin4HX, &S::BuySkin5HX};
    const S::Price skin = pick(S::kSkinPL, S::kSkinHX), skinOther = pick(S::kSkinHX, S::kSkinPL);
    constexpr float kPicture = 150;
    for (int i = 0; i < S::kSkins; ++i) {
        const int slot = i + 1;
        // Kept in a local string because Good only borrows the pointer; it lives to the end of
        // this turn of the loop, past the call that reads it.
        std::string title = std::string(StoryArt::skinName(slot)) + " SKIN";
        kv::Object& row = goodRow(rt, list, shop, {title.c_str(), "The rocks of every level in a new look"}, skin,
                                  &skinOther, name("skin" + std::to_string(slot)), pl ? kSkinPL[i] : kSkinHX[i],
                                  pl ? &shop.skinPL[i] : &shop.skinHX[i], pl ? &shop.TXskinPL[i] : &shop.TXskinHX[i],
                                  "OWNED", kPicture + 10);
        // The picture's centre is at 28 + 75 - 10 = 93, so it covers 18 to 168. The texts,
        // indented by 160, start at 188 and keep clear of it.
        auto& pic = kit::node(rt, "Muestra", row, {0, 0.5f}, {kPicture, kPicture}, {kTextLeft + kPicture / 2 - 10, 0});
        StoryArt::skin(pic.add<kv::UiPicture>(), slot);
    }
}

// Called once for each state of the cannon page, so both blocks have a picture of their own at the
// same place.
kv::Object& showcase(kv::Runtime& rt, kv::Object& parent) {
    auto& pic = kit::node(rt, "Showcase", parent, {0.5f, 1}, {820, 420}, {0, -230});
    StoryArt::showcaseBase(pic.add<kv::UiPicture>());
    return pic;
}

// Lays two full-page blocks over each other: the offer to unlock the cannon and the upgrades for
// it. The first starts visible and the second hidden, and the script gets references to both so
// that it can swap them.
void cannonPage(kv::Runtime& rt, kv::Object& page, ShopScript& shop) {
    auto& unlock = kit::fill(rt, "objetoNoAds", page);
    showcase(rt, unlock);
    kit::text(rt, "Nombre", unlock, {0.5f, 1}, {860, 80}, {0, -500}, "HEXACANNON", 72, Palette::text, true);
    kit::text(rt, "Detalle", unlock, {0.5f, 1}, {860, 170}, {0, -620},
              "Charge it, touch a point and a violet beam cuts through every rock in its path. Unlocking it also "
              "ends the ads.",
              TextSize::body, Palette::textSecondary);
    auto& buyIt = buyButton(rt, "buyNoAdsPL", unlock, S::kCannonUnlockPL, {0.5f, 1}, {0, -800}, {620, 150}, "UNLOCK");
    kit::bind(buyIt, shop, &S::BuyHexaCannonPL);
    shop.buyNoAdsPL = buyIt.object().ref();
    // Takes the button's exact anchor, position and size, which differ from the defaults used in
    // the lists.
    shop.TXbuyNoAdsPL = boughtLabel(rt, "TXbuyNoAdsPL", unlock, "UNLOCKED", {0.5f, 1}, {0, -800}, {620, 150});
    kit::text(rt, "Solo", unlock, {0.5f, 1}, {860, 50}, {0, -910}, "Platinum only", TextSize::small,
              Palette::textSecondary);
    shop.noAdsItem = unlock.ref();

    auto& upgrades = kit::fill(rt, "objetoMejoraHC", page);
    showcase(rt, upgrades);
    kit::text(rt, "Nombre", upgrades, {0.5f, 1}, {860, 80}, {0, -495}, "HEXACANNON", 72, Palette::text, true);
    kit::text(rt, "Detalle", upgrades, {0.5f, 1}, {860, 60}, {0, -570}, "Each level charges the beam faster",
              TextSize::body, Palette::textSecondary);
    // Ten bars of 74 with gaps of 8 take 812. Starting 410 left of the middle they end at 402,
    // which centres them on the page to within a few units.
    shop.cannonBarsHX = bars(rt, upgrades, "barrasHexacannonHX", {0.5f, 1}, {-410, -650}, {74, 40}, 8);
    auto& lv = kit::text(rt, "nivelHexacannon", upgrades, {0.5f, 1}, {860, 56}, {0, -720}, "", TextSize::body,
                         Palette::text, true);
    // Reads the record through the runtime each time, so the text follows purchases made with
    // either button.
    lv.object().add<LiveText>([&rt] { return "LEVEL " + levelText(gameState(rt).record.hexaCannonLvl); });
    // The two buttons are 400 wide and stand 220 to each side, leaving 40 between them. Only the
    // one that goes straight to the top level has a label to replace it.
    auto& one = buyButton(rt, "botonHexacannonHX", upgrades, S::kCannonLevelHX, {0.5f, 1}, {-220, -850}, {400, 150},
                          "+1 LEVEL");
    kit::bind(one, shop, &S::UpgradeHexacannonHX);
    shop.cannonButtonHX = one.object().ref();
    auto& full = buyButton(rt, "mejorarHXFullHX", upgrades, S::kCannonFullHX, {0.5f, 1}, {220, -850}, {400, 150},
                           "TO LEVEL 10");
    kit::bind(full, shop, &S::BuyHexaCannonFullHX);
    shop.mejorarHXFullHX = full.object().ref();
    shop.TXmejorarHXFullHX = boughtLabel(rt, "TXmejorarHXFullHX", upgrades, "MAX LEVEL", {0.5f, 1}, {220, -850}, {400, 150});
    kit::text(rt, "Solo", upgrades, {0.5f, 1}, {860, 50}, {0, -960}, "Hexa cores only", TextSize::small,
              Palette::textSecondary);
    // Deactivated last, once its contents are complete.
    upgrades.setActive(false);
    shop.cannonUpgradesItem = upgrades.ref();
}

// The tabs take presses: each colours the markers and shows its own page.
void tabs(ShopScript& shop, WorldMapScript& map) {
    // Pairs a tab's reference in the map script with the shop handler for it, by pointers to
    // members.
    struct Tab {
        Ref WorldMapScript::*tab;
        Handler handler;
    };
    const Tab all[] = {{&WorldMapScript::platinumTab, &S::PlatinumTab},
                       {&WorldMapScript::hexaTab, &S::HexaTab},
                       {&WorldMapScript::cannonTab, &S::CannonTab}};
    // In the same order as the table above, because the index of a tab is also the index of the
    // page it opens.
    const std::vector<Ref> pages = {map.platinumItem, map.hexaItem, map.cannonItem};
    for (int i = 0; i < 3; ++i) {
        kv::Object* tab = (map.*all[i].tab).get();
        // A tab the map doesn't have is skipped, and the others still work.
        if (!tab) continue;
        auto& b = tab->add<kv::Button>();
        b.drawBackground = false;
        kit::bind(b, shop, all[i].handler);
        // The listener keeps its own copy of the references, since `pages` is gone once this
        // function returns. Each press resolves them again and passes over a page that no longer
        // exists. One page is turned on and the others off, so pressing the open tab changes
        // nothing.
        b.addListener([pages, i] {
            for (int p = 0; p < 3; ++p)
                if (kv::Object* o = pages[p].get()) o->setActive(p == i);
        });
    }
}

// Hangs from the foot of the panel, not from a page, so one notice serves all three tabs. It
// starts without text, and the script keeps the reference.
void notice(kv::Runtime& rt, kv::Object& panel, ShopScript& shop) {
    shop.shopNotice = kit::notice(rt, "avisoShop", panel, {0.5f, 0}, {900, 84}, {0, 300}, "",
                                 {.ink = Palette::danger, .corner = 42, .inset = 6})
                         .ref();
}

}  // namespace

ShopScript& ShopPanel::fill(kv::Runtime& rt, WorldMapScript& map) {
    // The map's shop canvas must exist by now, as it is used without a check. The pages and tabs
    // are tested one by one below and may be missing.
    kv::Object& layer = *map.canvasShop.get();
    kv::Object& panel = kit::panelOf(layer);
    // Added before any page is built, because the builders bind buttons to it and fill its fields.
    // The layer owns it, so the reference returned is good for as long as the layer is.
    auto& shop = layer.add<ShopScript>();

    // Smaller digits than the map's chips: a balance of millions still fits beside the title.
    auto balance = [&](const char* chip, kv::Vec2 at, const char* badge, Color inkColour, Color back,
                       const char* amount) {
        // Looks up the amount text inside the new chip by the name just passed to it; the chip
        // must contain a text of that name, as the result is used directly.
        kv::Object* text = CurrencyChip::make(rt, chip, panel, {0.5f, 1}, at, badge, inkColour, back, amount, {350, 96})
                               .findChild(amount);
        text->get<kv::Text>()->size = TextSize::body;
        return text->ref();
    };
    // The chips are 350 wide and centred 310 to either side, which leaves 270 in the middle for
    // the title.
    shop.PLNumber = balance("ShopPL", {-310, -85}, "PL", Palette::platinum, Palette::platinumBack, "PLNumber");
    shop.HexaNumber = balance("ShopHX", {310, -85}, "HX", Palette::hexa, Palette::Ui::hexaBackShop, "HexaNumber");
    // The markers belong to the map's tabs; the shop gets references to them, so its tab handlers
    // can reach them without the map script.
    shop.platinumTabInner = map.platinumTabInner;
    shop.hexaTabInner = map.hexaTabInner;
    shop.cannonTabInner = map.cannonTabInner;

    if (kv::Object* page = map.platinumItem.get()) currencyPage(rt, *page, shop, S::Currency::PL);
    if (kv::Object* page = map.hexaItem.get()) currencyPage(rt, *page, shop, S::Currency::HX);
    if (kv::Object* page = map.cannonItem.get()) cannonPage(rt, *page, shop);
    tabs(shop, map);
    notice(rt, panel, shop);
    return shop;
}
