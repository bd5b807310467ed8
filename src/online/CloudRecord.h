#pragma once
// The progress record as one text value on the backend: the 43 fields in
// declared order, as decimal integers joined by "|".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include "state/Player.h"

class CloudRecord {
public:
    static constexpr char kSeparator = '|';
    using Values = std::array<int, Player::kFieldCount>;

    // The record of the current progress.
    static std::string encode(const ProgressRecord& record);
    // The first 43 fields; fields after them are ignored. Nothing when there
    // are fewer or one of the 43 is not a whole decimal integer.
    static std::optional<Values> decode(std::string_view text);
};
