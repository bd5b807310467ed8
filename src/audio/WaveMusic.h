#pragma once
// The in-level settings panel: a music slider, an effect slider and the
// vibration toggle, stored every frame. The progress field vibracion follows
// the toggle one frame later, since it is copied from the store before the
// toggle is stored.
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

class WaveMusic : public kv::Component {
public:
    kv::Ref<kv::Slider> musicSlider;
    kv::Ref<kv::Slider> fxSlider;
    kv::Ref<kv::Toggle> vibrationToggle;

    WaveMusic() = default;
    // The widgets must be known at creation, when they are set from the store.
    WaveMusic(kv::Ref<kv::Slider> music, kv::Ref<kv::Slider> fx, kv::Ref<kv::Toggle> vibration)
        : musicSlider(std::move(music)), fxSlider(std::move(fx)), vibrationToggle(std::move(vibration)) {}

    void awake() override;
    void update() override;

    // 1 when the vibration toggle is on, else 0; the argument is not used.
    int ToggleVibrateINT(int value) const;
};
