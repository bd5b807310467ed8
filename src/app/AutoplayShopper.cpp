#include "app/AutoplayShopper.h"
#include <cctype>
#include <string>
#include "content/Palette.h"
#include "content/SceneId.h"
#include "meta/ShopScript.h"
#include "navigation/WorldMapScript.h"
#include "online/HouseAdPanel.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ResultScenes.h"
#include "scenes/WorldMapScene.h"

namespace {

const char* const kShop = "canvasShop";
const char* const kOpen = "EntrarShopButton";
const char* const kClose = "SalirShopButton";
const char* const kShieldButton = "ShieldButton";
const char* const kShieldChip = "textoEscudos";
const char* const kPlatinumChip = "textoPlatinum";

struct Page {
    const char* tab;
    const char* group;
};
constexpr Page kPlatinum{"pestanaPlatinum", "objetoPlatinum"};
constexpr Page kHexa{"pestanaHexa", "objetoHexa"};
constexpr Page kCannon{"pestanaCannon", "objetoCannon"};

// The first whole number in a text ("33,600 PL", "3/10", "You have 12"); -1 without one.
long long number(const std::string& s) {
    long long n = -1;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) n = (n < 0 ? 0 : n * 10) + (c - '0');
        else if (n >= 0 && c != ',') break;
    }
    return n;
}

// Anything of the shop, on a page shown or not.
kv::Object* shopPart(kv::Runtime& rt, const std::string& name) {
    kv::Object* shop = rt.findByName(kShop);
    return shop ? shop->findChild(name) : nullptr;
}

std::string textOf(kv::Object* o, const char* child = nullptr) {
    if (o && child) o = o->findChild(child);
    kv::Text* t = o ? o->get<kv::Text>() : nullptr;
    return t ? t->text : std::string{};
}

bool showing(kv::Runtime& rt, const char* name) {
    kv::Object* o = rt.findByName(name);
    return o && o->activeInHierarchy();
}

// A button the page offers: it can be pressed, and it is up on its page, shown or not.
bool offered(kv::Runtime& rt, const std::string& name, const Page& page) {
    kv::Object* o = shopPart(rt, name);
    kv::Button* b = o ? o->get<kv::Button>() : nullptr;
    if (!b || !b->interactable) return false;
    for (; o && o->name != page.group; o = o->parent())
        if (!o->activeSelf()) return false;
    return o != nullptr;
}

}  // namespace

ShopPolicy::Good ShopPolicy::inShop(const Holdings& h) {
    constexpr int top = ShopScript::kMaxLevel;
    // The lower of the satellite and the shield, satellite on a tie; None when both are at `cap`.
    auto lower = [&](Good satellite, Good shield, int cap) {
        if (h.satellite >= cap && h.shield >= cap) return Good::None;
        if (h.shield >= cap) return satellite;
        if (h.satellite >= cap) return shield;
        return h.shield < h.satellite ? shield : satellite;
    };
    // 1. Hexa cores: forty HexaBombs for two when the stock is low, else levels.
    const bool lowBombs = h.bombs >= 0 && h.bombs < kLowBombs;
    if (lowBombs && h.hexa >= ShopScript::kHexaBombsHX.amount) return Good::BombsHX;
    if (h.cannon && h.cannonLevel < top && h.hexa >= ShopScript::kCannonLevelHX.amount) return Good::CannonLevelHX;
    if (!h.cannon || h.cannonLevel >= top)
        if (h.hexa >= ShopScript::kSatelliteHX.amount)
            if (Good g = lower(Good::SatelliteHX, Good::ShieldLevelHX, top); g != Good::None) return g;
    // 2. Platinum above the reserve for bad levels.
    const long long spare = h.platinum - kShopReserve;
    // 3. HexaBombs running low.
    if (lowBombs && spare >= ShopScript::kHexaBombsPL.amount) return Good::BombsPL;
    // 4-6. Upgrades, the cannon in the middle.
    const bool level = spare >= ShopScript::kSatellitePL.amount;
    if (level)
        if (Good g = lower(Good::SatellitePL, Good::ShieldLevelPL, kLevelsBeforeCannon); g != Good::None) return g;
    if (!h.cannon) return spare >= ShopScript::kCannonUnlockPL.amount ? Good::CannonUnlockPL : Good::None;
    if (level) return lower(Good::SatellitePL, Good::ShieldLevelPL, top);
    return Good::None;
}

ShopPolicy::Good ShopPolicy::onMap(const Holdings& h) {
    if (h.shields >= 0 && h.shields < kLowShields && h.platinum - kRepairReserve >= WorldMapScript::kShieldPrice)
        return Good::ShieldCharge;
    return Good::None;
}

