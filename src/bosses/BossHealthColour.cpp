/*
 * Maps a health fraction to one of four colours and eases a bar's fill and shade together.
 */
#include "bosses/BossHealthColour.h"
#include "platform/ui/Image.h"

std::optional<kv::Color> BossHealthColour::of(float fraction) {
    if (fraction > 1 || fraction < 0) return std::nullopt;
    if (fraction >= 0.75f) return kGreen;
    if (fraction >= 0.5f) return kYellow;
    if (fraction >= 0.25f) return kOrange;
    return kRed;
}

std::optional<kv::Color> BossHealthColour::barOf(float fraction) {
    if (fraction > 1 || fraction < 0) return std::nullopt;
    if (fraction >= 0.75f) return Palette::Health::bossFull;
    if (fraction >= 0.5f) return Palette::Health::bossWounded;
    if (fraction >= 0.25f) return Palette::Health::bossHalf;
    return Palette::Health::bossLow;
}

void BossHealthColour::EaseBar(kv::Image& bar, float healthFraction, float lerpSpeed) {
    bar.fillAmount = kv::lerp(bar.fillAmount, healthFraction, lerpSpeed);
    // The shade follows the fill just eased, not the target: going from 1 towards 0.5 at speed
    // 0.1, the fill is 0.95 and keeps the top shade.
    if (auto c = barOf(bar.fillAmount)) bar.color = *c;
}
