/*
 * Holds the interface's colours and text sizes as compile-time constants, with each colour
 * unpacked from a hex number by rgbHex().
 */
#pragma once
// The game's colours: deep space lit by neon.
#include "platform/core/Math.h"

namespace kv {

// A colour written as 0xRRGGBB, usable in constants.
constexpr Color rgbHex(unsigned v, float alpha = 1.f) {
    // Each byte is shifted down, masked and scaled to 0..1: 0x2E5BFF gives 46, 91 and 255, or
    // about 0.18, 0.36 and 1. Bits above the lowest 24 are dropped, so opacity comes only from
    // `alpha`.
    return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, alpha};
}

// These are constexpr, so Color must remain a type that can be built at compile time.
struct Palette {
    static constexpr Color spaceTop = rgbHex(0x05070F);
    static constexpr Color spaceBottom = rgbHex(0x0B1230);
    static constexpr Color panel = rgbHex(0x101830, 0.9f);
    static constexpr Color panelRim = rgbHex(0x2E5BFF);
    static constexpr Color primary = rgbHex(0x00C2FF);
    static constexpr Color platinum = rgbHex(0xD9E4F2);
    static constexpr Color platinumBack = rgbHex(0x5A6B85);
    static constexpr Color hexa = rgbHex(0xFF2FB9);
    static constexpr Color danger = rgbHex(0xFF3B3B);
    static constexpr Color success = rgbHex(0x3CFF8F);
    static constexpr Color text = rgbHex(0xEAF2FF);
    static constexpr Color textSecondary = rgbHex(0x8FA3C8);
    static constexpr Color locked = rgbHex(0x4A5368);
    static constexpr Color buttonFill = rgbHex(0x0C1326, 0.95f);
};

// Reference text sizes at 1080 x 1920.
struct TextSize {
    static constexpr float title = 96;
    static constexpr float button = 56;
    static constexpr float body = 44;
    static constexpr float small = 34;
};

}  // namespace kv
