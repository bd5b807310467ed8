#pragma once
// Two library facilities the web compiler's standard library lacks (std::bit_cast,
// std::to_chars for floats), with the same results where it does not.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace kv {

template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// The shortest text that reads back as the same float, written as std::to_chars
// writes it: fixed or scientific, whichever is shorter (fixed on a tie). Built from
// printf where the library has no such std::to_chars.
inline std::string shortestTextByPrintf(float value) {
    char buffer[64];
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back exactly.
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    const std::string scientific = buffer;
    // The digits and the exponent of that form, for its fixed twin.
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') mantissa += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int n = static_cast<int>(mantissa.size());
    std::string fixed = negative ? "-" : "";
    if (exponent < 0)
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    else if (exponent + 1 >= n)  // a whole number: its exact digits, as to_chars writes them
        fixed = (std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value)), buffer);
    else
        fixed += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 mantissa.substr(static_cast<std::size_t>(exponent + 1));
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

inline std::string shortestText(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
    return shortestTextByPrintf(value);
#endif
}

}  // namespace kv
