/*
 * Builds the hub: a first panel with the next level to play, and hidden panels over it for skins,
 * account, leaderboard, help and a weapon showcase. The script components are created first,
 * because each panel binds its buttons to their methods and hands them references to the objects
 * they switch or fill. The first panel comes before the others, since its layer is the parent of
 * the buttons that open them. Texts that follow the progress record are computed by small
 * functions instead of being fixed at build time. The leaderboard's rows come from a template
 * registered apart from the scene, which has to be in place before a row is spawned.
 */
#include "scenes/OutsidePanels.h"
#include "scenes/SocialPanels.h"
#include "scenes/HubScene.h"
#include <string>
#include "content/Palette.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "content/World.h"
#include "meta/HubScript.h"
#include "meta/InfoGroupScript.h"
#include "meta/VideoHexaScript.h"
#include "online/BackendManager.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRect.h"
#include "scenes/CombatLook.h"
#include "scenes/HexaShowcase.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/EntryField.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/RowStack.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"
#include "state/GameState.h"
#include "state/Player.h"

using kv::Vec2;

namespace {

constexpr kv::Color kHubNebula = Palette::Kepler::nebula;
// The record's level counts cleared levels, so reaching this product means that nothing is left to
// play.
constexpr int kFinished = kWorldCount * kLevelsPerWorld;
constexpr float kRowHeight = 50, kRowGap = 6;

const char* const kHowToPlay =
    "Tap a rock to hit it: bigger rocks need more than one tap.\n\n"
    "Rocks that reach the planet hurt it. Repair it with platinum before it falls.\n\n"
    "Raise a shield with the red button when the storm gets thick.\n\n"
    "Clear every wave to earn platinum; break a guardian for hexa cores. Spend both in the shop on the world map.";

// The count of cleared levels doubles as the zero-based index of the next one: the quotient picks
// the world, the remainder plus one the level in it. With 15 levels a world, 31 cleared gives
// world index 2, level 2; 29 cleared gives world index 1, level 15, which gets the guardian
// suffix. A negative level is treated as 0.
std::string nextStop(kv::Runtime& rt) {
    // This return also guards the cast below: past it the quotient stays under kWorldCount, so it
    // names a real world.
    if (gameState(rt).record.level >= kFinished) return "All six worlds are safe. Well done, commander.";
    const int w = gameState(rt).record.level < 0 ? 0 : gameState(rt).record.level / kLevelsPerWorld;
    const int k = (gameState(rt).record.level < 0 ? 0 : gameState(rt).record.level % kLevelsPerWorld) + 1;
    std::string name = CombatLook::of(static_cast<World>(w)).title;
    return "Next stop: " + name + ", level " + std::to_string(k) + (k == kLevelsPerWorld ? " - its guardian" : "");
}

// Turns the record's value for a slot into the card's caption. A stored 0 means not bought, except
// for slot 0, which reads as owned without a purchase; a value that is neither 0 nor kSkinEquipped
// also reads as owned.
std::string skinState(kv::Runtime& rt, int slot) {
    switch (Player::skinSlot(gameState(rt).record, slot)) {
    case Player::kSkinEquipped: return "EQUIPPED";
    case 0: return slot == 0 ? "OWNED" : "IN THE SHOP";
    default: return "OWNED";
    }
}

// A layout button that shows or hides a panel, with the button sound.
void showOnPress(kv::Button& b, kv::Object& layer, BackendManager& pf, bool on) {
    // Two separate handlers go on the same button, so a caller can still bind a third, as the
    // ACCOUNT button does. The layer has to exist by now, which decides where the callers can wire
    // their buttons.
    kit::bind(b, pf, &BackendManager::ButtonSound);
    kit::shows(b, layer, on);
}

// The button hangs from the middle of the box's bottom edge, and y is its distance up from there;
// the account panel passes 100 because its contents reach lower.
void close(kv::Runtime& rt, kv::Object& box, const std::string& name, kv::Object& layer, BackendManager& pf, float y = 120) {
    showOnPress(kit::button(rt, name, box, "CLOSE", Palette::primary, {0.5f, 0}, {0, y}, {460, 150}), layer, pf, false);
}

// Fills one spawned leaderboard row with a striped back and three empty labels. Rank and name are
// measured from the left edge, the score from the right. In a 900-wide row they cover 20 to 120,
// 130 to 650 and 660 to 880, so a wider name label would run into the score.
void buildRow(kv::Object& root) {
    auto& rt = root.runtime();
    auto& img = root.add<kv::Image>();
    img.color = Palette::Ui::rowStripe.withAlpha(0.85f);
    img.cornerRadius = 14;
    // Children in order: rank, name, score.
    kit::label(kit::node(rt, "Rank", root, {0, 0.5f}, {100, 44}, {20, 0}, {0, 0.5f}), "", TextSize::small,
               Palette::textSecondary, true, kv::Text::Align::Left);
    kit::label(kit::node(rt, "Name", root, {0, 0.5f}, {520, 44}, {130, 0}, {0, 0.5f}), "", TextSize::small,
               Palette::text, false, kv::Text::Align::Left);
    kit::label(kit::node(rt, "Score", root, {1, 0.5f}, {220, 44}, {-20, 0}, {1, 0.5f}), "", TextSize::small,
               Palette::platinum, true, kv::Text::Align::Right);
}

// Builds the panel the hub opens on and leaves it active. The returned layer is where the account,
// help and showcase builders put their opening buttons.
kv::Object& storyPanel(kv::Runtime& rt, kv::Object& canvas, HubScript& hub, BackendManager& pf) {
    auto& h = kit::fill(rt, "canvasH", canvas);

    kit::text(rt, "Title", h, {0.5f, 1}, {1000, 120}, {0, -250}, "COMMAND DECK", TextSize::title, Palette::text, true);
    auto& progress = kit::text(rt, "Progress", h, {0.5f, 1}, {1000, 60}, {0, -335}, "", TextSize::small,
                               Palette::textSecondary, true);
    // The function holds the runtime by reference and reads the record when it is called, so the
    // count is not frozen at what it was when the hub was built.
    progress.object().add<LiveText>([&rt] {
        return "LEVELS CLEARED: " + std::to_string(gameState(rt).record.level < 0 ? 0 : gameState(rt).record.level) + " OF " +
               std::to_string(kFinished);
    });

    auto& card = kit::node(rt, "StoryCard", h, {0.5f, 1}, {780, 620}, {0, -720});
    kit::panel(card);
    auto& picture = kit::node(rt, "Picture", card, {0.5f, 1}, {700, 436}, {0, -240});
    // The same page that HouseAdArt draws for its picture of the six worlds.
    StoryArt::page(picture.add<kv::UiPicture>(), 4);
    auto& brief = kit::text(rt, "Briefing", card, {0.5f, 0}, {740, 150}, {0, 90}, "", TextSize::body, Palette::text, true);
    brief.object().add<LiveText>([&rt] { return nextStop(rt); });

    auto& go = kit::button(rt, "letsGoButton", h, "LET'S GO", Palette::success, {0.5f, 0.5f}, {0, -205}, {720, 180},
                           72);
    go.pulse = true;
    kit::bind(go, hub, &HubScript::LetsGoButton);
    hub.letsGoButton = go.object().ref();

    // First row of a two-column grid that other builders continue on this layer. Columns at -255
    // and 255 with 480-wide buttons leave a gap of 30; rows at -425, -600 and -775 with 150-high
    // buttons leave 25. Moving one row means moving the buttons in accountPanels, infoPopup and
    // videoPanel as well.
    auto& skins = kit::button(rt, "EntrarSkins", h, "SKINS", Palette::hexa, {0.5f, 0.5f}, {-255, -425}, {480, 150});
    kit::bind(skins, hub, &HubScript::OpenSkins);
    auto& achievements = kit::button(rt, "AchievementsButton", h, "ACHIEVEMENTS", Palette::platinum, {0.5f, 0.5f},
                                     {255, -425}, {480, 150}, 48);
    kit::bind(achievements, hub, &HubScript::AchievementsButton);
    // Until the achievements screen exists its button stays locked.
    achievements.interactable = rt.hasScene(scene::Achievements);
    auto& back = kit::button(rt, "BackButton", h, "BACK", Palette::textSecondary, {0, 1}, {170, -110}, {260, 140},
                             TextSize::body);
    kit::bind(back, hub, &HubScript::BackButton);
    return h;
}

// Lays out one card per skin, with a preview, a name, a live state and a toggle, and returns the
// panel hidden. The toggles only report to the hub script, which also receives a reference to each
// of them.
kv::Object& skinsPanel(kv::Runtime& rt, kv::Object& canvas, HubScript& hub) {
    auto& panel = kit::fill(rt, "canvasSkins", canvas);
    kit::text(rt, "Title", panel, {0.5f, 1}, {1000, 120}, {0, -170}, "SKINS", TextSize::title, Palette::text, true);
    kit::text(rt, "Hint", panel, {0.5f, 1}, {1000, 60}, {0, -250}, "Choose how the rocks look. More skins wait in the shop.",
              TextSize::small, Palette::textSecondary);
    using Changed = void (HubScript::*)(bool);
    // Indexed by skin slot for each n below StoryArt::kSkins, so the order must match the slots
    // and a further skin needs its own handler here.
    static constexpr Changed kChanged[] = {&HubScript::Toggle0Changed, &HubScript::Toggle1Changed,
                                           &HubScript::Toggle2Changed, &HubScript::Toggle3Changed,
                                           &HubScript::Toggle4Changed, &HubScript::Toggle5Changed};
    for (int n = 0; n < StoryArt::kSkins; ++n) {
        // Even slots go left, odd ones right, and the integer division moves down a row after each
        // pair. Slot 3 lands at 255, -30 and slot 5 at 255, -450; rows 420 apart leave 20 between
        // the 400-high cards.
        const Vec2 at{n % 2 == 0 ? -255.f : 255.f, 390.f - 420.f * static_cast<float>(n / 2)};
        auto& card = kit::node(rt, "Skin" + std::to_string(n), panel, {0.5f, 0.5f}, {480, 400}, at);
        kit::panel(card, 32);
        auto& preview = kit::node(rt, "Preview", card, {0.5f, 0.5f}, {190, 190}, {0, 75});
        StoryArt::skin(preview.add<kv::UiPicture>(), n);
        kit::text(rt, "Name", card, {0.5f, 0.5f}, {440, 60}, {0, -42}, StoryArt::skinName(n), TextSize::body,
                  Palette::text, true);
        auto& state = kit::text(rt, "State", card, {0.5f, 0.5f}, {440, 50}, {0, -90}, "", 30, Palette::textSecondary, true);
        // The slot number is captured by value, because the function outlives this pass of the
        // loop.
        state.object().add<LiveText>([&rt, n] { return skinState(rt, n); });
        auto& t = kit::node(rt, "Toggle" + std::to_string(n), card, {0.5f, 0.5f}, {150, 80}, {0, -150}).add<kv::Toggle>();
        // The listener keeps a Ref instead of a plain pointer and looks the script up at each
        // change, so a toggle that changes when the Ref gives null does nothing.
        t.addListener([h = hub.ref<HubScript>(), changed = kChanged[n]](bool on) {
            if (HubScript* s = h.get()) (s->*changed)(on);
        });
        hub.toggles[n] = t.ref<kv::Toggle>();
    }
    auto& done = kit::button(rt, "SalirSkins", panel, "DONE", Palette::success, {0.5f, 0}, {0, 150}, {600, 160});
    kit::bind(done, hub, &HubScript::CloseSkins);
    panel.setActive(false);
    return panel;
}

// Builds four modals in turn: leaderboard, account, deletion and name. Each is filled, hidden and
// handed to the BackendManager by reference, together with the fields and messages it needs to
// reach.
void accountPanels(kv::Runtime& rt, kv::Object& canvas, kv::Object& h, BackendManager& pf) {
    using Handler = void (BackendManager::*)();
    // Shorthand for a button whose press goes to one BackendManager method; unlike showOnPress it
    // adds no ButtonSound binding of its own. Capturing by reference is fine because it is called
    // only while this function runs.
    auto action = [&](const std::string& name, kv::Object& box, const std::string& caption, kv::Color role, Vec2 at,
                      Vec2 size, Handler handler) -> kv::Button& {
        auto& b = kit::button(rt, name, box, caption, role, {0.5f, 0.5f}, at, size, 48);
        kit::bind(b, pf, handler);
        return b;
    };

    // The leaderboard, with the name panel over it for a player who has no name yet.
    auto& board = kit::modal(rt, "leaderboardPanel", canvas, {980, 1720}, "LEADERBOARD");
    auto& boardBox = kit::panelOf(board);
    kit::text(rt, "TopLabel", boardBox, {0.5f, 1}, {900, 50}, {0, -190}, "TOP 10", TextSize::small, Palette::textSecondary, true);
    // Ten rows of 50 with a gap of 6 take 560, so a list hung at -230 ends at -790, just above the
    // next label. The list below holds nine rows, 504 high, and ends at -1374. More rows in either
    // need the parts under it moved.
    auto& top = kit::node(rt, "leaderboardParent", boardBox, {0.5f, 1}, {900, 10 * (kRowHeight + kRowGap)}, {0, -230}, {0.5f, 1});
    auto& aroundLabel = kit::text(rt, "AroundLabel", boardBox, {0.5f, 1}, {900, 50}, {0, -830}, "AROUND YOU",
                                  TextSize::small, Palette::textSecondary, true);
    (void)aroundLabel;
    auto& around = kit::node(rt, "myLeaderboardParent", boardBox, {0.5f, 1}, {900, 9 * (kRowHeight + kRowGap)}, {0, -870}, {0.5f, 1});
    for (kv::Object* list : {&top, &around}) {
        // The stack uses the same height and gap that sized the two lists above; different values
        // here would make the rows overrun or underfill them.
        auto& stack = list->add<RowStack>();
        stack.rowHeight = kRowHeight;
        stack.gap = kRowGap;
    }
    close(rt, boardBox, "CloseLeaderboardButton", board, pf);
    board.setActive(false);
    pf.leaderboardPanel = board.ref();
    pf.leaderboardParent = top.ref();
    pf.myLeaderboardParent = around.ref();
    // Rows are spawned by this name, so it has to be the one registerTemplates registers.
    pf.rowTemplate = templates::LeaderboardRow;

    // Account: e-mail sign-in and registration.
    auto& login = kit::modal(rt, "panelLoginPF", canvas, {960, 1560}, "ACCOUNT");
    auto& box = kit::panelOf(login);
    pf.emailInput = kit::entryField(rt, "emailInput", box, 480, "e-mail", false).ref();
    pf.passwordInput = kit::entryField(rt, "passwordInput", box, 320, "password (6 characters or more)", true).ref();
    pf.loginPanelMessage =
        kit::text(rt, "messageTextPanelLoginPF", box, {0.5f, 0.5f}, {860, 90}, {0, 190}, "Sign in to save your game online.",
                  TextSize::small, Palette::textSecondary)
            .object()
            .ref();
    action("LoginButton", box, "LOG IN", Palette::primary, {-215, 50}, {400, 150}, &BackendManager::LoginButton);
    action("RegisterButton", box, "REGISTER", Palette::success, {215, 50}, {400, 150}, &BackendManager::RegisterButton);
    action("ResetPasswordButton", box, "FORGOT PASSWORD", Palette::panelRim, {0, -120}, {830, 150},
           &BackendManager::ResetPasswordButton);
    auto& rename = kit::button(rt, "ChangeNameButton", box, "CHANGE NAME", Palette::hexa, {0.5f, 0.5f}, {0, -290},
                               {830, 150}, 48);
    auto& openDelete = kit::button(rt, "abrirPanelDeleteButton", box, "DELETE ONLINE DATA", Palette::danger, {0.5f, 0.5f},
                                   {0, -460}, {830, 150}, 48);
    openDelete.interactable = false;  // until signed in
    pf.openDeletePanelButton = openDelete.object().ref();
    // The caption takes the price from the BackendManager's constant, so the two cannot drift
    // apart. It starts hidden, and the reference stored below lets the manager show it when a
    // change has a price.
    auto& cost = kit::text(rt, "textoCostoCambiarNick", box, {0.5f, 0.5f}, {860, 60}, {0, -570},
                           "A new name costs " + std::to_string(BackendManager::kNameChangePrice) + " PL", TextSize::small,
                           Palette::platinum, true);
    cost.object().setActive(false);
    pf.nameChangeCostText = cost.object().ref();
    close(rt, box, "CloseLoginButton", login, pf, 100);
    login.setActive(false);
    pf.loginPanel = login.ref();

    // Deleting the player's online data.
    auto& del = kit::modal(rt, "DeletePanel", canvas, {920, 1000}, "DELETE DATA");
    auto& delBox = kit::panelOf(del);
    kit::text(rt, "Warning", delBox, {0.5f, 0.5f}, {820, 200}, {0, 200},
              "This deletes your game data on the server. Your progress on this device stays.", TextSize::body,
              Palette::text);
    pf.deletePanelMessage =
        kit::text(rt, "messageDeletePanelPF", delBox, {0.5f, 0.5f}, {820, 100}, {0, 40}, "", TextSize::small,
                  Palette::textSecondary)
            .object()
            .ref();
    action("StartDeletePlayerButton", delBox, "DELETE", Palette::danger, {0, -120}, {600, 150},
           &BackendManager::StartDeletePlayerButton);
    close(rt, delBox, "CloseDeleteButton", del, pf);
    del.setActive(false);
    // Wired here and not where the button was made, because the deletion panel did not exist yet;
    // the rename button waits for the name panel in the same way.
    showOnPress(openDelete, del, pf, true);

    // The public name.
    auto& name = kit::modal(rt, "namePanel", canvas, {920, 1000}, "YOUR NAME");
    auto& nameBox = kit::panelOf(name);
    kit::text(rt, "Hint", nameBox, {0.5f, 0.5f}, {820, 100}, {0, 250}, "The name the leaderboard shows. The first one is free.",
              TextSize::small, Palette::textSecondary);
    pf.nameInput = kit::entryField(rt, "nameInput", nameBox, 110, "name", false).ref();
    pf.nameError = kit::text(rt, "nameError", nameBox, {0.5f, 0.5f}, {820, 80}, {0, -20}, "", TextSize::small,
                             Palette::danger)
                       .object()
                       .ref();
    action("SubmitNicknameButton", nameBox, "SAVE NAME", Palette::success, {0, -160}, {600, 150},
           &BackendManager::SubmitNicknameButton);
    close(rt, nameBox, "CloseNameButton", name, pf);
    name.setActive(false);
    pf.namePanel = name.ref();
    showOnPress(rename, name, pf, true);

    auto& account = kit::button(rt, "AccountButton", h, "ACCOUNT", Palette::primary, {0.5f, 0.5f}, {-255, -600}, {480, 150});
    // This button ends up with three handlers: the sound, the showing of the panel, and the
    // manager's own AccountPanelButton.
    showOnPress(account, login, pf, true);
    kit::bind(account, pf, &BackendManager::AccountPanelButton);
    auto& leaderboard = kit::button(rt, "LeaderboardButton", h, "LEADERBOARD", Palette::platinum, {0.5f, 0.5f},
                                    {255, -600}, {480, 150}, 48);
    // Only the manager's handler is bound, with no kit::shows: opening the board is left to the
    // manager, which holds references to both the leaderboard and the name panel.
    kit::bind(leaderboard, pf, &BackendManager::LeaderboardButton);
}

// Builds the help popup and its small state machine. InfoGroupScript gets the layer and the
// animator and drives them; the two buttons only call the script.
void infoPopup(kv::Runtime& rt, kv::Object& canvas, kv::Object& h, InfoGroupScript& info) {
    auto& layer = kit::modal(rt, "canvasInfo", canvas, {940, 1300}, "HOW TO PLAY");
    auto& box = kit::panelOf(layer);
    kit::text(rt, "Body", box, {0.5f, 0.5f}, {820, 850}, {0, 40}, kHowToPlay, TextSize::body, Palette::text, false,
              kv::Text::Align::Left)
        .lineSpacing = 1.15f;
    auto& gotIt = kit::button(rt, "GotItInfo", box, "GOT IT", Palette::success, {0.5f, 0}, {0, 130}, {520, 150});
    kit::bind(gotIt, info, &InfoGroupScript::GotItInfo);
    // Pops in, breathes while it is read, fades on "got it".
    auto& anim = box.add<kv::Animator>();
    // The entrance takes 0.45 seconds and moves on to Shown by itself. Shown has no effect and
    // simply waits for the script's flag. State and flag names are plain strings, so renaming one
    // here without the script breaks the link.
    anim.addState(InfoGroupScript::kEnterState, kv::Animator::Effect::Appear, 0.45f).next = "Shown";
    anim.addState("Shown", kv::Animator::Effect::None);
    auto& idle = anim.addState("Idle", kv::Animator::Effect::Pulse);
    idle.period = 2.4f;
    idle.amount = 0.015f;
    anim.addState("GotIt", kv::Animator::Effect::Fade, 0.4f);
    anim.addTransition("Shown", "Idle", "IsIdleInfo", true);
    // The wildcard source lets the fade start from whichever state the popup is in, so a quick
    // press need not wait for the entrance to end.
    anim.addTransition("*", "GotIt", "IsGotIt", true);
    info.canvasInfo = layer.ref();
    info.animator = anim.ref<kv::Animator>();
    layer.setActive(false);

    auto& open = kit::button(rt, "InfoButton", h, "HOW TO PLAY", Palette::success, {0.5f, 0.5f}, {255, -775}, {480, 150}, 48);
    kit::bind(open, info, &InfoGroupScript::InfoButton);
}

// Builds the showcase from a fixed base picture and four separate parts. They are separate objects
// because HexaShowcase animates by setting the alpha and scale of each one on its own.
void videoPanel(kv::Runtime& rt, kv::Object& canvas, kv::Object& h, VideoHexaScript& video) {
    auto& layer = kit::modal(rt, "VideoHexaPanel", canvas, {960, 1420}, "HEXACANNON");
    auto& box = kit::panelOf(layer);
    const Vec2 boxSize = StoryArt::kShowcaseBox;
    auto& show = kit::node(rt, "Showcase", box, {0.5f, 0.5f}, boxSize, {0, 250});
    StoryArt::showcaseBase(show.add<kv::UiPicture>());
    const Vec2 target{230, 120};
    auto part = [&](const char* name, Vec2 size, Vec2 at) -> kv::Object& { return kit::node(rt, name, show, {0.5f, 0.5f}, size, at); };
    // The beam's node covers the whole box, so the target point means the same place in its
    // picture as in the base. The showcase changes only its alpha and keeps its scale at 1, which
    // keeps the beam's end on the rock.
    auto& beam = part("Beam", boxSize, {});
    StoryArt::showcaseBeam(beam.add<kv::UiPicture>(), target);
    auto& rock = part("Rock", {160, 160}, target);
    StoryArt::showcaseRock(rock.add<kv::UiPicture>());
    // Shares the rock's centre, so the burst grows out of the spot where the rock vanishes.
    auto& burst = part("Burst", {240, 240}, target);
    StoryArt::showcaseBurst(burst.add<kv::UiPicture>());
    auto& charge = part("Charge", {120, 120}, StoryArt::kMuzzle);
    StoryArt::showcaseCharge(charge.add<kv::UiPicture>());
    auto& loop = show.add<HexaShowcase>();
    // The showcase skips a part whose reference is empty, so one forgotten here would raise no
    // error and just stay as it was drawn.
    loop.charge = charge.ref();
    loop.beam = beam.ref();
    loop.rock = rock.ref();
    loop.burst = burst.ref();

    kit::text(rt, "Pitch", box, {0.5f, 0.5f}, {860, 200}, {0, -110},
              "Charge it, touch a point and a violet beam cuts through everything in its path.", TextSize::body,
              Palette::text);
    auto& shop = kit::button(rt, "GoToShop", box, "GET IT IN THE SHOP", Palette::Arsenal::beam, {0.5f, 0}, {0, 320},
                             {760, 160});
    shop.pulse = true;
    kit::bind(shop, video, &VideoHexaScript::GoToShop);
    auto& closeIt = kit::button(rt, "CloseVideoButton", box, "CLOSE", Palette::primary, {0.5f, 0}, {0, 130}, {460, 150});
    // This function gets no BackendManager, so kit::clicks is used where showOnPress would bind
    // ButtonSound.
    kit::clicks(closeIt);
    kit::shows(closeIt, layer, false);
    layer.setActive(false);

    auto& open = kit::button(rt, "HexaCannonButton", h, "HEXACANNON", Palette::Arsenal::beam, {0.5f, 0.5f}, {-255, -775},
                             {480, 150}, 48);
    kit::clicks(open);
    kit::shows(open, layer);
}

}  // namespace

