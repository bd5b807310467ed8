/*
 * Checks PhysicsWorld through its public calls: bodies are placed, moved or pushed, the world is
 * stepped, and the returned contact begins, ray hits and point queries are compared with
 * hand-worked geometry. Each test gets its own world from the fixture and uses the address of a
 * plain int as a body's owner, which is how results are matched back to bodies. A touch is
 * reported by a step after the move that caused it, so tests must step before they look for
 * begins. A begin is expected once per pair of bodies and touch, however many colliders or steps
 * the overlap lasts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace kv {
namespace {

// Fifty of these make one simulated second. The expected velocities depend on it: a force of 50 on
// mass 1 for one step gives 50 * 0.02 = 1.
constexpr float kStep = 0.02f;

ColliderDef circle(std::string name, float radius = 0.5f, Vec2 offset = {}) {
    ColliderDef d;
    d.name = std::move(name);
    d.kind = ShapeKind::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}

// The extents count from the centre, so a half of {2, 0.5} is a box 4 wide and 1 high.
ColliderDef box(std::string name, Vec2 half, float angle = 0.f) {
    ColliderDef d;
    d.name = std::move(name);
    d.kind = ShapeKind::Box;
    d.halfExtents = half;
    d.angle = angle;
    return d;
}

ColliderDef polygon(std::string name, std::vector<Vec2> points) {
    ColliderDef d;
    d.name = std::move(name);
    d.kind = ShapeKind::Polygon;
    d.points = std::move(points);
    return d;
}

// Corners run counter-clockwise from (radius, 0). They lie on the circle, so the edges cut
// slightly inside it: with 20 corners and radius 3 an edge's middle is about 2.96 from the centre.
std::vector<Vec2> regularPolygon(int corners, float radius) {
    std::vector<Vec2> pts;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * i / corners;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    int a = 0, b = 0, c = 0;  // owners; only their addresses matter

    // The circle has radius 0.5, so two such bodies touch once their centres are no more than 1
    // apart. EXPECT is used because an ASSERT cannot return from a function that yields a value.
    BodyId circleBody(int* owner, Vec2 pos, int layer = 0, const char* name = "body") {
        BodyId id = world.createBody(owner, pos, 0.f, layer);
        EXPECT_TRUE(world.addCollider(id, circle(name)));
        return id;
    }

    // Steps `steps` times and collects every begin.
    std::vector<ContactBegin> run(int steps = 1) {
        std::vector<ContactBegin> all;
        for (int i = 0; i < steps; ++i)
            for (auto& e : world.step(kStep)) all.push_back(e);
        return all;
    }

    // The order of the two sides in a begin is not relied on, so either one matches.
    static bool involves(const ContactBegin& e, void* x, void* y) {
        return (e.a == x && e.b == y) || (e.a == y && e.b == x);
    }
};

TEST_F(PhysicsWorldTest, MovingIntoEachOtherBeginsOncePerTouch) {
    BodyId ia = circleBody(&a, {-3, 0}, 0, "hull");
    circleBody(&b, {3, 0}, 0, "shot");

    std::vector<ContactBegin> begins;
    auto moveTo = [&](float x) {
        world.setTransform(ia, {x, 0}, 0.f);
        for (auto& e : world.step(kStep)) begins.push_back(e);
    };
    // The edges meet at about x = 2 and the circles coincide at x = 3, so several steps in a row
    // overlap and only the first may report. The bound of 3.01 keeps x = 3 itself in the loop.
    for (float x = -3; x <= 3.01f; x += 0.25f) moveTo(x);  // approach, then keep overlapping
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(involves(begins[0], &a, &b));
    // Each collider name must stay on the same side as its owner, whichever side that is.
    const auto& nameOfA = begins[0].a == &a ? begins[0].colliderA : begins[0].colliderB;
    const auto& nameOfB = begins[0].a == &a ? begins[0].colliderB : begins[0].colliderA;
    EXPECT_EQ(nameOfA, "hull");
    EXPECT_EQ(nameOfB, "shot");

    // Moving apart reports nothing, but it must be seen by a step: only then does the return to
    // 2.5 count as a new touch.
    moveTo(-3);
    moveTo(-3);
    EXPECT_EQ(begins.size(), 1u);
    moveTo(2.5f);
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_TRUE(involves(begins[1], &a, &b));
}

TEST_F(PhysicsWorldTest, CollidersOfOnePairBeginningTogetherAreReportedOnce) {
    BodyId ia = world.createBody(&a, {0, 0}, 0.f, 0);
    // The two circles sit side by side on one body, so the wide box meets both in the same step.
    world.addCollider(ia, circle("left", 0.5f, {-0.5f, 0}));
    world.addCollider(ia, circle("right", 0.5f, {0.5f, 0}));
    BodyId ib = world.createBody(&b, {0, 5}, 0.f, 0);
    world.addCollider(ib, box("wide", {2, 0.5f}));
    // This step sees the bodies well apart, so the begin checked below can only come from the
    // move.
    run();

    // The box now covers y from 0 to 1 and x from -2 to 2, while both circles reach up to y = 0.5.
    world.setTransform(ib, {0, 0.5f}, 0.f);
    auto begins = run(3);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(involves(begins[0], &a, &b));
}

TEST_F(PhysicsWorldTest, LargePolygonBeginsOnceAsAShapeCrossesIt) {
    // More corners than one Box2D polygon holds.
    BodyId big = world.createBody(&a, {0, 0}, 0.f, 0);
    ASSERT_TRUE(world.addCollider(big, polygon("disc", regularPolygon(20, 3.f))));
    BodyId shot = circleBody(&b, {1, -5}, 0, "shot");

    int begins = 0;
    // At x = 1 the small circle meets the disc near y = -3.35 and leaves it near 3.35. A begin for
    // each piece it passes would push the count above 1.
    for (float y = -5; y <= 5; y += 0.1f) {  // across the seams between the pieces
        world.setTransform(shot, {1, y}, 0.f);
        begins += static_cast<int>(run().size());
    }
    EXPECT_EQ(begins, 1);
    // Points close to the rim on several sides show that the pieces cover the whole outline. A
    // size of 1 also means the owner is not repeated where pieces meet.
    for (Vec2 p : {Vec2{2.8f, 0}, Vec2{-2.8f, 0.2f}, Vec2{0, -2.8f}, Vec2{1.9f, 1.9f}})
        EXPECT_EQ(world.queryPoint(p).size(), 1u) << p.x << "," << p.y;
    EXPECT_TRUE(world.queryPoint({3.1f, 0}).empty());
}

TEST_F(PhysicsWorldTest, LayerMatrixAndEnabledFlagDecideWhoTouches) {
    world.setLayersCollide(1, 2, false);
    BodyId ia = circleBody(&a, {0, 0}, 1);
    BodyId ib = circleBody(&b, {0.5f, 0}, 2);
    // b and c are exactly 1 apart, the sum of their radii, and this bare contact counts as a
    // touch.
    circleBody(&c, {-0.5f, 0}, 3);
    auto begins = run(2);
    ASSERT_EQ(begins.size(), 2u);  // a-c and b-c, never a-b
    for (auto& e : begins) EXPECT_FALSE(involves(e, &a, &b));

    // Changes take effect for pairs that already overlap.
    world.setLayer(ib, 3);
    // Only a-b is new here. b and c go on touching through the layer change, so they get no second
    // begin.
    begins = run();
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(involves(begins[0], &a, &b));

    // This parts a from both others, while b and c, now both on layer 3, stay in touch and report
    // nothing new.
    world.setLayersCollide(1, 3, false);
    EXPECT_TRUE(run(2).empty());
    // The layers are named in the opposite order on purpose: the matrix is symmetric, and both
    // pairs with a begin again.
    world.setLayersCollide(3, 1, true);
    EXPECT_EQ(run().size(), 2u);

    world.setEnabled(ia, false);
    EXPECT_TRUE(run().empty());
    // Bit n of a mask selects layer n, so these two queries ask for a's layer alone and must not
    // find it while it is disabled.
    EXPECT_TRUE(world.queryPoint({0, 0}, 1u << 1).empty());
    EXPECT_TRUE(world.rayCastAll({-5, 0}, {1, 0}, 10, 1u << 1).empty());
    // Enabling the body again counts as a new touch with b and with c.
    world.setEnabled(ia, true);
    EXPECT_EQ(run().size(), 2u);
}

TEST_F(PhysicsWorldTest, RayCastHonoursMaskAndReportsNearestFirst) {
    BodyId near = world.createBody(&a, {2, 0}, 0.f, 0);
    world.addCollider(near, circle("near"));
    BodyId mid = world.createBody(&b, {4, 0}, 0.f, 1);
    world.addCollider(mid, box("mid", {0.5f, 1}));
    BodyId far = world.createBody(&c, {6, 0}, 0.f, 2);
    world.addCollider(far, circle("far"));

    // The mask leaves out layer 0, so the ray passes through the nearest body and stops at the
    // second.
    auto hit = world.rayCast({0, 0}, {2, 0}, 10, ~(1u << 0));  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &b);
    EXPECT_EQ(hit->collider, "mid");
    // The box is centred at x = 4 with a half width of 0.5, so its left face is at 3.5. The
    // distance is in world units, not in multiples of the direction's length.
    EXPECT_NEAR(hit->point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    auto all = world.rayCastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].user, &a);
    EXPECT_EQ(all[1].user, &b);
    EXPECT_EQ(all[2].user, &c);
    EXPECT_EQ(all[2].collider, "far");
    // The centre at 6 less the radius of 0.5 gives 5.5.
    EXPECT_NEAR(all[2].distance, 5.5f, 1e-3f);

    EXPECT_EQ(world.rayCast({0, 0}, {1, 0}, 10)->user, &a);
    // The nearest surface is at 2 - 0.5 = 1.5, just beyond the ray's end.
    EXPECT_FALSE(world.rayCast({0, 0}, {1, 0}, 1.4f));  // too short
    EXPECT_FALSE(world.rayCast({0, 0}, {1, 0}, 10, 1u << 5));
    // A zero direction is answered with no hit.
    EXPECT_FALSE(world.rayCast({0, 0}, {0, 0}, 10));
    EXPECT_FALSE(world.rayCast({0, 0}, {-1, 0}, 10));
}

TEST_F(PhysicsWorldTest, ImpulsesAndForcesChangeVelocity) {
    // push is a pointer to a member function, so one loop can run all four ways of pushing a body.
    struct Case {
        const char* what;
        float mass, angle;
        void (PhysicsWorld::*push)(BodyId, Vec2);
        Vec2 amount, velocityAfterStep;
    };
    // An impulse changes velocity by amount / mass, a force by amount * 0.02 / mass in one step:
    // 200 * 0.02 / 4 = 1. The relative forms turn the amount by the body's angle first, so {1, 0}
    // at a quarter turn becomes {0, 1}, and at a half turn the push points to -x.
    const Case cases[] = {
        {"impulse", 2, 0, &PhysicsWorld::addImpulse, {2, 0}, {1, 0}},
        {"impulse ignores angle", 1, kPi / 2, &PhysicsWorld::addImpulse, {0, 3}, {0, 3}},
        {"relative impulse", 1, kPi / 2, &PhysicsWorld::addRelativeImpulse, {1, 0}, {0, 1}},
        {"force for one step", 1, 0, &PhysicsWorld::addForce, {50, 0}, {1, 0}},
        {"relative force", 4, kPi, &PhysicsWorld::addRelativeForce, {200, 0}, {-1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BodyId id = world.createBody(&a, {0, 0}, k.angle, 0);
        world.addCollider(id, circle("big", 5.f));  // shape size must not change the mass
        world.setMass(id, k.mass);
        (world.*k.push)(id, k.amount);
        run();
        Vec2 v = world.velocity(id);
        EXPECT_NEAR(v.x, k.velocityAfterStep.x, 1e-4f);
        EXPECT_NEAR(v.y, k.velocityAfterStep.y, 1e-4f);
        run();  // forces do not carry over, nothing else slows the body
        EXPECT_NEAR(world.velocity(id).x, k.velocityAfterStep.x, 1e-4f);
        EXPECT_NEAR(world.velocity(id).y, k.velocityAfterStep.y, 1e-4f);
        // The next case puts its body in the same place, so this one goes first.
        world.destroyBody(id);
    }
}

TEST_F(PhysicsWorldTest, DefaultsMotionAndGravity) {
    BodyId id = circleBody(&a, {0, 0});
    // No mass was set: the default is 1, whatever the collider's area.
    EXPECT_FLOAT_EQ(world.mass(id), 1.f);
    world.setVelocity(id, {2, 0});
    world.setAngularVelocity(id, 1.f);
    run(50);  // one second
    EXPECT_NEAR(world.position(id).x, 2.f, 1e-3f);
    EXPECT_NEAR(world.position(id).y, 0.f, 1e-6f);  // gravity scale 0 by default
    EXPECT_NEAR(world.angle(id), 1.f, 1e-3f);

    // The last argument is the gravity scale. The body falls without any collider, and one step
    // gives it -9.81 * 0.02, about -0.196.
    BodyId falling = world.createBody(&b, {0, 10}, 0.f, 0, 1.f);
    run();
    EXPECT_NEAR(world.velocity(falling).y, -9.81f * kStep, 1e-4f);
}

TEST_F(PhysicsWorldTest, DestroyedBodyLeavesNoContactBehind) {
    circleBody(&a, {0, 0});
    BodyId ib = circleBody(&b, {0.5f, 0});
    BodyId ic = circleBody(&c, {5, 0});
    ASSERT_EQ(run().size(), 1u);

    world.destroyBody(ib);
    EXPECT_EQ(world.bodyCount(), 2);
    // c comes to rest 0.6 from a, close enough to touch it, and on the far side from where b was.
    world.setTransform(ic, {-0.6f, 0}, 0.f);
    auto begins = run(2);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(involves(begins[0], &a, &c));

    // A new body in the freed slot starts fresh, and the old id no longer reaches it.
    int d = 0;
    // The new body is 0.5 from a but 1.1 from c, so a-d is the only pair that can begin.
    BodyId id = circleBody(&d, {0.5f, 0});
    EXPECT_FALSE(world.isValid(ib));
    // A call with the old id is ignored. If it reached the slot's new body, that body would jump
    // to (50, 50).
    world.setTransform(ib, {50, 50}, 0.f);
    EXPECT_NEAR(world.position(id).x, 0.5f, 1e-6f);
    begins = run(2);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(involves(begins[0], &a, &d));

    // Destroying before the step that would have seen the touch reports nothing.
    world.setTransform(ic, {0.5f, 0.1f}, 0.f);
    world.destroyBody(id);
    world.destroyBody(ic);
    EXPECT_TRUE(run(2).empty());
}

TEST_F(PhysicsWorldTest, QueryPointFindsOwnersOnceByShapeAndLayer) {
    // Turned by 45 degrees, the thin box lies along the line y = x.
    BodyId rotated = world.createBody(&a, {0, 0}, kPi / 4, 0);
    world.addCollider(rotated, box("box", {2, 0.25f}));
    world.addCollider(rotated, circle("hub", 0.5f));
    BodyId tri = world.createBody(&b, {10, 0}, 0.f, 1);
    world.addCollider(tri, polygon("tri", {{0, 0}, {2, 0}, {0, 2}}));

    EXPECT_EQ(world.queryPoint({0, 0}), std::vector<void*>{&a});  // inside both colliders
    // The point is about 1.41 along the long axis, within its half length of 2 and outside the
    // hub's radius of 0.5.
    EXPECT_EQ(world.queryPoint({1, 1}), std::vector<void*>{&a});  // along the rotated box
    // This is inside the unturned box's length, but about 1.06 off the turned axis, far more than
    // the half width of 0.25.
    EXPECT_TRUE(world.queryPoint({1.5f, 0}).empty());
    EXPECT_EQ(world.queryPoint({10.5f, 0.5f}), std::vector<void*>{&b});
    // In the triangle's own space this is (1.5, 1.5): inside its bounding box but beyond the
    // slanted edge, where x + y = 2.
    EXPECT_TRUE(world.queryPoint({11.5f, 1.5f}).empty());
    EXPECT_TRUE(world.queryPoint({10.5f, 0.5f}, 1u << 0).empty());
}

TEST_F(PhysicsWorldTest, DegenerateCollidersAreRefused) {
    // None of these encloses an area, though some have enough points.
    const ColliderDef bad[] = {
        circle("zero", 0.f),
        box("flat", {1, 0}),
        polygon("two points", {{0, 0}, {1, 0}}),
        polygon("collinear", {{0, 0}, {1, 0}, {2, 0}}),
        polygon("one point thrice", {{1, 1}, {1, 1}, {1, 1}}),
    };
    BodyId id = world.createBody(&a, {0, 0}, 0.f, 0);
    for (const auto& def : bad) EXPECT_FALSE(world.addCollider(id, def)) << def.name;
    EXPECT_FALSE(world.addCollider(id + 1, circle("stale id")));
    // A refused collider must leave nothing behind, neither a shape that queries can find nor an
    // entry in the listing.
    EXPECT_TRUE(world.queryPoint({0, 0}).empty());
    EXPECT_TRUE(world.queryPoint({1, 1}).empty());
    int colliders = 0;
    world.forEachCollider([&](void*, const ColliderDef&, Vec2, float) { ++colliders; });
    EXPECT_EQ(colliders, 0);
}

TEST_F(PhysicsWorldTest, ForEachColliderGivesLocalShapesAndBodyTransform) {
    BodyId id = world.createBody(&a, {1, 2}, 0.5f, 0);
    world.addCollider(id, circle("c", 0.3f, {1, 0}));
    world.addCollider(id, box("b", {1, 1}));
    BodyId hidden = circleBody(&b, {0, 0});
    world.setEnabled(hidden, false);

    std::vector<std::string> seen;
    // The definition comes back unplaced, with its offset still relative to the body, so a caller
    // has to apply pos and angle itself. Here the circle's centre would be at about (1.88, 2.48).
    // Disabled bodies are skipped, which is why only a may appear.
    world.forEachCollider([&](void* user, const ColliderDef& def, Vec2 pos, float angle) {
        EXPECT_EQ(user, &a);
        EXPECT_EQ(pos, (Vec2{1, 2}));
        EXPECT_FLOAT_EQ(angle, 0.5f);
        seen.push_back(def.name);
    });
    // Colliders of one body are listed in the order they were added.
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b"}));
}

}  // namespace
}  // namespace kv
