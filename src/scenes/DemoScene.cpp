/*
 * Sets up a small playable scene in which a spawner places rocks on a circle around the origin and
 * each flies inwards until a tap or the planet destroys it. The spawner asks for rocks by template
 * name, so the templates have to be registered before its routine runs.
 */
#include "scenes/DemoScene.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace {

constexpr float kRockSpeed = 1.5f;       // world units per second
constexpr float kSpawnRadius = 9.f;      // just outside the visible area
constexpr double kSpawnInterval = 0.8;   // seconds

class DemoRock : public kv::Component {
public:
    void update() override {
        kv::Vec3 p = object().position();
        // The direction is taken afresh from the current position towards the origin, and scaling
        // by deltaTime keeps the speed the same at any frame rate.
        kv::Vec3 step = (kv::Vec3{} - p).normalized() * (kRockSpeed * static_cast<float>(time().deltaTime));
        object().setPosition(p + step);
        object().rotateZ(60.f * static_cast<float>(time().deltaTime));
    }
    void onTapped() override { object().destroy(); }
    void onTrigger(kv::Object& other) override {
        // Matches the tag that assembleDemoScene gives the planet; contact with other rocks,
        // tagged "Enemy", is ignored.
        if (other.tag == "Tierra") object().destroy();
    }
};

class DemoSpawner : public kv::Component {
public:
    void start() override { startRoutine(spawnForever()); }

private:
    // The first rock comes at once, the next after each wait. The co_await hands control back to
    // the runtime; without it the endless loop would never return.
    kv::Routine spawnForever() {
        for (;;) {
            float a = kv::Random::range(0.f, 2 * kv::kPi);
            runtime().spawn("DemoRock", {kSpawnRadius * std::cos(a), kSpawnRadius * std::sin(a), 0},
                            kv::Quat::zRotation(kv::Random::range(0.f, 360.f)));
            co_await kv::wait(kSpawnInterval);
        }
    }
};

}  // namespace

void registerDemoTemplates(kv::Runtime& rt) {
    rt.registerTemplate("DemoRock", [](kv::Object& root) {
        root.tag = "Enemy";
        root.layer = 1;
        float r = kv::Random::range(0.3f, 0.6f);
        kv::ColliderDef hull;
        hull.name = "Rock";
        hull.kind = kv::ShapeKind::Polygon;
        // Seven corners at even angles in rising order keep the outline from crossing itself. Each
        // corner lies between 0.3 * 0.75 = 0.225 and 0.6 * 1.1 = 0.66 from the centre.
        for (int i = 0; i < 7; ++i) {
            float a = 2 * kv::kPi * i / 7;
            float k = r * kv::Random::range(0.75f, 1.1f);
            hull.points.push_back({k * std::cos(a), k * std::sin(a)});
        }
        root.addCollider(hull);
        root.add<DemoRock>();
    });
}

void assembleDemoScene(kv::Runtime& rt) {
    auto& planet = rt.create("Planet");
    planet.tag = "Tierra";
    kv::ColliderDef body;
    body.name = "Planet";
    body.radius = 1.2f;
    planet.addCollider(body);
    auto& spawner = rt.create("Spawner");
    spawner.add<DemoSpawner>();
    kv::Log::info("demo scene: tap the rocks before they reach the planet");
}
