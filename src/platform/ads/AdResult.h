#pragma once
// How a shown ad ended, as the advertising service reports it.
namespace kv {

enum class AdResult : int {
    Failed = 0,    // nothing was shown, or the showing broke off
    Skipped = 1,   // the player left before the end
    Finished = 2,  // watched to the end
};

}  // namespace kv
