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

void addVersionCheck(kv::Runtime& rt);
void addConnectionWatch(kv::Runtime& rt);
void addRatePrompt(kv::Runtime& rt);
}  // namespace OutsidePanels
