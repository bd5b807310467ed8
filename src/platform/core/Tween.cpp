/*
 * Creates tweens and steps them until they finish. Each starter goes through make, which appends a
 * tween to the list and returns it for chained settings; advance then picks the clock, uses up the
 * delay, reads the start value and hands the eased fraction to apply. Cancelling only marks a
 * tween as done, which makes it safe to do from a callback, and advance erases marked tweens after
 * its walk.
 */
#include "platform/core/Tween.h"
#include <algorithm>
#include "platform/core/Object.h"

namespace kv {

// The list holds pointers, so the returned reference survives growth of the vector, but it dies
// when the finished tween is erased. Keep the id for later use.
Tween& Tweener::make(TweenKind kind, Object* o, double seconds) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->kind_ = kind;
    if (o) t->target_ = o->weak_from_this();
    t->duration_ = seconds;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweener::move(Object& o, Vec3 to, double s) { auto& t = make(TweenKind::Position, &o, s); t.to_ = to; return t; }
Tween& Tweener::moveLocal(Object& o, Vec3 to, double s) { auto& t = make(TweenKind::LocalPosition, &o, s); t.to_ = to; return t; }
Tween& Tweener::scale(Object& o, Vec3 to, double s) { auto& t = make(TweenKind::Scale, &o, s); t.to_ = to; return t; }
Tween& Tweener::rotate(Object& o, Quat to, double s) { auto& t = make(TweenKind::Rotation, &o, s); t.toRot_ = to; return t; }
Tween& Tweener::alpha(Object& o, float to, double s) { auto& t = make(TweenKind::Alpha, &o, s); t.to_ = {to, 0, 0}; return t; }
Tween& Tweener::value(float from, float to, double s, std::function<void(float)> fn) {
    auto& t = make(TweenKind::Value, nullptr, s);
    t.from_ = {from, 0, 0};
    t.hasFrom_ = true;
    t.to_ = {to, 0, 0};
    t.onUpdate_ = std::move(fn);
    return t;
}

void Tweener::cancel(int id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->done_ = true;
}

// A value tween has no target, so its lock gives null and it never matches here; it can only be
// cancelled by id.
void Tweener::cancelAll(const Object& o) {
    for (auto& t : tweens_)
        if (t->target_.lock().get() == &o) t->done_ = true;
}

bool Tweener::isTweening(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->id_ == id && !t->done_; });
}

bool Tweener::isTweening(const Object& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return !t->done_ && t->target_.lock().get() == &o; });
}

// Needs a live target for every kind but Value, which advance checks first. The update callback
// gets the interpolated number for a value tween and the eased fraction for the others.
void Tweener::apply(Tween& t, float k) {
    auto o = t.target_.lock();
    switch (t.kind_) {
    case TweenKind::Position: o->setPosition(Vec3::lerp(t.from_, t.to_, k)); break;
    case TweenKind::LocalPosition: o->setLocalPosition(Vec3::lerp(t.from_, t.to_, k)); break;
    case TweenKind::Scale: o->setLocalScale(Vec3::lerp(t.from_, t.to_, k)); break;
    case TweenKind::Rotation: o->setRotation(Quat::slerp(t.fromRot_, t.toRot_, k)); break;
    case TweenKind::Alpha: o->alpha = lerp(t.from_.x, t.to_.x, k); break;
    case TweenKind::Value: break;
    }
    if (t.onUpdate_) t.onUpdate_(t.kind_ == TweenKind::Value ? lerp(t.from_.x, t.to_.x, k) : k);
}

void Tweener::advance(double scaledDt, double unscaledDt) {
    // Callbacks may start new tweens: walk by index over a snapshot of the count.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.done_) continue;
        auto o = t.target_.lock();
        if (t.kind_ != TweenKind::Value && (!o || o->removed())) { t.done_ = true; continue; }
        double dt = t.realtime_ ? unscaledDt : scaledDt;
        if (t.delay_ > 0) {
            t.delay_ -= dt;
            if (t.delay_ > 0) continue;
            // The part of the frame left after the delay counts towards the tween: with 0.01 s of
            // delay left and a 0.03 s frame, it starts 0.02 s in.
            dt = -t.delay_;
            t.delay_ = 0;
        }
        if (!t.begun_) {
            t.begun_ = true;
            // The start is read when the delay is over, not when the tween is made, so movement in
            // between causes no jump.
            if (!t.hasFrom_ && o) {
                switch (t.kind_) {
                case TweenKind::Position: t.from_ = o->position(); break;
                case TweenKind::LocalPosition: t.from_ = o->localPosition(); break;
                case TweenKind::Scale: t.from_ = o->localScale(); break;
                case TweenKind::Alpha: t.from_ = {o->alpha, 0, 0}; break;
                default: break;
                }
            }
            // Rotation starts from the object's present one even after setFrom, which sets only
            // the vector.
            if (o) t.fromRot_ = o->rotation();
        }
        t.elapsed_ += dt;
        // A duration of zero counts as complete on the first step and avoids the division.
        double u = t.duration_ > 0 ? t.elapsed_ / t.duration_ : 1.0;
        bool finished = u >= 1.0;
        if (finished && t.pingPong_ != 0) {
            // Swap ends and run again.
            std::swap(t.from_, t.to_);
            std::swap(t.fromRot_, t.toRot_);
            // Keeps the overshoot: a 1 s leg at 1.01 s starts the next one at 0.01 s. This frame
            // still shows the exact end point, because the ends are already swapped and the
            // fraction is 0.
            t.elapsed_ -= t.duration_;
            // A negative count is never lowered, so the tween loops until it is cancelled or its
            // target goes.
            if (t.pingPong_ > 0) --t.pingPong_;
            apply(t, ease(t.ease_, 0.f));
            continue;
        }
        apply(t, ease(t.ease_, static_cast<float>(std::min(u, 1.0))));
        if (finished) {
            t.done_ = true;
            if (t.onComplete_) {
                // The tween is already marked done, so isTweening(id) is false inside the
                // callback.
                auto cb = std::move(t.onComplete_);
                cb();
            }
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->done_; }), tweens_.end());
}

}  // namespace kv
