#include "scenes/RedDwarfArt.h"
#include <cmath>
#include "content/Palette.h"
#include "content/TemplateNames.h"
#include "enemies/RedDwarfStar.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

constexpr std::uint32_t kSpotSeed = 0x5EED;

Vec2 polar(float radius, float degrees) {
    const float a = degrees * kv::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// --------------------------------------------------------------- the ejection

// Drawn for a star of kStarRadius, pointing up its local y: the cloud rising
// from the limb, the bright loop along its front and the knots inside it.
constexpr float kLoopAt = 1.75f;      // the loop's centre, in star radii from the star's centre
constexpr float kLoopRadius = 0.55f;  // in star radii
constexpr float kGrowFrom = 0.6f;     // of its full size, as it leaves the star
constexpr float kGrowTo = 1.15f;
constexpr double kFadeIn = 0.35;      // seconds
constexpr double kFadeOut = 1.2;      // the last seconds of its life

void drawEjection(kv::ShapeRenderer& art) {
    namespace R = Palette::RedDwarf;
    const float r = RedDwarfArt::kStarRadius;
    const Vec2 loop{0, kLoopAt * r};
    const float lr = kLoopRadius * r;
    // The cloud: soft glowing puffs from the limb out to the head of the loop, widening as they rise.
    struct Puff {
        float y, size, alpha;
    };
    const Puff puffs[] = {{0.95f, 0.36f, 0.7f}, {1.2f, 0.45f, 0.6f}, {1.45f, 0.55f, 0.5f}, {1.72f, 0.66f, 0.42f}};
    for (const Puff& p : puffs)
        art.add(Shape::radialGradient(p.size * r, R::plasma.withAlpha(p.alpha), R::plasma.withAlpha(0), {0, p.y * r})).asLight();
    // Threads of the magnetic loop it carries away: thin, faint, nested arcs along its front.
    art.add(Shape::ring(lr * 0.95f, lr * 1.02f, R::plasma.withAlpha(0.35f)).at(loop).asArc(-25, 230))
        .withGlow(R::plasma.withAlpha(0.18f), 0.08f * r)
        .asLight();
    art.add(Shape::ring(lr * 0.72f, lr * 0.77f, R::plasma.withAlpha(0.2f)).at(loop + Vec2{0, -0.06f * r}).asArc(-10, 200))
        .asLight();
    // Hot knots low in the cloud, where it leaves the star.
    const Vec2 knots[] = {{-0.1f, 1.08f}, {0.12f, 1.2f}, {0.0f, 1.38f}};
    const float knotSize[] = {0.14f, 0.12f, 0.1f};
    for (int i = 0; i < 3; ++i)
        art.add(Shape::radialGradient(knotSize[i] * r, R::plasmaHot.withAlpha(0.6f), R::plasmaHot.withAlpha(0), knots[i] * r))
            .asLight();
}

// The ejection's own motion: it swells away from the star and fades out
// before the star's routine removes it. It leaves the root's scale (the size
// the star gave it) alone and works on its "Plasma" child.
class EjectionGlow : public kv::Component {
public:
    kv::Ref<kv::Object> plasma;
    void start() override {
        born_ = time().time;
        // As large as the star it leaves: the star's own scale.
        if (const kv::Object* star = runtime().findByName(RedDwarfArt::kStarName)) grownBy_ = star->localScale().x;
    }
    void update() override {
        kv::Object* p = plasma.get();
        if (!p) return;
        const double age = time().time - born_;
        const double life = RedDwarfStar::kEjectionSeconds;
        const float grown = static_cast<float>(1 - std::pow(1 - std::min(1.0, age / life), 2));  // fast, then slowing
        const float s = (kGrowFrom + (kGrowTo - kGrowFrom) * grown) * grownBy_;
        p->setLocalScale({s, s, 1});
        double light = std::min(1.0, age / kFadeIn);
        light = std::min(light, std::max(0.0, (life - age) / kFadeOut));
        if (auto* art = p->get<kv::ShapeRenderer>()) {
            const float a = static_cast<float>(light);
            art->color = {RedDwarfArt::kDimming, RedDwarfArt::kDimming, RedDwarfArt::kDimming, a};
        }
    }

private:
    double born_ = 0;
    float grownBy_ = 1;
};

void buildEjection(kv::Object& root) {
    kv::Object& plasma = root.runtime().create("Plasma", &root);
    auto& art = plasma.add<kv::ShapeRenderer>();
    drawEjection(art);
    art.color = {RedDwarfArt::kDimming, RedDwarfArt::kDimming, RedDwarfArt::kDimming, 0};
    plasma.setLocalScale({kGrowFrom, kGrowFrom, 1});
    root.add<EjectionGlow>().plasma = plasma.ref();
}

}  // namespace

void RedDwarfArt::star(std::vector<Shape>& out, const Landmark& l, Vec2 at, float r, std::uint32_t seed) {
    namespace R = Palette::RedDwarf;
    struct {
        Color body, glow, core;
    } const c{l.body, l.glow, l.detail};
    auto add = [&out](Shape s) -> Shape& { return out.emplace_back(std::move(s)); };
    kit::Dice dice(kSpotSeed + seed);

    // Its light spilling into the sky, then the disc, hottest in the middle.
    add(Shape::radialGradient(2.6f * r, c.glow.withAlpha(0.4f), c.glow.withAlpha(0), at)).asLight();
    add(Shape::circle(r, c.body, at)).withGlow(c.glow.withAlpha(0.45f), 0.3f * r);
    add(Shape::radialGradient(0.95f * r, c.core.withAlpha(0.85f), c.core.withAlpha(0), at + Vec2{-0.08f * r, 0.08f * r}));
    // A few soft starspots, as red dwarfs have them.
    for (int i = 0; i < 3; ++i) {
        const float size = kit::between(dice, 0.1f, 0.16f) * r;
        const Vec2 p = at + polar(kit::between(dice, 0.3f, 0.65f) * r, kit::between(dice, 0, 360));
        add(Shape::radialGradient(size, R::spot.withAlpha(0.32f), R::spot.withAlpha(0), p));
    }
    // Darker and redder towards the limb.
    add(Shape::radialGradient(r, Palette::clear, R::limb.withAlpha(0.55f), at));
}

kv::Object& RedDwarfArt::addRedDwarf(kv::Runtime& rt, const Landmark& l, std::uint32_t seed) {
    auto& star = rt.create(kStarName);
    star.setPosition({l.at.x, l.at.y, kStarZ});
    const float k = l.radius / kStarRadius;
    star.setLocalScale({k, k, 1});
    auto& art = star.add<kv::ShapeRenderer>();
    RedDwarfArt::star(art.shapes, l, {}, kStarRadius, seed);
    art.color = {kDimming, kDimming, kDimming, 1};
    star.add<RedDwarfStar>().coronalMass = templates::CoronalMass;
    return star;
}

void RedDwarfArt::registerTemplates(kv::Runtime& rt) { rt.registerTemplate(templates::CoronalMass, buildEjection); }
