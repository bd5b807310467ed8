#include "scenes/BackKey.h"
#include <span>
#include <string_view>
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/FactoriesPanel.h"
#include "scenes/OutsidePanels.h"

namespace BackKey {

namespace {
// The buttons that go back, the first one on screen winning: a panel opened over
// another panel comes before it, panels before their screen, a screen's BACK before
// a level's pause.
constexpr std::string_view kWayBack[] = {
    "CloseDeleteButton",   "CloseNameButton",   "CloseShareButton",     "BotonBackToProfile",
    "CloseLoginButton",    "CloseLeaderboardButton", "CloseVideoButton", "CloseCreditsButton",
    OutsidePanels::kCloseUpdateButton, FactoriesPanel::kCloseButton, "SalirShopButton", "SalirSkins",
    ArsenalPanel::kResumeButton, "BackButton", ArsenalPanel::kPauseButton,
};

bool pressFirst(kv::Runtime& rt, std::span<const std::string_view> names) {
    auto buttons = rt.findComponents<kv::Button>();
    for (std::string_view name : names)
        for (kv::Button* b : buttons)
            if (b->object().name == name && b->isInteractable()) return b->press();
    return false;
}
}  // namespace

bool press(kv::Runtime& rt) { return pressFirst(rt, kWayBack); }

bool pause(kv::Runtime& rt) {
    // An open pause panel (or any other panel over the level) leaves it as it is.
    for (auto* b : rt.findComponents<kv::Button>())
        if (b->object().name == std::string_view(ArsenalPanel::kResumeButton) && b->isInteractable()) return false;
    constexpr std::string_view kPause[] = {ArsenalPanel::kPauseButton};
    return pressFirst(rt, kPause);
}

}  // namespace BackKey
