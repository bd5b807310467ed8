#pragma once
// A meter of the hits an attacker of many taps has left in it: a ring of
// segments round it, one a tap, that empties as its health goes (a missile
// takes several at once). It stays upright in the screen's plane while the
// attacker turns, and shows only once the attacker has been hurt. It sits on
// the attacker's object or on a child of it.
#include "platform/render/Drawable.h"

class HitMeter : public kv::Drawable {
public:
    int segments = 20;
    float radius = 0.7f;  // world units, about the attacker's centre
    kv::Color colour{1, 1, 1, 1};

    void start() override;
    void draw(kv::Canvas& canvas, const kv::DrawContext& ctx) override;

    // The segments still lit: the share of health left, rounded up.
    int segmentsLeft() const;

private:
    int full_ = 0;  // the health when the attacker came in
};
