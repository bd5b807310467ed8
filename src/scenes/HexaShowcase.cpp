#include "scenes/HexaShowcase.h"
#include <algorithm>
#include <cmath>
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace {
void look(const kv::Ref<kv::Object>& part, float alpha, float scale) {
    if (kv::Object* o = part.get()) {
        o->alpha = std::clamp(alpha, 0.f, 1.f);
        o->setLocalScale({scale, scale, 1});
    }
}
}  // namespace

void HexaShowcase::update() {
    // Real time: the showcase plays the same whatever the game's time scale.
    t_ = std::fmod(t_ + static_cast<float>(time().unscaledDeltaTime), kPeriod);
    const float t = t_;
    const float charging = std::min(1.f, t / kFireAt);
    const bool firing = t >= kFireAt && t < kBurstAt + 0.2f;
    const float flicker = 0.85f + 0.15f * std::sin(t * 90.f);
    look(charge, t < kBurstAt ? charging * flicker : 1.f - (t - kBurstAt) * 4.f, 0.3f + 0.7f * charging);
    look(beam, firing ? flicker : 0.f, 1.f);
    const float burstU = (t - kBurstAt) / kBurstFor;
    look(burst, burstU >= 0 && burstU <= 1 ? 1.f - burstU : 0.f, 0.3f + 1.1f * std::clamp(burstU, 0.f, 1.f));
    // The rock blinks white-hot under the beam, is gone after the burst and fades back in.
    float rockAlpha = t < kFireAt ? 1.f : (t < kBurstAt ? 0.6f + 0.4f * std::sin(t * 70.f) : 0.f);
    if (t >= kBackAt) rockAlpha = (t - kBackAt) / (kPeriod - kBackAt);
    const float bob = 1.f + 0.03f * std::sin(t * 2.5f);
    look(rock, rockAlpha, bob);
}
