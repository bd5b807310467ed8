#pragma once
// The flash overlay: a full-screen image tagged "ImagenFlasheo", above the
// game and under the buttons, that flashes in a colour when something is hit
// or destroyed. A flash rises linearly to its peak in half its time and falls
// back in the other half; a new flash always replaces the one in progress,
// colour and all. The hit flash is shorter than a frame, so it shows the peak
// for exactly one frame.
//
//     kv::Ref<FlashImageScript> flash_;                 // in a component
//     void start() override { flash_ = FlashImageScript::Find(runtime()); }
//     ... if (flash_) flash_->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, colour);
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

class FlashImageScript : public kv::Component {
public:
    // The game's two flashes: a hit or a kill, and a black hole opening (in black).
    static constexpr float kHitSeconds = 0.01f;
    static constexpr float kHitAlpha = 0.2f;
    static constexpr float kBlackHoleSeconds = 4.f;
    static constexpr float kBlackHoleAlpha = 0.5f;

    kv::Ref<kv::Image> _image;
    kv::RoutineId _currentFlashRoutine;

    void awake() override;

    void StartFlash(float secondsForOneFlash, float maxAlpha, kv::Color newColor);

    // The overlay of the running scene, or empty.
    static kv::Ref<FlashImageScript> Find(kv::Runtime& rt);
    // Adds the overlay to a UI canvas object. Make it before the canvas's
    // buttons so they draw above it.
    static FlashImageScript& CreateOverlay(kv::Object& canvas);

private:
    kv::Routine flash(float secondsForOneFlash, float maxAlpha);
    void setOpacity(float a);
};
