#include "app/AutoplayShopper.h"
#include <cctype>
#include <string>
#include "content/Palette.h"
#include "content/SceneId.h"
#include "meta/ShopScript.h"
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

struct Offer {
    std::string button;
    Page page;
    long long price;
};

}  // namespace

std::optional<AutoplayRoad::Move> AutoplayShopper::next(kv::Runtime& rt) {
    const int scene = rt.activeScene();
    if (scene != lastScene_) {
        lastScene_ = scene;
        looked_ = false;
        visitSince_ = rt.time().unscaledTime;
    }
    if (scene == scene::LevelWon || scene == scene::LevelFailed) backFromLevel_ = true;
    if (scene != scene::WorldMap || rt.findByName(HouseAdPanel::kObjectName)) return std::nullopt;

    std::optional<AutoplayRoad::Move> move;
    if (showing(rt, kShop)) {
        looked_ = true;
        if (rt.time().unscaledTime - visitSince_ < kMaxSeconds) move = inShop(rt);
        if (!move) move = AutoplayRoad::Move{kClose};
    } else if (!looked_ && !backFromLevel_) {
        // Only before a level: once the run's level has been played nothing would use the goods.
        move = AutoplayRoad::Move{kOpen};
    }
    if (move && !showing(rt, move->button.c_str())) return std::nullopt;
    return move;
}

std::optional<AutoplayRoad::Move> AutoplayShopper::inShop(kv::Runtime& rt) const {
    const long long pl = number(textOf(shopPart(rt, "PLNumber")));
    const long long hx = number(textOf(shopPart(rt, "HexaNumber")));
    auto offer = [&](const std::string& button, const Page& page) -> std::optional<Offer> {
        if (!offered(rt, button, page)) return std::nullopt;
        return Offer{button, page, number(textOf(shopPart(rt, button), "Price"))};
    };
    // The level as the bars show it: the shop lights them on every page, shown or not.
    auto level = [&](const std::string& button) {
        kv::Object* bars = shopPart(rt, "barras" + button);
        int lit = 0;
        if (bars)
            for (kv::Object* bar : bars->children())
                if (auto* img = bar->get<kv::Image>(); img && img->color == Palette::tabSelected) ++lit;
        return lit;
    };
    // The lower of the satellite and the shield, for one currency.
    auto lowerLevel = [&](const char* satellite, const char* shield, const Page& page, long long balance) {
        std::optional<Offer> best;
        for (const char* b : {satellite, shield})
            if (auto o = offer(b, page); o && o->price <= balance && (!best || level(b) < level(best->button))) best = o;
        return best;
    };

    std::optional<Offer> buy;
    if (auto o = offer("botonHexacannonHX", kCannon); o && o->price <= hx) buy = o;
    if (!buy) buy = lowerLevel("botonSateliteHX", "botonEscudoHX", kHexa, hx);
    if (!buy) buy = lowerLevel("botonSatelitePL", "botonEscudoPL", kPlatinum, pl);
    const bool upgradesLeft = offer("botonSatelitePL", kPlatinum) || offer("botonEscudoPL", kPlatinum);
    auto cannon = offer("buyNoAdsPL", kCannon);
    if (!buy && !upgradesLeft && cannon && cannon->price <= pl) buy = cannon;
    if (!buy && !upgradesLeft && !cannon) {
        const long long stock = number(textOf(shopPart(rt, "FilabuyHexaBombsPL"), "Detalle"));
        if (auto o = offer("buyHexaBombsPL", kPlatinum); o && o->price <= pl && stock >= 0 && stock < kLowBombStock)
            buy = o;
    }
    if (!buy) return std::nullopt;
    if (!showing(rt, buy->page.group)) return AutoplayRoad::Move{buy->page.tab};
    return AutoplayRoad::Move{buy->button};
}
