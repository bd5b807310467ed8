#pragma once
// An attacker that flies straight at its way point (the planet) and that
// boss 2's pulling zone can take: once the zone touches it, it glides to the
// zone's centre and is dropped straight down the screen one second after the
// touch; from
// then on only its physics body moves it. Debris and diamonds share this; they
// differ in how they spin.
#include "enemies/Destructible.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Boss2Pullable : public Destructible {
public:
    static constexpr double kGlideSeconds = 1;          // to the zone's centre, easing out; then the drop
    static constexpr kv::Vec2 kDropImpulse{0, -10};     // world coordinates: straight down

    kv::Ref<kv::Object> wayPoint;  // none: the centre of the screen, where the planet sits
    float speed = 1.f;             // world units per second
    float rotationSpeed = 0.f;     // degrees per second
    // Boss 2's pull has taken it: its own flight and spin have stopped for good.
    bool accelerated = false;

    void fixedUpdate() override;

protected:
    void onContact(kv::Object& other) override;
    // This step's turn, in degrees, about the kind's own axis.
    virtual void spin(float degrees) = 0;

private:
    kv::Routine pulled(kv::Vec3 centre);
    kv::RoutineId pull_;
};
