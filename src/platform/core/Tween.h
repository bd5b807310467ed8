/*
 * Describes one animation as a Tween and keeps the running ones in a Tweener. A caller starts a
 * tween, chains setters on the returned reference, and afterwards holds only the id, because the
 * Tweener owns the tween and destroys it once done. Settings are read while advancing, so those
 * chained straight after creation all apply from the first step.
 */
#pragma once
// Tweens of position, local position, scale, rotation, transparency and plain
// values. Each has an integer id to cancel it by; they advance in step 7.
#include <functional>
#include <memory>
#include <vector>
#include "platform/core/Easing.h"
#include "platform/core/Math.h"

namespace kv {

class Object;

enum class TweenKind { Position, LocalPosition, Scale, Rotation, Alpha, Value };

class Tween {
public:
    int id() const { return id_; }
    Tween& setEase(Ease e) { ease_ = e; return *this; }
    // Counts down on the same clock as the tween itself, so setRealtime affects the delay too.
    Tween& setDelay(double seconds) { delay_ = seconds; return *this; }
    Tween& setRealtime(bool on = true) { realtime_ = on; return *this; }  // ignores the time scale
    // Counts the extra legs after the first: 0 plays once, 1 goes there and back, and a negative
    // count never ends, so onComplete never runs.
    Tween& setLoopPingPong(int times = -1) { pingPong_ = times; return *this; }
    Tween& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    // Replaces the function given to value(), as both use the same slot.
    Tween& onUpdate(std::function<void(float)> fn) { onUpdate_ = std::move(fn); return *this; }
    Tween& setFrom(Vec3 v) { from_ = v; hasFrom_ = true; return *this; }

private:
    friend class Tweener;
    int id_ = 0;
    TweenKind kind_ = TweenKind::Value;
    // Weak, so a tween never keeps its object alive; empty for value tweens.
    std::weak_ptr<Object> target_;
    Vec3 from_{}, to_{};
    Quat fromRot_{}, toRot_{};
    bool hasFrom_ = false, begun_ = false, done_ = false;
    double duration_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool realtime_ = false;
    int pingPong_ = 0;
    std::function<void()> onComplete_;
    std::function<void(float)> onUpdate_;
};

class Tweener {
public:
    Tween& move(Object& o, Vec3 to, double seconds);
    Tween& moveLocal(Object& o, Vec3 to, double seconds);
    Tween& scale(Object& o, Vec3 to, double seconds);
    Tween& rotate(Object& o, Quat to, double seconds);
    Tween& rotateZ(Object& o, float toDegrees, double seconds) { return rotate(o, Quat::zRotation(toDegrees), seconds); }
    Tween& alpha(Object& o, float to, double seconds);  // of the object and its children (a group)
    Tween& value(float from, float to, double seconds, std::function<void(float)> onValue);

    void cancel(int id);
    void cancelAll(const Object& o);
    bool isTweening(int id) const;
    bool isTweening(const Object& o) const;
    // Includes cancelled tweens until the next advance sweeps them out.
    std::size_t count() const { return tweens_.size(); }
    void clear() { tweens_.clear(); }

    void advance(double scaledDt, double unscaledDt);

private:
    Tween& make(TweenKind kind, Object* o, double seconds);
    void apply(Tween& t, float k);
    std::vector<std::unique_ptr<Tween>> tweens_;
    // Ids start at 1, leaving 0 as the id of no running tween.
    int nextId_ = 1;
};

}  // namespace kv
