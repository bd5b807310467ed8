/*
 * Builds menu screens in layers: a canvas holds placed nodes or stretched fills, and texts, panels
 * and buttons are components added to those objects. The builders return the object or component
 * they made, so a caller can go on adjusting it, as modal does with its panel's image. A screen's
 * base comes from screen(), which adds the sound, ads and player objects and then the sky, which
 * lies in the world and not on a canvas. Nothing is kept here between calls.
 */
#include "scenes/MenuWidgets.h"
#include "audio/FXManager0.h"
#include "audio/SoundPlayers.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "scenes/Starfield.h"
#include "state/Player.h"
#include "content/Palette.h"

using kv::Vec2;

namespace {
// Depths of the sky: farther is drawn first.
constexpr float kSkyZ = 50, kNebulaZ = 45, kStarsZ = 40;
constexpr float kPanelTitleHeight = 150;
}  // namespace

kv::Object& MenuWidgets::canvas(kv::Runtime& rt, const std::string& name, int sortingOrder) {
    auto& c = rt.create(name);
    c.sortingOrder = sortingOrder;
    c.add<kv::UiCanvas>();
    return c;
}

kv::Object& MenuWidgets::node(kv::Runtime& rt, const std::string& name, kv::Object& parent, Vec2 anchor, Vec2 size,
                              Vec2 at, Vec2 pivot) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor(anchor).withPivot(pivot).withSize(size).at(at);
    return o;
}

kv::Object& MenuWidgets::fill(kv::Runtime& rt, const std::string& name, kv::Object& parent, float inset) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).stretch(inset);
    return o;
}

// Adds the text to an object that already has its place; text() makes a node first and then comes
// through here.
kv::Text& MenuWidgets::label(kv::Object& o, const std::string& s, float size, kv::Color colour, bool bold,
                             kv::Text::Align align) {
    auto& t = o.add<kv::Text>();
    t.text = s;
    t.size = size;
    t.color = colour;
    t.bold = bold;
    t.align = align;
    return t;
}

kv::Text& MenuWidgets::text(kv::Runtime& rt, const std::string& name, kv::Object& parent, Vec2 anchor, Vec2 size,
                            Vec2 at, const std::string& s, float px, kv::Color colour, bool bold,
                            kv::Text::Align align) {
    return label(node(rt, name, parent, anchor, size, at), s, px, colour, bold, align);
}

kv::Image& MenuWidgets::panel(kv::Object& o, float corner) {
    auto& img = o.add<kv::Image>();
    img.color = Palette::panel;
    img.cornerRadius = corner;
    img.rimColor = Palette::panelRim;
    img.rimWidth = 4;
    img.glowColor = withAlpha(Palette::panelRim, 0.3f);
    img.glowWidth = 28;
    return img;
}

// Here `at` comes before `size`, while node and text take them the other way round; both are Vec2,
// so a swap still compiles. The caption is on a child named "Label", inset by 10 pixels.
kv::Button& MenuWidgets::button(kv::Runtime& rt, const std::string& name, kv::Object& parent, const std::string& caption,
                                kv::Color role, Vec2 anchor, Vec2 at, Vec2 size, float captionSize) {
    auto& o = node(rt, name, parent, anchor, size, at);
    auto& b = o.add<kv::Button>();
    b.roleColor = role;
    label(fill(rt, "Label", o, 10), caption, captionSize, Palette::text, true);
    return b;
}

kv::Object& MenuWidgets::modal(kv::Runtime& rt, const std::string& name, kv::Object& parent, Vec2 size,
                               const std::string& title) {
    auto& layer = fill(rt, name, parent);
    layer.add<kv::UiGroup>();
    auto& dim = layer.add<kv::Image>();
    dim.color = {0.01f, 0.02f, 0.05f, 0.72f};
    dim.raycastTarget = true;  // what is under the panel takes no taps
    auto& box = node(rt, "Panel", layer, {0.5f, 0.5f}, size);
    panel(box).raycastTarget = true;
    // The title is placed by its centre, 150 / 2 + 10 = 85 pixels below the panel's top, which
    // leaves a gap of 10 above it. An empty title adds no object at all.
    if (!title.empty())
        text(rt, "Title", box, {0.5f, 1}, {size.x - 60, kPanelTitleHeight}, {0, -kPanelTitleHeight / 2 - 10}, title,
             TextSize::title * 0.8f, Palette::text, true);
    return layer;
}

// The argument must be a layer made by modal, or another object with a child named "Panel", since
// the result of the search is dereferenced directly.
kv::Object& MenuWidgets::panelOf(kv::Object& modal) { return *modal.findChild("Panel"); }

kv::Object& MenuWidgets::sky(kv::Runtime& rt, kv::Color nebula, unsigned seed) {
    auto& root = rt.create("Sky");
    auto& back = rt.create("Space", &root);
    back.setPosition({0, 0, kSkyZ});
    back.add<kv::ShapeRenderer>().add(kv::Shape::verticalGradient({10.f, 17.f}, Palette::spaceTop, Palette::spaceBottom));
    auto& haze = rt.create("Nebula", &root);
    haze.setPosition({0, 0, kNebulaZ});
    auto& n = haze.add<kv::ShapeRenderer>();
    // Both hazes fade to their own colour at zero alpha, so the hue holds out to the edge. Their
    // places are fixed; the seed only reaches the starfield.
    n.add(kv::Shape::radialGradient(6.2f, withAlpha(nebula, 0.55f), withAlpha(nebula, 0), {-2.2f, 3.6f}));
    n.add(kv::Shape::radialGradient(3.6f, withAlpha(nebula, 0.3f), withAlpha(nebula, 0), {2.6f, -4.8f}));
    auto& stars = rt.create("Stars", &root);
    stars.setPosition({0, 0, kStarsZ});
    stars.add<Starfield>().seed = seed;
    return root;
}

void MenuWidgets::clicks(kv::Button& b) {
    // The sound manager is looked up at each press and not captured, so a press without one is
    // silent.
    b.addListener([] {
        if (FXManager0* fx = FXManager0::instanceFX.get()) fx->PlaySoundFX("buttonFX");
    });
}

void MenuWidgets::screen(kv::Runtime& rt, kv::Color nebula, unsigned seed) {
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    rt.create("Player").add<Player>();
    sky(rt, nebula, seed);
}
