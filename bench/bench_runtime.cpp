// Runtime cost per frame against the same motion in bare Box2D calls, and the
// headless runner's speed. Prints its figures; run from scripts/bench.
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "scenes/SceneCatalogue.h"
#include "state/GameState.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;      // one physics step per measured frame
constexpr float kSpeed = 2.f;       // world units per second towards the origin
constexpr float kField = 40.f;      // objects start in a square of this side
constexpr int kEarthLevel2 = 9;     // scene build number

double microsSince(Clock::time_point t0, int frames) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

// The same rule for both sides: head for the origin, start again far out on arrival.
kv::Vec2 advance(kv::Vec2 p, kv::Vec2 home) {
    kv::Vec2 d = kv::Vec2{} - p;
    float len = d.length();
    if (len < 0.5f) return home;
    return p + d * (kSpeed * kStep / len);
}

class Homing : public kv::Component {
public:
    kv::Vec2 home;
    void update() override { object().setPosition(kv::Vec3(advance(object().position().xy(), home), 0)); }
};

double runtimeFrame(int count, int frames) {
    kv::Runtime rt;
    rt.registerScene(0, "Bench", [](kv::Runtime&) {});
    rt.loadSceneNow(0);
    for (int i = 0; i < count; ++i) {
        auto& o = rt.create("o");
        kv::Vec2 home{kv::Random::range(-kField / 2, kField / 2), kv::Random::range(-kField / 2, kField / 2)};
        o.setPosition(kv::Vec3(home, 0));
        kv::ColliderDef c;
        c.name = "c";
        c.radius = 0.3f;
        o.addCollider(c);
        o.add<Homing>().home = home;
    }
    rt.frame(kStep);
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) rt.frame(kStep);
    return microsSince(t0, frames);
}

double bareBox2dFrame(int count, int frames) {
    b2World world({0, 0});
    std::vector<b2Body*> bodies;
    std::vector<kv::Vec2> homes, positions;
    for (int i = 0; i < count; ++i) {
        kv::Vec2 home{kv::Random::range(-kField / 2, kField / 2), kv::Random::range(-kField / 2, kField / 2)};
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.gravityScale = 0;
        bd.position.Set(home.x, home.y);
        b2Body* b = world.CreateBody(&bd);
        b2CircleShape shape;
        shape.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        b->CreateFixture(&fd);
        bodies.push_back(b);
        homes.push_back(home);
        positions.push_back(home);
    }
    world.Step(kStep, 8, 3);
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < count; ++i) {
            positions[i] = advance(positions[i], homes[i]);
            bodies[i]->SetTransform({positions[i].x, positions[i].y}, 0);
        }
        world.Step(kStep, 8, 3);
    }
    return microsSince(t0, frames);
}

double emptyFrame() {
    kv::Runtime rt;
    rt.registerScene(0, "Empty", [](kv::Runtime&) {});
    rt.loadSceneNow(0);
    constexpr int frames = 200000;
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) rt.frame(1.0 / 60.0);
    return microsSince(t0, frames);
}

// Earth level 2 as the game plays it (nobody taps, so the planet falls and the
// failed screen follows): the real mix of spawners, enemies, UI and sound.
double runnerSpeed(double simulatedSeconds) {
    GameState game;
    kv::Runtime rt;
    rt.setGameData(&game);
    kv::Random::seed(1);
    bootGame(rt);
    registerTemplates(rt);
    registerScenes(rt);
    rt.loadSceneNow(kEarthLevel2);
    auto frames = static_cast<int>(simulatedSeconds * 60);
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) rt.frame(1.0 / 60.0);
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return simulatedSeconds / wall;
}

}  // namespace

int main() {
    std::printf("empty frame: %.2f us\n", emptyFrame());
    std::printf("%8s %14s %14s %10s\n", "objects", "runtime us", "box2d us", "overhead");
    for (int count : {100, 1000, 10000}) {
        int frames = count >= 10000 ? 60 : 600;
        double rt = runtimeFrame(count, frames);
        double bare = bareBox2dFrame(count, frames);
        std::printf("%8d %14.1f %14.1f %9.0f%%\n", count, rt, bare, (rt / bare - 1) * 100);
    }
    double speed = runnerSpeed(300);
    std::printf("headless Earth level 2: %.0f simulated seconds per wall second (5 minutes in %.3f s)\n", speed,
                300 / speed);
    return 0;
}
