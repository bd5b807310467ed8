#pragma once
// The shop's layout inside the world map's shop place: the two balances, the
// tabs made pressable (each shows its page), the Platinum and Hexa pages as
// scrolling lists of goods with their prices in both currencies and what the
// player already owns, the Cannon page with the HexaCannon unlock or its
// upgrades, and the notice of a refused purchase. The ShopScript it adds sits
// on the shop canvas, so it starts the first time the shop is shown.
class ShopScript;
class WorldMapScript;
namespace kv {
class Runtime;
}

class ShopPanel {
public:
    // Object names the pages and lists carry.
    static constexpr const char* kPlatinumList = "ListaPL";
    static constexpr const char* kHexaList = "ListaHX";

    static ShopScript& fill(kv::Runtime& rt, WorldMapScript& map);
};