std::optional<AutoplayRoad::Move> AutoplayShopper::next(kv::Runtime& rt) {
    const int scene = rt.activeScene();
    if (scene != lastScene_) {
        lastScene_ = scene;
        looked_ = false;
        visitSince_ = rt.time().unscaledTime;
    }
    if (scene == scene::LevelWon || scene == scene::LevelFailed) backFromLevel_ = true;
    if (scene != scene::WorldMap || rt.findByName(HouseAdPanel::kObjectName)) return std::nullopt;
    // Only before a level: once a single run's level has been played nothing would use the goods.
    if (backFromLevel_ && !campaign_) return std::nullopt;

    std::optional<AutoplayRoad::Move> move;
    if (showing(rt, kShop)) {
        looked_ = true;
        if (rt.time().unscaledTime - visitSince_ < kMaxSeconds) move = inShop(rt);
        if (!move) move = AutoplayRoad::Move{kClose};
    } else if (!looked_) {
        move = AutoplayRoad::Move{kOpen};
    } else if (ShopPolicy::onMap(onTheMap(rt)) == ShopPolicy::Good::ShieldCharge) {
        move = AutoplayRoad::Move{kShieldButton};
    }
    if (move && !showing(rt, move->button.c_str())) return std::nullopt;
    return move;
}

void AutoplayShopper::pressed(const std::string& button) {
    // Until the map's balance is read again, the bot counts what it paid.
    if (button == kShieldButton && platinumSeen_ >= 0) platinumSeen_ -= WorldMapScript::kShieldPrice;
}

// What the map's chips show: the shield charges in stock and the platinum
// (else what the shop and the last level showed).
Holdings AutoplayShopper::onTheMap(kv::Runtime& rt) const {
    Holdings h;
    auto chip = [&](const char* name) {
        kv::Object* o = rt.findByName(name);
        return o && o->activeInHierarchy() ? number(textOf(o)) : -1;
    };
    const long long shields = chip(kShieldChip), platinum = chip(kPlatinumChip);
    h.shields = shields >= 0 ? static_cast<int>(shields) : shieldsSeen_;
    h.platinum = platinum >= 0 ? platinum : platinumSeen_;
    return h;
}

std::optional<AutoplayRoad::Move> AutoplayShopper::inShop(kv::Runtime& rt) {
    // The level as the bars show it: the shop lights them on every page, shown or not.
    auto level = [&](const std::string& bars) {
        kv::Object* list = shopPart(rt, bars);
        int lit = 0;
        if (list)
            for (kv::Object* bar : list->children())
                if (auto* img = bar->get<kv::Image>(); img && img->color == Palette::tabSelected) ++lit;
        return lit;
    };
    Holdings h;
    h.platinum = number(textOf(shopPart(rt, "PLNumber")));
    h.hexa = number(textOf(shopPart(rt, "HexaNumber")));
    h.satellite = level("barrasbotonSatelitePL");
    h.shield = level("barrasbotonEscudoPL");
    h.cannonLevel = level("barrasHexacannonHX");
    // The unlock's button is offered only while the cannon is locked.
    h.cannon = !offered(rt, "buyNoAdsPL", kCannon);
    h.bombs = static_cast<int>(number(textOf(shopPart(rt, "FilabuyHexaBombsPL"), "Detalle")));
    platinumSeen_ = h.platinum;

    using Good = ShopPolicy::Good;
    struct Where {
        Good good;
        const char* button;
        Page page;
    };
    static const Where kButtons[] = {
        {Good::CannonLevelHX, "botonHexacannonHX", kCannon}, {Good::SatelliteHX, "botonSateliteHX", kHexa},
        {Good::ShieldLevelHX, "botonEscudoHX", kHexa},       {Good::SatellitePL, "botonSatelitePL", kPlatinum},
        {Good::ShieldLevelPL, "botonEscudoPL", kPlatinum},   {Good::CannonUnlockPL, "buyNoAdsPL", kCannon},
        {Good::BombsPL, "buyHexaBombsPL", kPlatinum},       {Good::BombsHX, "buyHexaBombsHX", kHexa},
    };
    const Good want = ShopPolicy::inShop(h);
    for (const Where& w : kButtons) {
        if (w.good != want) continue;
        if (!offered(rt, w.button, w.page)) return std::nullopt;
        if (!showing(rt, w.page.group)) return AutoplayRoad::Move{w.page.tab};
        return AutoplayRoad::Move{w.button};
    }
    return std::nullopt;
}
