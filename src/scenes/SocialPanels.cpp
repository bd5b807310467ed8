#include "scenes/SocialPanels.h"
#include "content/Palette.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "meta/ShareScript.h"
#include "meta/SocialScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBitmap.h"
#include "platform/ui/UiPicture.h"
#include "scenes/kit/EntryField.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

using kv::Vec2;

namespace {

constexpr Vec2 kPanelSize{980, 1740};
constexpr float kStatRow = 58;

// The picture of a player without a linked profile: a gunner's helmet in a disc.
void guestGunner(kv::UiPicture& pic) {
    pic.designSize = {100, 100};
    pic.add(kv::Shape::circle(48, Palette::Ui::navy)).withRim(Palette::panelRim, 3);
    pic.add(kv::Shape::circle(20, Palette::textSecondary, {0, 12}));
    pic.add(kv::Shape::rect({64, 30}, Palette::textSecondary, {0, -26}, 14));
    pic.add(kv::Shape::rect({30, 8}, Palette::primary, {0, 14}, 4)).asLight();
}

// The picture spot: the profile picture over the guest one, one of them shown.
struct Spot {
    kv::Ref<kv::Object> guest, picture;
};

Spot pictureSpot(kv::Runtime& rt, kv::Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
    auto& spot = kit::node(rt, name, parent, anchor, size, at);
    auto& guest = kit::fill(rt, "guestGunnerImage", spot);
    guestGunner(guest.add<kv::UiPicture>());
    auto& picture = kit::fill(rt, "ProfilePicture", spot);
    picture.add<kv::UiBitmap>();
    picture.setActive(false);
    return {guest.ref(), picture.ref()};
}

// Shows in one spot what another shows (the chip follows the panel).
class PictureMirror : public kv::Component {
public:
    Spot from, to;

    void update() override {
        kv::Object* picture = from.picture.get();
        kv::Object* shown = to.picture.get();
        if (!picture || !shown) return;
        kv::setActive(to.guest, !picture->activeSelf());
        kv::setActive(to.picture, picture->activeSelf());
        const kv::PixelBuffer* source = picture->get<kv::UiBitmap>()->picture();
        if (source != last_) shown->get<kv::UiBitmap>()->setPicture(picture->get<kv::UiBitmap>()->shared());
        last_ = source;
    }

private:
    const kv::PixelBuffer* last_ = nullptr;
};

void statistic(kv::Runtime& rt, kv::Object& box, int row, const std::string& label, kv::Ref<kv::Object>& value) {
    const float y = 300 - kStatRow * static_cast<float>(row);
    kit::text(rt, "Stat" + std::to_string(row), box, {0.5f, 0.5f}, {600, 50}, {-110, y}, label, TextSize::small,
              Palette::textSecondary, false, kv::Text::Align::Left);
    value = kit::text(rt, "Value" + std::to_string(row), box, {0.5f, 0.5f}, {240, 50}, {300, y}, "0", TextSize::small,
                      Palette::platinum, true, kv::Text::Align::Right)
                .object()
                .ref();
}

void shareSheet(kv::Runtime& rt, kv::Object& canvas, ShareScript& share) {
    auto& sheet = kit::modal(rt, "ShareSheet", canvas, {920, 1180}, ShareScript::kSheetTitle);
    auto& box = kit::panelOf(sheet);
    auto& text = kit::text(rt, "ShareMessage", box, {0.5f, 0.5f}, {800, 440}, {0, 170}, "", TextSize::body, Palette::text,
                           false, kv::Text::Align::Left);
    text.lineSpacing = 1.1f;
    share.sheetText = text.object().ref();
    auto& copy = kit::button(rt, "CopyTextButton", box, "COPY TEXT", Palette::primary, {0.5f, 0.5f}, {-215, -150},
                             {400, 150}, 48);
    kit::bind(copy, share, &ShareScript::CopyText);
    auto& mail = kit::button(rt, "SendByMailButton", box, "E-MAIL", Palette::success, {0.5f, 0.5f}, {215, -150},
                             {400, 150}, 48);
    kit::bind(mail, share, &ShareScript::SendByMail);
    auto& closeIt = kit::button(rt, "CloseShareButton", box, "CLOSE", Palette::textSecondary, {0.5f, 0}, {0, 110},
                                {460, 150});
    kit::bind(closeIt, share, &ShareScript::CloseSheet);
    sheet.setActive(false);
    share.sheet = sheet.ref();
}

}  // namespace

