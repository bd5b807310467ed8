#pragma once
// The notices of the outside world, each on a canvas of its own above the
// screen that carries it (and under the house ads): the update notice with
// its version check, the offline notice with the connectivity watch, and the
// rate prompt. A screen adds the ones it shows.
namespace kv {
class Runtime;
}

namespace OutsidePanels {
inline constexpr int kSortingOrder = 20000;
// The buttons that put a notice away without acting on it.
inline constexpr const char* kCloseUpdateButton = "CloseUpdateButton";
inline constexpr const char* kRateLaterButton = "ButtonLater";

void addVersionCheck(kv::Runtime& rt);
void addConnectionWatch(kv::Runtime& rt);
void addRatePrompt(kv::Runtime& rt);
}  // namespace OutsidePanels
