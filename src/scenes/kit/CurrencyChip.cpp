/*
 * Builds a pill-shaped chip out of kit nodes: a frame, an amount label that starts at "0", and a
 * glowing round badge. The creation order matters, because the amount has to be the chip's first
 * text.
 */
#include "scenes/kit/CurrencyChip.h"
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

kv::Object& CurrencyChip::make(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor,
                               kv::Vec2 at, const std::string& badge, kv::Color ink, kv::Color back,
                               const std::string& amountName, kv::Vec2 size) {
    auto& chip = kit::node(rt, name, parent, anchor, size, at);
    kit::framed(chip, Palette::panel, ink.withAlpha(0.75f), size.y / 2, 3);

    // At the default 380 x 110 the disc is 82 across and spans x 14 to 96; the amount starts at
    // 116 and is 248 wide, so it ends 16 short of the right edge.
    const float disc = size.y - 28;
    // The amount comes first, so it is the chip's first text.
    auto& amount = kit::node(rt, amountName, chip, {0, 0.5f}, {size.x - disc - 50, size.y - 20}, {disc + 34, 0}, {0, 0.5f});
    kit::label(amount, "0", 52, Palette::text, true, kv::Text::Align::Left);
    auto& icon = kit::node(rt, "Badge", chip, {0, 0.5f}, {disc, disc}, {14 + disc / 2, 0});
    auto& round = kit::disc(icon, back, ink, 4);
    round.glowColor = ink.withAlpha(0.35f);
    round.glowWidth = 14;
    kit::label(icon, badge, disc * 0.4f, ink, true);

    return chip;
}
