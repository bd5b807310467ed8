#pragma once
// How the house-ad service behaves, chosen on the command line for tests and
// bots: placements fill normally, never fill, or fill but fail when shown.
#include <optional>
#include <string_view>

namespace kv {

enum class AdBehaviour : int { Ready = 0, Never = 1, Fail = 2 };

inline std::optional<AdBehaviour> parseAdBehaviour(std::string_view text) {
    if (text == "ready") return AdBehaviour::Ready;
    if (text == "never") return AdBehaviour::Never;
    if (text == "fail") return AdBehaviour::Fail;
    return std::nullopt;
}

}  // namespace kv
