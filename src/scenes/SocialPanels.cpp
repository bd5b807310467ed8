/*
 * Builds the profile chip on the hub and, created hidden on the canvas, the social panel with its
 * share, code and server sheets. The two scripts are made first because the buttons are bound to
 * their methods; the chip, the panel and the sheets follow, and along the way the scripts and the
 * backend manager receive refs to objects they work with. Two small components go on working
 * afterwards: one copies the panel's picture to the chip, the other shortens a long sign-in code
 * on display. The panel's name line reads the chip's name text, so the name has a single source.
 */
#include "scenes/SocialPanels.h"
#include "content/Palette.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "meta/ShareScript.h"
#include "meta/SocialScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBitmap.h"
#include "platform/ui/UiPicture.h"
#include "scenes/kit/EntryField.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/TextField.h"
#include "scenes/kit/Widgets.h"

using kv::Vec2;

namespace {

constexpr Vec2 kPanelSize{980, 1740};
// Distance between two statistic rows. With the first at 300, the six rows run down to 300 - 58 *
// 5 = 10. A seventh would be at -48, among the buttons whose row is centred at -87 and 130 high.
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

// Both layers fill the same node, and the picture starts inactive, so the guest drawing is what
// shows until something activates the picture. The UiBitmap is added empty here. The result holds
// refs, which callers can keep after the building is done.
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
    // Both are assigned after the component is added. As long as they are empty, update finds no
    // object and returns.
    Spot from, to;

    // Runs on the chip, so it keeps working while the social panel is closed. It therefore reads
    // activeSelf, the picture's own flag: a flag that took the hidden panel into account would put
    // the guest back on the chip each time the panel closed. The guest's state is derived as the
    // opposite of that flag, so exactly one of the two is shown.
    void update() override {
        kv::Object* picture = from.picture.get();
        kv::Object* shown = to.picture.get();
        if (!picture || !shown) return;
        kv::setActive(to.guest, !picture->activeSelf());
        kv::setActive(to.picture, picture->activeSelf());
        const kv::PixelBuffer* source = picture->get<kv::UiBitmap>()->picture();
        // The buffer is handed on only when it differs from the last one seen, not on every
        // update. A source that loses its picture counts as a change too, and then the empty one
        // is passed on.
        if (source != last_) shown->get<kv::UiBitmap>()->setPicture(picture->get<kv::UiBitmap>()->shared());
        last_ = source;
    }

private:
    // Kept only to compare addresses and not dereferenced, so it does not matter if that buffer is
    // gone by now. New pixels in the same buffer do not count as a change.
    const kv::PixelBuffer* last_ = nullptr;
};

// Adds one line of the table, label on the left and number on the right. The value parameter is an
// output: it receives a ref to the number's object, through which the script can replace the
// starting "0". The row sets both the height and the object names, so each call needs its own row
// number.
void statistic(kv::Runtime& rt, kv::Object& box, int row, const std::string& label, kv::Ref<kv::Object>& value) {
    const float y = 300 - kStatRow * static_cast<float>(row);
    kit::text(rt, "Stat" + std::to_string(row), box, {0.5f, 0.5f}, {600, 50}, {-110, y}, label, TextSize::small,
              Palette::textSecondary, false, kv::Text::Align::Left);
    value = kit::text(rt, "Value" + std::to_string(row), box, {0.5f, 0.5f}, {240, 50}, {300, y}, "0", TextSize::small,
                      Palette::platinum, true, kv::Text::Align::Right)
                .object()
                .ref();
}

// A sign-in code is far wider than its field: the field shows its first and last characters
// (through the field's mask, drawn in place of the value), the value itself stays whole.
class CodeEnds : public kv::Component {
public:
    static constexpr int kEnd = 10;  // characters shown at each end

