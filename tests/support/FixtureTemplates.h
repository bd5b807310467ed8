#pragma once
// Stand-in targets for the tests that need something of a tag on the field and
// not the real enemy: an attacker ("Enemy"), a diamond ("Diamond") and a debris
// piece ("Escombros"). Each drifts in from where it spawns, hovers short of the
// planet at the origin, and one tap (not while the game is paused) removes it.
#include <algorithm>
#include "content/Tags.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace templates {
inline constexpr const char* FixtureAttacker = "FixtureAttacker";
inline constexpr const char* FixtureDiamond = "FixtureDiamond";
inline constexpr const char* FixtureDebris = "FixtureDebris";
}  // namespace templates

class FixtureTarget : public kv::Component {
public:
    static constexpr float kSpeed = 1.2f;        // world units per second
    static constexpr float kHoverRadius = 2.5f;  // stops this far from the planet at the origin

    void update() override {
        kv::Vec3 p = object().position();
        float distance = p.xy().length();
        if (distance <= kHoverRadius) return;
        float step = std::min(distance - kHoverRadius, kSpeed * static_cast<float>(time().deltaTime));
        object().setPosition(p - kv::Vec3(p.xy().normalized() * step, 0));
    }
    void onTapped() override {
        if (gameState(*this).crossSceneValues.juegoPausado) return;
        object().destroy();
    }
};

class FixtureTemplates {
public:
    static void registerAll(kv::Runtime& rt) {
        registerTarget(rt, templates::FixtureAttacker, tag::Enemy, 0.45f);
        registerTarget(rt, templates::FixtureDiamond, tag::Diamond, 0.35f);
        registerTarget(rt, templates::FixtureDebris, tag::Debris, 0.3f);
    }

private:
    static void registerTarget(kv::Runtime& rt, const char* name, const char* tag, float radius) {
        rt.registerTemplate(name, [tag, radius](kv::Object& root) {
            root.tag = tag;
            kv::ColliderDef hull;
            hull.name = tag;
            hull.radius = radius;
            root.addCollider(hull);
            root.add<FixtureTarget>();
        });
    }
};
