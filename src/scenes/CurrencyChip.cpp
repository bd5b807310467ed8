/*
 * Builds a pill-shaped plate with an amount text and a round badge at its left end, sized from the
 * given width and height, and returns the plate's object for the caller to use.
 */
#include "scenes/CurrencyChip.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "content/Palette.h"
#include "scenes/MenuWidgets.h"

kv::Object& CurrencyChip::make(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor,
                               kv::Vec2 at, const std::string& badge, kv::Color ink, kv::Color back,
                               const std::string& amountName, kv::Vec2 size) {
    using W = MenuWidgets;
    auto& chip = W::node(rt, name, parent, anchor, size, at);
    auto& plate = chip.add<kv::Image>();
    plate.color = Palette::panel;
    plate.cornerRadius = size.y / 2;
    plate.rimColor = W::withAlpha(ink, 0.75f);
    plate.rimWidth = 3;

    // The badge keeps 14 pixels clear above, below and to its left. At a height of 100 the disc is
    // 72 wide and ends at 86, and the amount starts at 106, which leaves a gap of 20.
    const float disc = size.y - 28;
    // The amount comes first, so it is the chip's first text.
    auto& amount = W::node(rt, amountName, chip, {0, 0.5f}, {size.x - disc - 50, size.y - 20}, {disc + 34, 0}, {0, 0.5f});
    W::label(amount, "0", 52, Palette::text, true, kv::Text::Align::Left);
    auto& icon = W::node(rt, "Badge", chip, {0, 0.5f}, {disc, disc}, {14 + disc / 2, 0});
    auto& round = icon.add<kv::Image>();
    round.look = kv::Image::Look::Ellipse;
    round.color = back;
    round.rimColor = ink;
    round.rimWidth = 4;
    round.glowColor = W::withAlpha(ink, 0.35f);
    round.glowWidth = 14;
    W::label(icon, badge, disc * 0.4f, ink, true);

    return chip;
}
