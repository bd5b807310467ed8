/*
 * Drives a full-screen image's opacity from a routine that takes one step per frame. StartFlash
 * sets the colour, stops the routine in progress and starts another, whose id is kept so that the
 * next flash can stop it in turn. CreateOverlay builds the tagged object that Find later looks up
 * by the same tag.
 */
#include "audio/FlashImageScript.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRect.h"

namespace {
// Each colour channel 1/255 and no opacity: nothing shows.
constexpr kv::Color kCleared{1.f / 255, 1.f / 255, 1.f / 255, 0.f};

// A zero-length phase jumps straight to its end instead of dividing by zero.
float progress(double t, double duration) { return duration > 0 ? static_cast<float>(t / duration) : 1.f; }
}  // namespace

void FlashImageScript::awake() {
    // An image already assigned is kept; only an empty reference falls back to the object's own.
    if (!_image)
        if (auto* img = object().get<kv::Image>()) _image = img->ref<kv::Image>();
}

void FlashImageScript::StartFlash(float secondsForOneFlash, float maxAlpha, kv::Color newColor) {
    if (kv::Image* img = _image.get()) img->color = newColor;
    // The peak is limited to 0 to 1 before the routine scales it.
    maxAlpha = kv::clamp01(maxAlpha);
    if (_currentFlashRoutine) stopRoutine(_currentFlashRoutine);
    _currentFlashRoutine = startRoutine(flash(secondsForOneFlash, maxAlpha));
}

kv::Routine FlashImageScript::flash(float secondsForOneFlash, float maxAlpha) {
    double duration = secondsForOneFlash / 2.0;
    // A half shorter than a frame still runs once, at t = 0. With 0.01 s each half is 0.005 s, so
    // at 60 frames per second this loop shows opacity 0 for one frame and the next loop shows the
    // peak for one.
    for (double t = 0; t <= duration; t += time().deltaTime) {
        setOpacity(maxAlpha * progress(t, duration));
        co_await kv::nextFrame();
    }
    // Time restarts from zero, so the fall begins exactly at the peak however far the rise
    // overshot its half.
    for (double t = 0; t <= duration; t += time().deltaTime) {
        setOpacity(maxAlpha * (1 - progress(t, duration)));
        co_await kv::nextFrame();
    }
    // The last step of the fall rarely lands on zero opacity, so the image is cleared outright.
    if (kv::Image* img = _image.get()) img->color = kCleared;
    // Forgets the finished routine, so the next flash does not try to stop it.
    _currentFlashRoutine = {};
}

void FlashImageScript::setOpacity(float a) {
    if (kv::Image* img = _image.get()) img->setOpacity(a);
}

kv::Ref<FlashImageScript> FlashImageScript::Find(kv::Runtime& rt) {
    kv::Object* o = rt.findWithTag(tag::FlashOverlay);
    FlashImageScript* f = o ? o->get<FlashImageScript>() : nullptr;
    return f ? f->ref<FlashImageScript>() : kv::Ref<FlashImageScript>{};
}

FlashImageScript& FlashImageScript::CreateOverlay(kv::Object& canvas) {
    kv::Object& o = canvas.runtime().create(tag::FlashOverlay, &canvas);
    o.tag = tag::FlashOverlay;
    kv::UiRect::of(o).stretch();
    auto& img = o.add<kv::Image>();
    img.color = kCleared;
    img.raycastTarget = false;  // taps go through to the game and the buttons
    auto& flash = o.add<FlashImageScript>();
    // Set directly, so the overlay has its image whether or not awake has already looked for one.
    flash._image = img.ref<kv::Image>();
    return flash;
}
