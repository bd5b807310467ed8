/*
 * Converts claim times between clock points and a fixed local-time text, and supplies the current
 * time they are compared with. now() prefers the clock set for the game and falls back to the
 * device's; setClock() and shiftClock() fill that override, and stamp() stores what now() and
 * format() give. Both conversions use the device's time zone, so a text read under another zone
 * gives another instant.
 */
#include "meta/ClaimTime.h"
#include <cstdio>
#include <ctime>
#include "platform/store/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

namespace {
struct GameClock {
    std::function<ClaimTime::Point()> override;  // empty: the device's
};
std::function<ClaimTime::Point()>& clockOverride(kv::Runtime& rt) { return gameState(rt).part<GameClock>().override; }
// Does no bounds check: at + n must lie within s, which parse() ensures by testing the length
// first. Signs and spaces are refused, not skipped.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::string ClaimTime::format(Point local) {
    std::time_t t = Clock::to_time_t(local);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<ClaimTime::Point> ClaimTime::parse(std::string_view s) {
    // "YYYY-MM-DD HH:MM:SS": 19 characters, separators at fixed places.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, sec;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
        !digits(s, 14, 2, mi) || !digits(s, 17, 2, sec))
        return std::nullopt;
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 2026-03 becomes 126 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // Lets mktime work out whether daylight saving applied on that date. A fixed 0 would move
    // summer times by an hour, and the comparison below would then refuse them.
    tm.tm_isdst = -1;
    // mktime normalises its argument in place, so the fields asked for are copied first.
    const std::tm asked = tm;
    std::time_t t = std::mktime(&tm);
    // Reading the result back catches what mktime would roll over (31 April
    // becomes 1 May) and its failure: format() never writes such a text.
    std::tm back{};
    if (!localtime_r(&t, &back) || back.tm_year != asked.tm_year || back.tm_mon != asked.tm_mon ||
        back.tm_mday != asked.tm_mday || back.tm_hour != asked.tm_hour || back.tm_min != asked.tm_min ||
        back.tm_sec != asked.tm_sec)
        return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::seconds>(Clock::from_time_t(t));
}

ClaimTime::Point ClaimTime::now(kv::Runtime& rt) {
    if (auto& c = clockOverride(rt)) return c();
    return std::chrono::time_point_cast<std::chrono::seconds>(Clock::now());
}

void ClaimTime::setClock(kv::Runtime& rt, std::function<Point()> clock) { clockOverride(rt) = std::move(clock); }

void ClaimTime::shiftClock(kv::Runtime& rt, std::chrono::seconds offset) {
    // Reads the device clock at each call and captures only the offset, so the shifted time keeps
    // running.
    setClock(rt, [offset] { return std::chrono::time_point_cast<std::chrono::seconds>(Clock::now()) + offset; });
}

std::string ClaimTime::stamp(kv::Runtime& rt, const char* key) {
    std::string text = format(now(rt));
    rt.prefs().setString(key, text);
    return text;
}
