#pragma once
// The star layers behind a combat scene: small stars far away drift slowly,
// larger near ones faster, all downwards and twinkling, wrapping round the view.
#include <cstdint>
#include <vector>
#include "content/Palette.h"
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class Starfield : public kv::Drawable {
public:
    struct Layer {
        int count;
        float size;   // world units
        float drift;  // world units per second, downwards
        float brightness;
    };
    std::vector<Layer> layers{{110, 0.035f, 0.05f, 0.55f}, {55, 0.05f, 0.12f, 0.7f}, {22, 0.075f, 0.25f, 0.9f}};
    kv::Vec2 extent{5.f, 8.6f};  // half the area the stars cover
    kv::Color tint = Palette::Space::star;
    static constexpr std::uint32_t kDefaultSeed = 7;
    std::uint32_t seed = kDefaultSeed;

    void awake() override;
    void draw(kv::Canvas& canvas, const kv::DrawContext& ctx) override;

private:
    struct Star {
        kv::Vec2 at;
        float size, phase, rate, drift, brightness;
    };
    std::vector<Star> stars_;
};
