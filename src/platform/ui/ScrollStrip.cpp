/*
 * Keeps one number, position_ from 0 to 1, and turns it into the content's offset. Pointer drags,
 * the linked bar, code and the glide in update() change that number, and place() then moves the
 * content by position times extent(). writeBar() records what the bar holds afterwards, so
 * update() can tell a change made elsewhere from the strip's own.
 */
#include "platform/ui/ScrollStrip.h"
#include <algorithm>
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace kv {

void ScrollStrip::setContent(Object& o) {
    content_ = o.ref();
    UiRect& r = UiRect::of(o);
    if (horizontal) {
        r.anchors({0, 0}, {0, 1});
        r.pivot = {0, 0.5f};
        r.size.y = 0;
    } else {
        r.anchors({0, 1}, {1, 1});
        r.pivot = {0.5f, 1};
        r.size.x = 0;
    }
    place();
}

float ScrollStrip::extent() const {
    Object* c = content_.get();
    auto f = UiLayout::frameOf(object());
    if (!c || !f) return 0;
    const UiRect* r = c->get<UiRect>();
    float length = r ? (horizontal ? r->size.x : r->size.y) : 0;
    // Content of 1500 in a window of 1080 can move 420; content shorter than the window gives 0
    // and stays put.
    return std::max(0.f, length - (horizontal ? f->size().x : f->size().y));
}

void ScrollStrip::setNormalizedPosition(float p) {
    position_ = clamp01(p);
    velocity_ = 0;
    place();
    writeBar();
}

void ScrollStrip::place() {
    Object* c = content_.get();
    if (!c) return;
    float e = extent();
    Vec3 lp = c->localPosition();
    if (horizontal) lp.x = -position_ * e;
    else lp.y = position_ * e;
    c->setLocalPosition(lp);
}

void ScrollStrip::writeBar() {
    if (ScrollBar* bar = scrollBar.get()) {
        bar->setValue(position_);
        lastBarValue_ = bar->value();
    }
}

void ScrollStrip::start() {
    if (ScrollBar* bar = scrollBar.get()) {
        position_ = bar->value();
        lastBarValue_ = position_;
    }
    place();
}

void ScrollStrip::update() {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    ScrollBar* bar = scrollBar.get();
    if (!dragging_) {
        if (bar && bar->value() != lastBarValue_) {
            // Someone moved the bar (a finger on it, or code easing it onto a page).
            position_ = bar->value();
            lastBarValue_ = position_;
            velocity_ = 0;
        } else if (inertia && velocity_ != 0) {
            position_ += velocity_ * dt;
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half
            // a second leaves about 0.37 of the speed.
            velocity_ *= std::pow(decelerationRate, dt);
            if (position_ <= 0 || position_ >= 1 || std::fabs(velocity_) < 0.01f) velocity_ = 0;
            position_ = clamp01(position_);
            writeBar();
        }
    }
    // Placed again each frame, because the extent follows the current sizes of content and window.
    place();
}

void ScrollStrip::pointerDown(Vec2 local) {
    dragging_ = true;
    velocity_ = 0;
    dragStartPosition_ = position_;
    dragStartAt_ = lastAt_ = along(local);
    lastAtTime_ = time().unscaledTime;
}

void ScrollStrip::pointerDrag(Vec2 local) {
    if (!dragging_) return;
    float e = extent();
    float at = along(local);
    // Measured from where the drag began, so errors do not add up. With an extent of 400, a finger
    // moving 100 left adds 0.25.
    if (e > 0) position_ = clamp01(dragStartPosition_ - (at - dragStartAt_) / e);
    double now = time().unscaledTime;
    double dt = now - lastAtTime_;
    if (dt > 1e-4 && e > 0) {
        // Smoothed, so the last jittery frame does not decide the flick.
        float v = -(at - lastAt_) / e / static_cast<float>(dt);
        // A drag call without movement halves the velocity, so a finger that rests loses its flick
        // within a few frames.
        velocity_ = lerp(velocity_, v, 0.5f);
        lastAt_ = at;
        lastAtTime_ = now;
    }
    place();
    writeBar();
}

void ScrollStrip::pointerUp(Vec2 local, bool) {
    pointerDrag(local);
    dragging_ = false;
    if (time().unscaledTime - lastAtTime_ > 0.1) velocity_ = 0;  // held still before letting go
}

}  // namespace kv