    // Works on the text that is drawn in place of the value and leaves the value alone, so whoever
    // reads the field gets the full code. The shortened form is rebuilt from the value on each
    // update and thus follows typing and pasting. Without a field, or without either text, nothing
    // is done.
    void update() override {
        TextField* field = object().get<TextField>();
        kv::Text* value = field ? field->value.get() : nullptr;
        kv::Text* shown = field ? field->mask.get() : nullptr;
        if (!value || !shown) return;
        const std::string& code = value->text;
        const int count = value->characterCount();
        // Up to 21 characters the code is shown whole: cutting 21 to 10 + 1 + 10 would put an
        // ellipsis in place of one character and save no room. From 22 on, the shown text stays at
        // 21 characters.
        if (count <= 2 * kEnd + 1) {
            shown->text = code;
            return;
        }
        // Lengths are counted in characters but substr cuts at bytes, so both cuts are converted
        // to byte offsets; otherwise a multi-byte character could be split. For a code of 30
        // characters, head ends after the 10th and tail begins after the 20th.
        const std::size_t head = kv::Text::bytesOfChars(code, kEnd);
        const std::size_t tail = kv::Text::bytesOfChars(code, count - kEnd);
        shown->text = code.substr(0, head) + "\u2026" + code.substr(tail);
    }
};

// A button on a panel whose press calls a handler of the panel's script.
template <class Script>
kv::Ref<kv::Object> button(kv::Runtime& rt, kv::Object& box, const std::string& id, const std::string& caption,
                           kv::Color role, Vec2 anchor, Vec2 at, Vec2 size, float captionSize, Script& script,
                           void (Script::*handler)()) {
    // The template lets one helper serve both scripts, since the handler's type names its class.
    // The returned ref is for callers whose script must reach the button later; the others drop
    // it.
    auto& b = kit::button(rt, id, box, caption, role, anchor, at, size, captionSize);
    kit::bind(b, script, handler);
    return b.object().ref();
}

// The message text starts empty and its ref goes to the script, as does the sheet's own, so that
// the script can fill the one and open or close the other. All three buttons call the share
// script, not the social one.
void shareSheet(kv::Runtime& rt, kv::Object& canvas, ShareScript& share) {
    auto& sheet = kit::modal(rt, "ShareSheet", canvas, {920, 1180}, ShareScript::kSheetTitle);
    auto& box = kit::panelOf(sheet);
    auto& text = kit::text(rt, "ShareMessage", box, {0.5f, 0.5f}, {800, 440}, {0, 170}, "", TextSize::body, Palette::text,
                           false, kv::Text::Align::Left);
    text.lineSpacing = 1.1f;
    share.sheetText = text.object().ref();
    button(rt, box, "CopyTextButton", "COPY TEXT", Palette::primary, {0.5f, 0.5f}, {-215, -150}, {400, 150}, 48, share,
           &ShareScript::CopyText);
    button(rt, box, "SendByMailButton", "E-MAIL", Palette::success, {0.5f, 0.5f}, {215, -150}, {400, 150}, 48, share,
           &ShareScript::SendByMail);
    button(rt, box, "CloseShareButton", "CLOSE", Palette::textSecondary, {0.5f, 0}, {0, 110}, {460, 150},
           TextSize::button, share, &ShareScript::CloseSheet);
    sheet.setActive(false);
    share.sheet = sheet.ref();
}

// A sheet over the social panel: a short explanation and a labelled field; its buttons go on
// the sheet's panel.
struct Sheet {
    // References, meant for use while building only: anything that must last is taken from them
    // with ref(). The layer is what gets shown or hidden, the box takes further buttons, and the
    // field goes to the script.
    kv::Object& layer;
    kv::Object& box;
    kv::Object& field;
};

// Filled by position in the callers' braces, so a new or moved member changes the meaning of those
// lists. The last one has a default, which lets the server sheet leave it out.
struct SheetWords {
    const char *name, *title, *explanation, *labelName, *label, *fieldName, *hint;
    bool showsEnds = false;  // a long code: the field shows its ends
};

