/*
 * Builds a modal layer with one card per factory and attaches the FactoriesScript that the cards
 * report to. A table of Card rows holds the texts, colours and pointers to the script's members,
 * so one routine builds either card and stores references to its parts in the matching script
 * fields. Buttons are then bound to the script's methods, and the layer is hidden until the open
 * button shows it.
 */
#include "scenes/FactoriesPanel.h"
#include <string>
#include "content/Palette.h"
#include "meta/FactoriesScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPicture.h"
#include "scenes/FactoryArt.h"
#include "scenes/kit/CurrencyChip.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

namespace {

using kv::Color;
using kv::Vec2;
using Ref = kv::Ref<kv::Object>;

constexpr Vec2 kPanel{1000, 1600};
constexpr Vec2 kCard{920, 600};
// Card 0 spans 140 to 740 below the panel's top and card 1 spans 770 to 1370, which leaves 230 of
// the 1600 for the close button.
constexpr float kFirstCardTop = 140, kCardGap = 30;
constexpr Vec2 kPicture{320, 320};
// The text column starts 20 right of the picture (30 + 320 + 20) and ends at 890, 30 short of the
// card's right edge.
constexpr float kTextLeft = 370, kTextWidth = 520;
constexpr Vec2 kClaim{400, 150};
constexpr Vec2 kClaimAt{-230, 100};
constexpr float kCountdownSize = 84;
constexpr float kTitleSize = 48;

struct Card {
    const char* name;
    const char* title;
    const char* detail;
    const char* badge;
    Color role;
    Color back;
    void (*art)(kv::UiPicture&);
    // Pointers to members, applied to the script in addCard; a row must take them all from the
    // same factory, or one card would drive the other's fields.
    void (FactoriesScript::*claim)();
    Ref FactoriesScript::*picture;
    Ref FactoriesScript::*button;
    Ref FactoriesScript::*label;
    Ref FactoriesScript::*countdown;
    Ref FactoriesScript::*amount;
    const char* pictureName;
    const char* buttonName;
    const char* labelName;
    const char* countdownName;
    const char* amountName;
};

// `fromTop` reaches the middle of the text box, not its top: the title at 70 with height 70 covers
// 35 to 105.
kv::Text& leftText(kv::Runtime& rt, const char* name, kv::Object& card, float fromTop, float height, const std::string& s,
                   float px, Color colour, bool bold) {
    return kit::text(rt, name, card, {0, 1}, {kTextWidth, height}, {kTextLeft + kTextWidth / 2, -fromTop}, s, px, colour,
                     bold, kv::Text::Align::Left);
}

void addCard(kv::Runtime& rt, kv::Object& panel, FactoriesScript& script, const Card& c, int index) {
    const float top = kFirstCardTop + static_cast<float>(index) * (kCard.y + kCardGap);
    auto& card = kit::node(rt, c.name, panel, {0.5f, 1}, kCard, {0, -top - kCard.y / 2});
    kit::framed(card, Palette::Ui::navy.withAlpha(0.85f), c.role.withAlpha(0.55f), 30, 3);

    auto& picture = kit::node(rt, c.pictureName, card, {0, 1}, kPicture, {30 + kPicture.x / 2, -30 - kPicture.y / 2});
    c.art(picture.add<kv::UiPicture>());
    script.*c.picture = picture.ref();

    leftText(rt, "Nombre", card, 70, 70, c.title, kTitleSize, Palette::text, true);
    leftText(rt, "Detalle", card, 130, 50, c.detail, TextSize::small, Palette::textSecondary, false);
    leftText(rt, "Siguiente", card, 200, 50, "NEXT BATCH", TextSize::small, Palette::textSecondary, true);
    script.*c.countdown =
        leftText(rt, c.countdownName, card, 270, 100, "03:00:00", kCountdownSize, Palette::primary, true).object().ref();

    // The lookup result is dereferenced unchecked, so the name searched for must be the one handed
    // to make.
    script.*c.amount = CurrencyChip::make(rt, std::string(c.name) + "Stock", card, {0, 0}, {30 + CurrencyChip::kSize.x / 2, 100},
                                          c.badge, c.role, c.back, c.amountName)
                           .findChild(c.amountName)
                           ->ref();

    auto& claim = kit::button(rt, c.buttonName, card, "CLAIM", Palette::success, {1, 0}, kClaimAt, kClaim);
    // Starts disabled, so a claim is impossible until something enables the button.
    claim.interactable = false;
    kit::bind(claim, script, c.claim);
    script.*c.button = claim.object().ref();

    // Over the claim button while the factory is not owned.
    auto& na = kit::node(rt, c.labelName, card, {1, 0}, kClaim, kClaimAt);
    // Same anchor, size and position as the claim button, so it covers it exactly; move both
    // together.
    kit::framed(na, Palette::Ui::navy, Palette::locked, 32, 3);
    kit::label(kit::fill(rt, "Texto", na, 10), "IN THE SHOP", TextSize::body, Palette::textSecondary, true);
    script.*c.label = na.ref();
}

}  // namespace

// `openButton` must already carry a kv::Button, since it is dereferenced unchecked. The returned
// script lives on the layer, not on the panel inside it.
FactoriesScript& FactoriesPanel::add(kv::Runtime& rt, kv::Object& canvas, kv::Object& openButton) {
    using F = FactoriesScript;
    auto& layer = kit::modal(rt, kLayer, canvas, kPanel, "FACTORIES");
    kv::Object& panel = kit::panelOf(layer);
    auto& script = layer.add<FactoriesScript>();
    const Card cards[] = {
        {"TarjetaEscudos", "SHIELDS FACTORY", "+3 shields every 3 hours", "SH", Palette::success, Palette::Ui::successBack,
         &FactoryArt::shieldsFactory, &F::ClaimShields, &F::shieldsFactory, &F::claimShields, &F::NAshields,
         &F::shieldsCountdown, &F::shieldsAmount, "shieldsFactory", "claimShields", "NAshields", "regresivoShields",
         "shieldsAmount"},
        {"TarjetaBombas", "BOMB FACTORY", "+1 HexaBomb every 3 hours", "HB", Palette::hexa, Palette::Ui::hexaBack,
         &FactoryArt::grenadesFactory, &F::ClaimGrenades, &F::grenadesFactory, &F::claimgrenades, &F::NAgrenades,
         &F::grenadesCountdown, &F::grenadesAmount, "grenadesFactory", "claimgrenades", "NAgrenades",
         "regresivoGrenades", "grenadesAmount"},
    };
    // The count must match the table. A third card would run from 1400 to 2000, past the panel's
    // bottom.
    for (int i = 0; i < 2; ++i) addCard(rt, panel, script, cards[i], i);

    auto& close = kit::button(rt, kCloseButton, panel, "CLOSE", Palette::primary, {0.5f, 0}, {0, 110}, {520, 150});
    kit::clicks(close);
    kit::bind(close, script, &F::NiceButton);
    kit::shows(close, layer, false);

    auto& open = *openButton.get<kv::Button>();
    kit::clicks(open);
    kit::shows(open, layer, true);
    // Opening also refreshes the script, besides showing the layer.
    kit::bind(open, script, &F::RefreshFactories);
    layer.setActive(false);
    return script;
}
