#pragma once
// The four health colours every boss display shows (health bars, boss
// lights), by the fraction of full health: green from three quarters up,
// then yellow, orange, and red below a quarter.
#include <optional>
#include "content/Palette.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
}

class BossHealthColour {
public:
    static constexpr kv::Color kGreen = Palette::Health::healthy;
    static constexpr kv::Color kYellow = Palette::Health::wounded;
    static constexpr kv::Color kOrange = Palette::Health::bossHurt;
    static constexpr kv::Color kRed = Palette::Health::critical;

    // None outside 0 to 1: the display keeps the colour it has.
    static std::optional<kv::Color> of(float fraction);
    // The boss's health bar has its own shades, by the same four bands, so it
    // never looks like the planet's bar.
    static std::optional<kv::Color> barOf(float fraction);

    // One frame of a boss health bar: the fill moves `lerpSpeed` of the way
    // towards the health fraction, and the bar takes the shade (barOf) of the fill it
    // shows, so a change of colour comes just after the health crossed a band.
    static void EaseBar(kv::Image& bar, float healthFraction, float lerpSpeed);
};