namespace SocialPanels {

void add(kv::Runtime& rt, kv::Object& canvas, kv::Object& hub, BackendManager& pf) {
    auto& scripts = rt.create("SocialScripts");
    auto& social = scripts.add<SocialScript>();
    auto& share = scripts.add<ShareScript>();

    // The chip: picture, the social name (or the backend name), and what a press does.
    auto& chip = kit::button(rt, "BotonLinkProfile", hub, "", Palette::primary, {1, 1}, {-285, -110}, {530, 140});
    kit::bind(chip, social, &SocialScript::LinkProfile);
    const Spot chipSpot = pictureSpot(rt, chip.object(), "ChipPicture", {0, 0.5f}, {104, 104}, {70, 0});
    auto& name = kit::text(rt, "SocialName", chip.object(), {0, 0.5f}, {380, 54}, {325, 20}, SocialScript::kGuestName,
                           TextSize::small, Palette::text, true, kv::Text::Align::Left);
    auto& display = kit::text(rt, "DisplayName", chip.object(), {0, 0.5f}, {380, 54}, {325, 20}, "", TextSize::small,
                              Palette::platinum, true, kv::Text::Align::Left);
    display.object().setActive(false);
    pf.socialNameText = name.object().ref();
    pf.displayNameText = display.object().ref();
    social.userName = name.object().ref();
    social.linkProfileTxt = kit::text(rt, "linkProfileTxt", chip.object(), {0, 0.5f}, {380, 44}, {325, -28},
                                      "Link Profile", 30, Palette::primary, false, kv::Text::Align::Left)
                                .object()
                                .ref();

    // The social panel.
    auto& panel = kit::modal(rt, "panelSocial", canvas, kPanelSize, "SOCIAL PROFILE");
    auto& box = kit::panelOf(panel);
    const Spot panelSpot = pictureSpot(rt, box, "Picture", {0.5f, 0.5f}, {250, 250}, {0, 560});
    social.guestGunnerImage = panelSpot.guest;
    social.profilePicture = panelSpot.picture;
    // The chip shows the same picture as the panel.
    auto& mirror = chip.object().add<PictureMirror>();
    mirror.from = {social.guestGunnerImage, social.profilePicture};
    mirror.to = chipSpot;
    kit::text(rt, "PanelName", box, {0.5f, 0.5f}, {860, 60}, {0, 390}, "", TextSize::body, Palette::text, true)
        .object()
        .add<LiveText>([n = name.object().ref()] { return LayoutWidgets::get(n); });
    statistic(rt, box, 0, "LEVELS CLEARED", social.levelValue);
    statistic(rt, box, 1, "ASTEROIDS DESTROYED", social.asteroidsValue);
    statistic(rt, box, 2, "SHIELDS RAISED", social.shieldValue);
    statistic(rt, box, 3, "HEXACANNON SHOTS", social.hexacannonValue);
    statistic(rt, box, 4, "HEXABOMBS USED", social.hexabombsValue);
    statistic(rt, box, 5, "REPAIRS MADE", social.repairsValue);
    social.serverInput = kit::entryField(rt, "socialServerInput", box, -90, "server (blank: the game's own)", false,
                                         {830, 110})
                             .ref();
    auto button = [&](const std::string& id, const std::string& caption, kv::Color role, Vec2 at, Vec2 size,
                      auto handler, auto& target) -> kv::Button& {
        auto& b = kit::button(rt, id, box, caption, role, {0.5f, 0.5f}, at, size, 46);
        kit::bind(b, target, handler);
        return b;
    };
    social.logInButton = button("logInButton", "SIGN IN", Palette::primary, {-215, -225}, {400, 130},
                                &SocialScript::CallLogin, social).object().ref();
    social.logOutButton = button("logOutButton", "SIGN OUT", Palette::danger, {215, -225}, {400, 130},
                                 &SocialScript::CallLogout, social).object().ref();
    social.shareButton = button("shareButton", "SHARE  +500 PL", Palette::platinum, {0, -370}, {830, 130},
                                &SocialScript::ShareButton, social).object().ref();
    social.shareRewardCountdown = kit::text(rt, "shareRegresivoReward", box, {0.5f, 0.5f}, {830, 50}, {0, -462}, "",
                                            TextSize::small, Palette::success, true)
                                      .object()
                                      .ref();
    button("ShareTextButton", "INVITE", Palette::success, {-215, -570}, {400, 130}, &ShareScript::ShareText,
           share);
    button("ShareTrailerButton", "TRAILER", Palette::hexa, {215, -570}, {400, 130}, &ShareScript::ShareTrailer,
           share);
    button("BotonBackToProfile", "BACK", Palette::textSecondary, {0, -730}, {460, 130},
           &SocialScript::BackToProfile, social);
    panel.setActive(false);
    social.panelSocial = panel.ref();

    shareSheet(rt, canvas, share);
}

}  // namespace SocialPanels
