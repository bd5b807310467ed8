#pragma once
// The turning barrels of a gatling, seen from the side: a ring of barrels
// about the gun's long (vertical) axis. Turning them about that axis slides
// each barrel across the cluster and back round behind it; the ones in front
// are lit, the ones behind darker and drawn first. `turnDegrees` is the turn
// so far; it may grow without bound (a burst turns them 2700 degrees).
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Math.h"

namespace kv {
class ShapeRenderer;
}

class GatlingBarrels : public kv::Component {
public:
    static constexpr int kBarrels = 6;

    float turnDegrees = 0;
    float radius = 0.16f;       // of the ring of barrels
    float barrelWidth = 0.075f;
    float top = 0, bottom = -1;  // local y of the barrels' ends
    kv::Color lit{1, 1, 1, 1};
    kv::Color dark{0, 0, 0, 1};

    void awake() override;
    void update() override;

    // Turns by `degrees` over `seconds` with `ease`, from where the barrels stand now.
    void turn(float degrees, double seconds, kv::Ease ease);

private:
    void layOut();
};
