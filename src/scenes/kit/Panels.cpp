/*
 * Styles image components and builds two composites from them: a modal layer that dims its parent
 * around a panel, and a notice pill. Both get their surface from framed, the modal by way of
 * panel. The title and the notice's line come from the Widgets helpers, so the text look is set
 * there.
 */
#include "scenes/kit/Panels.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Widgets.h"

namespace kit {

namespace {
constexpr float kPanelTitleHeight = 150;
}  // namespace

// Adds a new Image on each call, so call it once per object; the returned reference lets the
// caller add a glow or tap handling.
kv::Image& framed(kv::Object& o, kv::Color fill, kv::Color rim, float corner, float rimWidth) {
    auto& img = o.add<kv::Image>();
    img.color = fill;
    img.cornerRadius = corner;
    img.rimColor = rim;
    img.rimWidth = rimWidth;
    return img;
}

kv::Image& disc(kv::Object& o, kv::Color fill, kv::Color rim, float rimWidth) {
    auto& img = o.add<kv::Image>();
    img.look = kv::Image::Look::Ellipse;
    img.color = fill;
    img.rimColor = rim;
    img.rimWidth = rimWidth;
    return img;
}

kv::Image& panel(kv::Object& o, float corner, float glowWidth) {
    auto& img = framed(o, Palette::panel, Palette::panelRim, corner, 4);
    img.glowColor = Palette::panelRim.withAlpha(0.3f);
    img.glowWidth = glowWidth;
    return img;
}

kv::Object& modal(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 size, const std::string& title,
                  const ModalLook& look) {
    auto& layer = fill(rt, name, parent);
    layer.add<kv::UiGroup>();
    auto& dim = layer.add<kv::Image>();
    dim.color = look.dim;
    dim.raycastTarget = true;  // what is under the panel takes no taps
    auto& box = node(rt, "Panel", layer, {0.5f, 0.5f}, size, look.at);
    panel(box, 40, look.glowWidth).raycastTarget = true;
    // The title box hangs from the panel's top edge with its centre 85 below it (150 / 2 + 10),
    // which leaves a gap of 10 above the box.
    if (!title.empty())
        text(rt, "Title", box, {0.5f, 1}, {size.x - 60, kPanelTitleHeight}, {0, -kPanelTitleHeight / 2 - 10}, title,
             TextSize::title * 0.8f, Palette::text, true);
    return layer;
}

// Needs a layer made by modal: the child is found by the name "Panel" given there, so the two
// names must stay the same.
kv::Object& panelOf(kv::Object& modal) { return *modal.findChild("Panel"); }

kv::Object& notice(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                   kv::Vec2 at, const std::string& s, const NoticeLook& look) {
    auto& o = node(rt, name, parent, anchor, size, at);
    framed(o, look.fill, look.rim, look.corner, 3);
    label(fill(rt, "Texto", o, look.inset), s, TextSize::small, look.ink, true);
    o.setActive(false);
    return o;
}

}  // namespace kit
