#pragma once
// The game's colours: deep space lit by neon. Every colour a screen or an
// actor is drawn in is named here.
#include "platform/core/Math.h"

struct Palette {
    static constexpr kv::Color spaceTop = kv::Color::hex(0x05070F);
    static constexpr kv::Color spaceBottom = kv::Color::hex(0x0B1230);
    static constexpr kv::Color panel = kv::Color::hex(0x101830, 0.9f);
    static constexpr kv::Color panelRim = kv::Color::hex(0x2E5BFF);
    static constexpr kv::Color primary = kv::Color::hex(0x00C2FF);
    static constexpr kv::Color platinum = kv::Color::hex(0xD9E4F2);
    static constexpr kv::Color platinumBack = kv::Color::hex(0x5A6B85);
    static constexpr kv::Color hexa = kv::Color::hex(0xFF2FB9);
    static constexpr kv::Color danger = kv::Color::hex(0xFF3B3B);
    static constexpr kv::Color success = kv::Color::hex(0x3CFF8F);
    static constexpr kv::Color text = kv::Color::hex(0xEAF2FF);
    static constexpr kv::Color textSecondary = kv::Color::hex(0x8FA3C8);
    static constexpr kv::Color locked = kv::Color::hex(0x4A5368);
    static constexpr kv::Color buttonFill = kv::Color::hex(0x0C1326, 0.95f);
    static constexpr kv::Color track = kv::Color::hex(0x1A2444);
    static constexpr kv::Color toggleOff = kv::Color::hex(0x2A3350);
    // The shop's tab markers and upgrade bars: lit, and not.
    static constexpr kv::Color tabSelected = kv::Color::bytes(0, 119, 241, 255);
    static constexpr kv::Color tabUnselected = kv::Color::bytes(0, 0, 0, 255);
};

// Reference text sizes at 1080 x 1920.
struct TextSize {
    static constexpr float title = 96;
    static constexpr float button = 56;
    static constexpr float body = 44;
    static constexpr float small = 34;
};
