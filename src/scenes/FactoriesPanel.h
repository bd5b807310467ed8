#pragma once
// The factories panel of the world map: a card per factory with its picture,
// what it makes, the countdown to the next batch, the stock and the claim
// button, and "in the shop" while the factory is not owned. The map's
// FACTORIES button shows it and starts its refresh; CLOSE stops and hides it.
class FactoriesScript;
namespace kv {
class Object;
class Runtime;
}  // namespace kv

class FactoriesPanel {
public:
    static constexpr const char* kLayer = "canvasFactorys";
    static constexpr const char* kOpenButton = "EntrarFactorysButton";
    static constexpr const char* kCloseButton = "SalirFactorysButton";

    // The panel on `canvas`, hidden, opened by the button on `openButton`.
    static FactoriesScript& add(kv::Runtime& rt, kv::Object& canvas, kv::Object& openButton);
};
