/*
 * Builds three notices, each from a component on its own object, a canvas and something drawn on
 * that canvas. The component receives a ref to what it has to show, so the code here settles only
 * layout and wiring and leaves the timing to the component. Two of the notices are modal prompts
 * that share one layout and start hidden, with buttons bound to the component's methods; the third
 * is a strip without buttons.
 */
#include "scenes/OutsidePanels.h"
#include "content/Palette.h"
#include "online/ConnectionManager.h"
#include "online/RateManager.h"
#include "online/VersionCheck.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

namespace OutsidePanels {

namespace {
constexpr kv::Vec2 kBodySize{800, 330};
constexpr float kBodyTop = 180;  // under the panel's title
constexpr float kLineSpacing = 1.2f;
constexpr float kButtonRow = 170, kFirstButton = 140;  // from the panel's foot
// The offline strip runs along the foot of the screen, under every screen's buttons.
constexpr kv::Vec2 kStripSize{1080, 90};

// One sorting order serves all three canvases, so the notices keep the same place above a screen's
// own canvas.
kv::Object& canvasFor(kv::Runtime& rt, const char* name) { return kit::canvas(rt, name, kSortingOrder); }

// A panel with a title, a few lines and `buttons` rows of buttons under them.
kv::Object& prompt(kv::Runtime& rt, kv::Object& canvas, const char* name, const char* title, const char* body,
                   int buttons) {
    // The height is the sum of its parts: two buttons give 180 + 330 + 140 + 2 * 170 = 990, three
    // give 1160. The body's foot then lies 170 above the centre of the top button row, whatever
    // the number of buttons.
    const kv::Vec2 size{920, kBodyTop + kBodySize.y + kFirstButton + kButtonRow * static_cast<float>(buttons)};
    auto& layer = kit::modal(rt, name, canvas, size, title);
    auto& box = kit::panelOf(layer);
    kit::text(rt, "Body", box, {0.5f, 1}, kBodySize, {0, -kBodyTop - kBodySize.y / 2}, body, TextSize::body, Palette::text)
        .lineSpacing = kLineSpacing;
    // Hidden from the start; the prompt appears once something activates the returned layer.
    layer.setActive(false);
    return layer;
}

// The k-th button row from the panel's foot; the main action pulses.
kv::Button& rowButton(kv::Runtime& rt, kv::Object& box, const char* name, const char* caption, kv::Color role, int k,
                      bool main = false) {
    // Rows count upwards from 0, with centres at 140, 310 and 480 above the foot. A panel made for
    // n buttons therefore takes k from 0 to n - 1; a higher k would run into the body text.
    auto& b = kit::button(rt, name, box, caption, role, {0.5f, 0}, {0, kFirstButton + kButtonRow * static_cast<float>(k)});
    b.pulse = main;
    return b;
}
}  // namespace

void addVersionCheck(kv::Runtime& rt) {
    auto& check = rt.create("VersionCheck").add<VersionCheck>();
    auto& canvas = canvasFor(rt, "VersionCanvas");
    auto& notice = prompt(rt, canvas, "UpdateNotice", "UPDATE",
                          "A new version of Korvalis is out, with fixes and more to defend.\n\n"
                          "Get it from the game's page.",
                          2);
    auto& box = kit::panelOf(notice);
    auto& get = rowButton(rt, box, "OpenPlayStoreURL", "GET IT", Palette::success, 1, true);
    kit::bind(get, check, &VersionCheck::OpenPlayStoreURL);
    auto& later = rowButton(rt, box, kCloseUpdateButton, "NOT NOW", Palette::textSecondary, 0);
    kit::clicks(later);
    // Closing needs nothing from VersionCheck: the button itself hides the notice.
    kit::shows(later, notice, false);
    // The ref is to the modal layer, not to the canvas, since the layer is what prompt() switched
    // off.
    check.versionCanvas = notice.ref();
}

void addConnectionWatch(kv::Runtime& rt) {
    auto& watch = rt.create("ConnectionManager").add<ConnectionManager>();
    auto& canvas = canvasFor(rt, "InternetCanvas");
    // A pill, not a panel: the game plays on offline, only the online parts wait.
    kit::NoticeLook strip;
    strip.corner = 0;
    // Anchored at the foot of the screen and raised by half its height (45), so the strip's lower
    // edge meets the screen's.
    auto& notice = kit::notice(rt, "OfflineNotice", canvas, {0.5f, 0}, kStripSize, {0, kStripSize.y / 2},
                               "NO INTERNET CONNECTION: PLAYING OFFLINE", strip);
    watch.canvasInternet = notice.ref();
}

void addRatePrompt(kv::Runtime& rt) {
    auto& rate = rt.create("RateManager").add<RateManager>();
    auto& canvas = canvasFor(rt, "RateCanvas");
    auto& layer = prompt(rt, canvas, "RatePrompt", "LIKE KORVALIS?",
                         "If you enjoy defending the worlds, please rate the game.\n\nIt takes a moment and helps a lot.",
                         3);
    auto& box = kit::panelOf(layer);
    auto& now = rowButton(rt, box, "ButtonRateNow", "RATE NOW", Palette::success, 2, true);
    kit::bind(now, rate, &RateManager::ButtonRateNow);
    auto& later = rowButton(rt, box, kRateLaterButton, "LATER", Palette::primary, 1);
    kit::bind(later, rate, &RateManager::ButtonLater);
    auto& no = rowButton(rt, box, "ButtonNoThanks", "NO, THANKS", Palette::textSecondary, 0);
    kit::bind(no, rate, &RateManager::ButtonNoThanks);
    rate.canvasRate = layer.ref();
}

}  // namespace OutsidePanels
