// The web build writes stored numbers without std::to_chars for floats; its text
// must match the desktop's byte for byte, or a store trace or a saved value differs.
#include <gtest/gtest.h>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include "platform/core/StdCompat.h"

namespace {

std::string byToChars(float v) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

TEST(StdCompat, PrintfTextMatchesToCharsForFloats) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 100.0f, 1e6f, 123456.0f, 1234567.0f, 1e7f,
                           3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 0.0001f, 0.00001f, 1e-5f, 2.5e-7f,
                           16777216.0f, 16777217.0f, 0.3333333f, 1000.5f, -42.125f, 9.999999e-5f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : cases) EXPECT_EQ(kv::shortestTextByPrintf(v), byToChars(v)) << byToChars(v);
    // Every exponent, many mantissas.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        float v = kv::bitCast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(v)) continue;
        ASSERT_EQ(kv::shortestTextByPrintf(v), byToChars(v));
    }
}

}  // namespace