// The height is that of the sheet's panel and fieldY the field's place from the panel's centre;
// the label follows 85 above it. The explanation hangs from the top edge instead, so a caller must
// choose both numbers so that the two do not meet.
Sheet sheet(kv::Runtime& rt, kv::Object& canvas, const SheetWords& words, float height, float fieldY) {
    auto& layer = kit::modal(rt, words.name, canvas, {940, height}, words.title);
    auto& box = kit::panelOf(layer);
    // Full opacity, because the sheet lies over the social panel, whose texts would otherwise show
    // through behind the explanation.
    box.get<kv::Image>()->color = Palette::panel.withAlpha(1);
    kit::text(rt, "Explanation", box, {0.5f, 1}, {820, 260}, {0, -310}, words.explanation, TextSize::body, Palette::text,
              false, kv::Text::Align::Left)
        .lineSpacing = 1.1f;
    kit::text(rt, words.labelName, box, {0.5f, 0.5f}, {820, 50}, {0, fieldY + 85}, words.label, TextSize::small,
              Palette::textSecondary, false, kv::Text::Align::Left);
    auto& field = kit::entryField(rt, words.fieldName, box, fieldY, words.hint, words.showsEnds, {820, 110});
    if (words.showsEnds) field.add<CodeEnds>();  // after the field's own update, which fills the mask
    layer.setActive(false);
    return {layer, box, field};
}

void codeSheet(kv::Runtime& rt, kv::Object& canvas, SocialScript& social) {
    const Sheet code = sheet(rt, canvas,
                             {"CodeSheet", "USE A CODE",
                              "Sign in on the page that opened in your browser. It then shows a code: copy it and "
                              "paste it here with Ctrl+V, or type it.",
                              "CodeLabel", "Code from the sign-in page", "socialCodeInput", "paste the code here", true},
                             1100, -20);
    social.codeInput = code.field.ref();
    // Created empty, so no red line is seen until the script writes a message into it.
    social.codeProblem = kit::text(rt, "CodeProblem", code.box, {0.5f, 0.5f}, {820, 90}, {0, -130}, "",
                                   TextSize::small, Palette::danger, false, kv::Text::Align::Left)
                             .object()
                             .ref();
    button(rt, code.box, "useCodeButton", "SIGN IN", Palette::primary, {0.5f, 0.5f}, {-215, -280}, {400, 140}, 46,
           social, &SocialScript::UseCode);
    // Bound to the same handler as USE A CODE on the panel, so CallCodeLogin is also called while
    // this sheet is already open and has to cope with that.
    button(rt, code.box, "newCodeButton", "NEW CODE", Palette::success, {0.5f, 0.5f}, {215, -280}, {400, 140}, 46,
           social, &SocialScript::CallCodeLogin);
    button(rt, code.box, "closeCodeButton", "CLOSE", Palette::textSecondary, {0.5f, 0}, {0, 100}, {460, 140}, 46,
           social, &SocialScript::CloseCodeSheet);
    social.codeSheet = code.layer.ref();
}

