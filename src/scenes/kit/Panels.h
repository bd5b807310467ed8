#pragma once
// Surfaces in the game's look: framed images, the translucent panel, a modal
// panel that dims what is below it, and the pill of a short notice.
#include <string>
#include "content/Palette.h"
#include "scenes/kit/Layout.h"

namespace kv {
class Image;
}

namespace kit {

// A rounded rectangle with a rim.
kv::Image& framed(kv::Object& o, kv::Color fill, kv::Color rim, float corner, float rimWidth);
// A round badge: a disc with a rim.
kv::Image& disc(kv::Object& o, kv::Color fill, kv::Color rim, float rimWidth);
// The panel look: translucent navy with a blue rim and a soft glow.
kv::Image& panel(kv::Object& o, float corner = 40, float glowWidth = 28);

// A full-screen layer that dims the screen and holds a centred panel of
// `size` (the layer's child "Panel", titled unless `title` is empty);
// returns the layer (hide it to close the panel).
struct ModalLook {
    kv::Color dim = Palette::Ui::modalDim;
    float glowWidth = 28;
    kv::Vec2 at{};  // the panel's offset from the centre
};
kv::Object& modal(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 size, const std::string& title,
                  const ModalLook& look = {});
kv::Object& panelOf(kv::Object& modal);

// A hidden pill with a short line in small bold print ("Texto"), for what a
// screen has to tell in passing (a refused purchase, an ad not ready).
struct NoticeLook {
    kv::Color fill = Palette::Ui::refusalBack;
    kv::Color rim = Palette::danger;
    kv::Color ink = Palette::text;
    float corner = 40;
    float inset = 8;
};
kv::Object& notice(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                   kv::Vec2 at, const std::string& text, const NoticeLook& look = {});

}  // namespace kit
