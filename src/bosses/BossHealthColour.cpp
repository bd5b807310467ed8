/*
 * Maps a health fraction to one of four colour bands and eases a bar's fill towards that fraction.
 */
#include "bosses/BossHealthColour.h"
#include "platform/ui/Image.h"

std::optional<kv::Color> BossHealthColour::of(float fraction) {
    if (fraction > 1 || fraction < 0) return std::nullopt;
    // Each bound belongs to the band above it: 0.5 is yellow, 0.49 orange.
    if (fraction >= 0.75f) return kGreen;
    if (fraction >= 0.5f) return kYellow;
    if (fraction >= 0.25f) return kOrange;
    return kRed;
}

void BossHealthColour::EaseBar(kv::Image& bar, float healthFraction, float lerpSpeed) {
    bar.fillAmount = kv::lerp(bar.fillAmount, healthFraction, lerpSpeed);
    if (auto c = of(bar.fillAmount)) bar.color = *c;
}