// Has a single button, which closes it; there is no separate one to confirm the address. The
// address is shown as typed, since the ends-only display is not asked for.
void serverSheet(kv::Runtime& rt, kv::Object& canvas, SocialScript& social) {
    const Sheet server = sheet(rt, canvas,
                               {"ServerSheet", "SOCIAL SERVER",
                                "Is your account on another server of the open social network? Type its address. "
                                "Leave it empty for the game's own server.",
                                "ServerLabel", "Server address", "socialServerInput", "social.example.org"},
                               900, -110);
    social.serverInput = server.field.ref();
    button(rt, server.box, "closeServerButton", "DONE", Palette::primary, {0.5f, 0}, {0, 110}, {460, 140}, 46, social,
           &SocialScript::CloseServerSheet);
    social.serverSheet = server.layer.ref();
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
    // Sits at exactly the same place as the social name, so only one of the two may be active at a
    // time. It starts hidden, which lets the guest name show first.
    auto& display = kit::text(rt, "DisplayName", chip.object(), {0, 0.5f}, {380, 54}, {325, 20}, "", TextSize::small,
                              Palette::platinum, true, kv::Text::Align::Left);
    display.object().setActive(false);
    // The backend manager gets both names, while the social script gets the first one as userName:
    // two owners may write to the same text object.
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
    // Solid, so that the statistics read the same over any screen.
    box.get<kv::Image>()->color = Palette::panel.withAlpha(1);
    const Spot panelSpot = pictureSpot(rt, box, "Picture", {0.5f, 0.5f}, {250, 250}, {0, 560});
    social.guestGunnerImage = panelSpot.guest;
    social.profilePicture = panelSpot.picture;
    // The chip shows the same picture as the panel.
    auto& mirror = chip.object().add<PictureMirror>();
    // The order in the braces is guest, then picture, as in Spot. The refs were stored in the
    // script just above, so the mirror watches the very objects the script switches.
    mirror.from = {social.guestGunnerImage, social.profilePicture};
    mirror.to = chipSpot;
    // The lambda holds a ref to the chip's name and asks for its text anew, so a name changed
    // after sign-in reaches the panel without anyone writing it here.
    kit::text(rt, "PanelName", box, {0.5f, 0.5f}, {860, 60}, {0, 390}, "", TextSize::body, Palette::text, true)
        .object()
        .add<LiveText>([n = name.object().ref()] { return LayoutWidgets::get(n); });
    statistic(rt, box, 0, "LEVELS CLEARED", social.levelValue);
    statistic(rt, box, 1, "ASTEROIDS DESTROYED", social.asteroidsValue);
    statistic(rt, box, 2, "SHIELDS RAISED", social.shieldValue);
    statistic(rt, box, 3, "HEXACANNON SHOTS", social.hexacannonValue);
    statistic(rt, box, 4, "HEXABOMBS USED", social.hexabombsValue);
    statistic(rt, box, 5, "REPAIRS MADE", social.repairsValue);
    const Vec2 centre{0.5f, 0.5f};
    social.logInButton = button(rt, box, "logInButton", "SIGN IN", Palette::primary, centre, {-215, -225}, {400, 130},
                                46, social, &SocialScript::CallLogin);
    social.logOutButton = button(rt, box, "logOutButton", "SIGN OUT", Palette::danger, centre, {215, -225}, {400, 130},
                                 46, social, &SocialScript::CallLogout);
    // The other ways in, quieter than SIGN IN: a code from the sign-in page, another server.
    social.codeButton = button(rt, box, "codeSignInButton", "USE A CODE", Palette::textSecondary, centre, {-215, -87},
                               {400, 130}, 38, social, &SocialScript::CallCodeLogin);
    social.serverButton = button(rt, box, "serverButton", "OTHER SERVER", Palette::textSecondary, centre, {215, -87},
                                 {400, 130}, 38, social, &SocialScript::OpenServerSheet);
    social.shareButton = button(rt, box, "shareButton", "SHARE  +500 PL", Palette::platinum, centre, {0, -370},
                                {830, 130}, 46, social, &SocialScript::ShareButton);
    social.shareRewardCountdown = kit::text(rt, "shareRegresivoReward", box, centre, {830, 50}, {0, -462}, "",
                                            TextSize::small, Palette::success, true)
                                      .object()
                                      .ref();
    button(rt, box, "ShareTextButton", "INVITE", Palette::success, centre, {-215, -570}, {400, 130}, 46, share,
           &ShareScript::ShareText);
    button(rt, box, "ShareTrailerButton", "TRAILER", Palette::hexa, centre, {215, -570}, {400, 130}, 46, share,
           &ShareScript::ShareTrailer);
    button(rt, box, "BotonBackToProfile", "BACK", Palette::textSecondary, centre, {0, -730}, {460, 130}, 46, social,
           &SocialScript::BackToProfile);
    panel.setActive(false);
    social.panelSocial = panel.ref();

    // The sheets go on the same canvas after the panel, so that they lie over it when opened from
    // it.
    shareSheet(rt, canvas, share);
    codeSheet(rt, canvas, social);
    serverSheet(rt, canvas, social);
}

}  // namespace SocialPanels
