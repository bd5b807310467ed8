#pragma once
// The claim times of the two factories, kept as text in the preference store
// under "lastClaimTimeShields" and "lastClaimTimeGrenades". The shop writes
// them when a factory is bought (and when it first opens); the factories
// screen writes them on a claim and reads them back to count down.
//
// Form of the text: local date and time, 24-hour clock, to the second,
//     YYYY-MM-DD HH:MM:SS        e.g. "2026-03-07 18:05:09"
// always ASCII digits with zero padding, whatever the device's language or
// regional settings, so a text written on one run reads back on any other.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {
class Runtime;
}

class ClaimTime {
public:
    using Clock = std::chrono::system_clock;
    using Point = std::chrono::time_point<Clock, std::chrono::seconds>;

    static constexpr const char* kShieldsKey = "lastClaimTimeShields";
    static constexpr const char* kGrenadesKey = "lastClaimTimeGrenades";

    static std::string format(Point local);
    // Empty for anything but the form above, or a date that does not exist.
    static std::optional<Point> parse(std::string_view text);

    // The game's clock: the device's, to the second, unless the game set its own (tests do).
    static Point now(kv::Runtime& rt);
    static void setClock(kv::Runtime& rt, std::function<Point()> clock);
    // The device clock moved by `offset` (the command line's --clock-offset).
    static void shiftClock(kv::Runtime& rt, std::chrono::seconds offset);

    // Stores now under the key of the runtime's store and returns the stored text.
    static std::string stamp(kv::Runtime& rt, const char* key);
};