// Kept apart from assemble, as templates belong to the runtime; it has to run before the
// leaderboard asks for its first row.
void HubScene::registerTemplates(kv::Runtime& rt) { rt.registerTemplate(templates::LeaderboardRow, buildRow); }

// The order matters: scripts, then the canvas, then the story panel, whose layer the later
// builders need for their buttons. The skins panel comes back hidden, so the hub opens on the
// story panel.
void HubScene::assemble(kv::Runtime& rt) {
    kit::screen(rt, kHubNebula, 1);

    auto& scripts = rt.create("HubScripts");
    auto& hub = scripts.add<HubScript>();
    auto& pf = rt.create("PFManager").add<BackendManager>();
    auto& info = scripts.add<InfoGroupScript>();
    auto& video = scripts.add<VideoHexaScript>();

    auto& canvas = kit::canvas(rt, "HubCanvas");
    auto& h = storyPanel(rt, canvas, hub, pf);
    hub.canvasH = h.ref();
    hub.canvasSkins = skinsPanel(rt, canvas, hub).ref();
    accountPanels(rt, canvas, h, pf);
    infoPopup(rt, canvas, h, info);
    videoPanel(rt, canvas, h, video);
    SocialPanels::add(rt, canvas, h, pf);
    OutsidePanels::addConnectionWatch(rt);
}
