/*
 * Drives a whole runtime and checks what objects see of it: the order of callbacks, the timing of
 * routines and delayed calls, contacts, taps, tweens and scene changes. Tests build objects with
 * create() or spawn(), attach small components that count or log their callbacks, advance time
 * with frames(), seconds() or rt.frame(), and then read the counters. Starts, contacts and scene
 * loads wait for a frame, so the advance calls between setup and check are part of each test.
 * Tests that check order share one log through the global g_log.
 */
#include <string>
#include <vector>
#include "RuntimeFixture.h"
#include "platform/core/Easing.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Null turns logging off. A test points this at a local vector and must reset it before that
// vector goes, since the runtime belongs to the fixture and outlives the test body, and its
// components may still call note() as they are torn down.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Records every handler it gets, plus one routine step and one delayed call per frame.
class Recorder : public kv::Component {
public:
    void awake() override { note("awake"); }
    void start() override {
        note("start");
        startRoutine(everyFrame());
        // The interval is far shorter than a frame, so the call is due again in every frame, yet a
        // frame of 0.02 is expected to log it just once.
        invokeRepeating("tick", 0, 0.0001, [] { note("invoke"); });
    }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onTrigger(kv::Object&) override { note("trigger"); }
    void onTapped() override {
        note("tapped");
        // Destroying the object from its own callback shows which steps it still receives in that
        // frame.
        object().destroy();
    }
    void onDestroy() override { note("destroy"); }

private:
    kv::Routine everyFrame() {
        // The loop has no exit of its own; the runtime ends it with the object. Waiting first
        // means that starting the routine logs nothing.
        for (;;) {
            co_await kv::nextFrame();
            note("routine");
        }
    }
};

kv::ColliderDef circle(float r, const char* name = "c") {
    kv::ColliderDef d;
    d.name = name;
    d.radius = r;
    return d;
}

}  // namespace

TEST_F(RuntimeTest, OneFrameRunsItsStepsInOrder) {
    std::vector<std::string> log;
    g_log = &log;
    auto& a = rt.create("a");
    a.addCollider(circle(0.5f));
    a.add<Recorder>();
    auto& b = rt.create("b");
    b.setPosition({3, 0, 0});
    b.addCollider(circle(0.5f));
    // Uses up awake and start and lets physics see the two apart, so that after the clear the log
    // holds one ordinary frame.
    frames(1);
    log.clear();

    b.setPosition({0.2f, 0, 0});  // touches a in the next physics step
    rt.tweens().value(0, 1, 1, [](float) { note("tween"); });
    rt.setDrawHook([](kv::Runtime&) { note("draw"); });
    kv::PointerState p;
    p.down = p.held = true;
    // a covers x from -0.5 to 0.5 and b, now at 0.2, from -0.3 to 0.7, so -0.4 hits only a, the
    // object with the recorder.
    p.screen = rt.camera().worldToScreen({-0.4f, 0});  // a only
    rt.setPointer(p);
    rt.frame(0.02);
    g_log = nullptr;

    // Physics comes first, then input, then updates and routines, delayed calls, tweens and
    // drawing. The tap destroys the object early on, but it still gets its update, routine step
    // and delayed call, and destroy is logged after the draw.
    std::vector<std::string> expected = {"fixed", "trigger", "tapped", "update", "routine",
                                         "invoke", "tween",  "draw",   "destroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(RuntimeTest, NewObjectsAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    std::vector<std::string> log;
    g_log = &log;
    // "built" comes before "awake": components added by a template wake only once the builder has
    // finished, so awake() can count on the whole object. Both happen before spawn() returns.
    rt.registerTemplate("Rec", [](kv::Object& root) {
        root.add<Recorder>();
        note("built");
    });
    rt.spawn("Rec", {1, 2, 0});
    log.push_back("spawned");
    frames(1);
    g_log = nullptr;
    // Guards the indexing below. Whatever the frame logs after start is left open.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{log[0], log[1], log[2], log[3]}),
              (std::vector<std::string>{"built", "awake", "spawned", "start"}));
}

TEST_F(RuntimeTest, WaitsResumeAtTheirScaledTime) {
    struct Waiter : kv::Component {
        std::vector<double> resumed;
        void start() override { startRoutine(run()); }
        kv::Routine run() {
            for (int i = 0; i < 3; ++i) {
                co_await kv::wait(0.5);
                resumed.push_back(time().time);
            }
        }
    };
    frames(1);
    double t0 = rt.time().time;
    auto& w = rt.create("w").add<Waiter>();
    seconds(2);
    ASSERT_EQ(w.resumed.size(), 3u);
    // The component starts in the frame after it is created, hence the one extra kFrame: the waits
    // end near 0.517, 1.017 and 1.517 at 60 fps. The tolerance of half a frame stays the same for
    // each i, so lateness may not add up from one wait to the next.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.resumed[i] - t0, 0.5 * (i + 1) + kFrame, kFrame / 2) << i;
}

TEST_F(RuntimeTest, RemovalWaitsForTheEndOfTheFrameAndEndsRoutinesButNotDelayedCalls) {
    // Counts live outside the component: it is freed once its last delayed call has run.
    int routineSteps = 0;
    bool delayedFired = false;
    struct Victim : kv::Component {
        int* steps = nullptr;
        bool* fired = nullptr;
        void start() override {
            startRoutine(run());
            // Still pending when the object is destroyed a few frames later. It reads fired
            // through this, so it relies on the component being kept until the call has run.
            invoke("later", 0.5, [this] { *fired = true; });
        }
        kv::Routine run() {
            for (;;) {
                co_await kv::nextFrame();
                ++*steps;
            }
        }
    };
    struct Watcher : kv::Component {
        kv::Ref<kv::Object> target;
        bool sawTargetAfterDestroy = false;
        // Overwritten each frame, so after the frame of the removal it tells whether the target
        // was still there during that frame's updates.
        void update() override { sawTargetAfterDestroy = static_cast<bool>(target); }
    };
    auto& victim = rt.create("victim");
    victim.tag = "Enemy";
    auto& v = victim.add<Victim>();
    v.steps = &routineSteps;
    v.fired = &delayedFired;
    frames(2);
    auto handle = victim.ref();
    auto& watcher = rt.create("watcher").add<Watcher>();
    watcher.target = handle;
    // Lets the watcher start, so that it is already updating in the frame under test.
    frames(1);

    victim.destroy();
    EXPECT_TRUE(handle) << "removal is not immediate";
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr) << "a removed object is not found by tag";
    // Taken after destroy() but before the frame, so exactly one more step is expected from the
    // frame that completes the removal.
    int steps = routineSteps;
    rt.frame(kFrame);
    EXPECT_TRUE(watcher.sawTargetAfterDestroy) << "still there for the rest of the frame";
    EXPECT_FALSE(handle) << "gone at the end of the frame";
    seconds(1);
    EXPECT_EQ(routineSteps, steps + 1) << "its routine ran this frame, then ended";
    EXPECT_TRUE(delayedFired) << "delayed calls outlive their object";
}

TEST_F(RuntimeTest, DeactivationEndsRoutinesAndDelayedCallsStillFire) {
    struct Busy : kv::Component {
        int steps = 0, calls = 0;
        void start() override {
            startRoutine(run());
            invokeRepeating("again", 0.1, 0.1, [this] { ++calls; });
        }
        kv::Routine run() {
            for (;;) {
                co_await kv::nextFrame();
                ++steps;
            }
        }
    };
    auto& o = rt.create("busy");
    auto& b = o.add<Busy>();
    frames(3);
    // The object stays in place, so its counters can still be read; only the routine is ended.
    o.setActive(false);
    int steps = b.steps, calls = b.calls;
    seconds(1);
    EXPECT_EQ(b.steps, steps);
    // At one call per 0.1 about ten are due in a second; asking for more than five leaves room for
    // frame timing.
    EXPECT_GT(b.calls, calls + 5);
    // Cancelling by name works while the object is inactive, and the half second after it would
    // otherwise bring about five more calls.
    b.cancelInvoke("again");
    calls = b.calls;
    seconds(0.5);
    EXPECT_EQ(b.calls, calls);
}

TEST_F(RuntimeTest, TinyTimeScaleNearlyFreezesTimeRoutinesAndPhysics) {
    struct Counter : kv::Component {
        int fixed = 0;
        bool resumed = false;
        void start() override { startRoutine(run()); }
        void fixedUpdate() override { ++fixed; }
        kv::Routine run() {
            co_await kv::wait(0.1);
            resumed = true;
        }
    };
    auto& o = rt.create("o");
    o.addCollider(circle(0.5f));
    auto& c = o.add<Counter>();
    // The routine starts at normal speed, so its wait is already pending when time slows down.
    frames(1);
    o.body().setVelocity({1, 0});
    rt.setTimeScale(0.00001);
    double t = rt.time().time;
    int fixed = c.fixed;
    float x = o.position().x;
    // Ten seconds at this scale are only 0.0001 of game time: too little for the 0.1 wait to end,
    // and no fixed step falls due, so the moving body stays exactly where it was.
    seconds(10);
    EXPECT_LT(rt.time().time - t, 0.001);
    EXPECT_FALSE(c.resumed);
    EXPECT_EQ(c.fixed, fixed);
    EXPECT_FLOAT_EQ(o.position().x, x);
    rt.setTimeScale(1);
    seconds(0.5);
    EXPECT_TRUE(c.resumed);
    // The velocity of 1 was kept through the slow spell, so half a second moves the body by about
    // 0.5.
    EXPECT_GT(o.position().x, x + 0.4f);
}

TEST_F(RuntimeTest, EachContactBeginReachesBothSidesOnce) {
    struct Hits : kv::Component {
        std::vector<std::string> others;
        void onTrigger(kv::Object& other) override { others.push_back(other.name); }
    };
    auto& a = rt.create("a");
    a.addCollider(circle(0.5f));
    auto& ha = a.add<Hits>();
    auto& b = rt.create("b");
    b.setPosition({5, 0, 0});
    b.addCollider(circle(0.5f));
    // At 0.5 from a both of b's circles overlap it, so a report per collider would give each side
    // two entries.
    b.addCollider(circle(0.4f, "inner"));
    auto& hb = b.add<Hits>();
    frames(2);
    b.setPosition({0.5f, 0, 0});
    seconds(0.5);
    EXPECT_EQ(ha.others, std::vector<std::string>{"b"});
    EXPECT_EQ(hb.others, std::vector<std::string>{"a"});
    b.setPosition({5, 0, 0});
    // The separation has to be seen by a physics step. Moving b back without one would look like
    // an unbroken contact.
    frames(3);
    b.setPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_EQ(ha.others.size(), 2u) << "separating and touching again is a new contact";
}

TEST_F(RuntimeTest, RayCastsSeeOnlyTheLayersAsked) {
    auto& near = rt.create("near");
    near.layer = 3;
    near.setPosition({2, 0, 0});
    near.addCollider(circle(0.5f, "shell"));
    auto& far = rt.create("far");
    far.layer = 5;
    far.setPosition({6, 0, 0});
    far.addCollider(circle(0.5f, "core"));
    frames(2);
    auto all = rt.physics().rayCast({0, 0}, {1, 0}, 20, ~0u);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->user, &near);
    EXPECT_EQ(all->collider, "shell");
    EXPECT_NEAR(all->point.x, 1.5f, 1e-3);
    // The nearer object is on layer 3, so the ray passes through it to the one behind.
    auto only5 = rt.physics().rayCast({0, 0}, {1, 0}, 20, 1u << 5);
    ASSERT_TRUE(only5);
    EXPECT_EQ(only5->user, &far);
    EXPECT_EQ(only5->collider, "core");
    EXPECT_FALSE(rt.physics().rayCast({0, 0}, {1, 0}, 20, 1u << 7));
}

TEST(Easing, CurveValuesAtStartMiddleAndEnd) {
    struct Case {
        kv::Ease curve;
        float mid;
    };
    // The middle values follow from the formulas at t = 0.5: InCubic is 0.5^3 = 0.125, OutQuart is
    // 1 - 0.5^4 = 0.9375, and OutCirc is the square root of 0.75. OutBack is above 1 because it
    // overshoots before settling.
    const Case cases[] = {
        {kv::Ease::Linear, 0.5f},      {kv::Ease::InCubic, 0.125f},    {kv::Ease::OutCubic, 0.875f},
        {kv::Ease::OutQuart, 0.9375f}, {kv::Ease::OutQuint, 0.96875f}, {kv::Ease::InExpo, 0.03125f},
        {kv::Ease::OutBack, 1.0876975f}, {kv::Ease::InOutBack, 0.5f}, {kv::Ease::OutQuad, 0.75f},
        {kv::Ease::OutCirc, 0.8660254f}, {kv::Ease::InCirc, 0.1339746f},
        {kv::Ease::InQuint, 0.03125f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        // InExpo needs its start pinned to 0: the usual 2^(10(t - 1)) gives about 0.001 there,
        // well outside this tolerance.
        EXPECT_NEAR(kv::ease(c.curve, 0), 0, 1e-6);
        EXPECT_NEAR(kv::ease(c.curve, 0.5f), c.mid, 1e-5);
        EXPECT_NEAR(kv::ease(c.curve, 1), 1, 1e-6);
    }
}

TEST_F(RuntimeTest, TweensMoveFadeAndCancelById) {
    auto& o = rt.create("o");
    auto& child = rt.create("child", &o);
    // The id is kept so that this tween can be stopped alone, while the fade on the same object
    // goes on.
    int move = rt.tweens().move(o, {4, 0, 0}, 1).setEase(kv::Ease::Linear).id();
    rt.tweens().alpha(o, 0, 1);
    seconds(0.5);
    EXPECT_NEAR(o.position().x, 2, 0.1);
    EXPECT_NEAR(child.position().x, 2, 0.1) << "children move with their parent";
    rt.tweens().cancel(move);
    seconds(1);
    // A full second after the cancel the object is still at the halfway point, where a running
    // tween would have reached 4.
    EXPECT_NEAR(o.position().x, 2, 0.1);
    EXPECT_FLOAT_EQ(o.alpha, 0) << "the other tween ran to its end";
}

TEST_F(RuntimeTest, SceneLoadKeepsOnlySurvivors) {
    struct Player : kv::Component {};
    rt.registerScene(1, "Next", [](kv::Runtime& r) { r.create("fresh").tag = "Fresh"; });
    auto& keep = rt.create("music");
    keep.tag = "Audio";
    // Set on the parent only; the child is expected to survive along with it.
    keep.dontDestroyOnLoad();
    auto& keepChild = rt.create("channel", &keep);
    auto& gone = rt.create("rock");
    gone.tag = "Enemy";
    auto goneRef = gone.ref();
    auto childRef = keepChild.ref();
    rt.loadScene(1);
    // loadScene() only asks for the change, and this frame carries it out.
    frames(1);
    EXPECT_EQ(rt.activeScene(), 1);
    EXPECT_EQ(rt.findWithTag("Audio"), &keep);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(goneRef);
    EXPECT_NE(rt.findWithTag("Fresh"), nullptr);
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr);
}

TEST_F(RuntimeTest, DelayedCallsOfALeftSceneDoNotFireInTheNextOne) {
    struct Ender : kv::Component {};
    rt.registerScene(1, "Map", [](kv::Runtime&) {});
    bool fired = false;
    auto& o = rt.create("level");
    // Delayed calls outlive a destroyed object, but a scene change must drop them. This one is due
    // after 1 second and the test waits 2, so it would have fired.
    o.add<Ender>().invoke("Escena06", 1, [&] { fired = true; });
    rt.loadScene(1);
    seconds(2);
    EXPECT_FALSE(fired);
}

TEST_F(RuntimeTest, BackgroundLoadHoldsAtNinetyPercentUntilActivated) {
    rt.registerScene(1, "Level", [](kv::Runtime& r) { r.create("x").tag = "Level"; });
    auto load = rt.loadSceneAsync(1);
    // Set before the first frame, so the load cannot switch scenes by itself. Until it is
    // released, the old scene stays active and the new scene's objects do not exist.
    load->allowSceneActivation = false;
    frames(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(rt.activeScene(), 0);
    EXPECT_EQ(rt.findWithTag("Level"), nullptr);
    load->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.f);
    EXPECT_EQ(rt.activeScene(), 1);
    EXPECT_NE(rt.findWithTag("Level"), nullptr);
}

TEST_F(RuntimeTest, TapGoesToTheTopmostColliderUnlessTheUiTakesIt) {
    struct Tappable : kv::Component {
        int taps = 0;
        void onTapped() override { ++taps; }
    };
    auto& back = rt.create("back");
    back.setPosition({0, 0, 1});
    back.addCollider(circle(1));
    auto& tb = back.add<Tappable>();
    auto& front = rt.create("front");
    // The smaller z is nearer the viewer, so this object covers the other, though it was created
    // later and both circles contain the tapped point.
    front.setPosition({0, 0, -1});
    front.addCollider(circle(1));
    auto& tf = front.add<Tappable>();
    frames(2);
    kv::PointerState p;
    p.down = p.held = true;
    p.screen = rt.camera().worldToScreen({0.2f, 0});
    rt.setPointer(p);
    frames(1);
    EXPECT_EQ(tf.taps, 1);
    EXPECT_EQ(tb.taps, 0);
    // Returning true claims the pointer, so the world gets no tap.
    rt.setUiPointerHandler([](const kv::PointerState&) { return true; });
    // The press is given again; without it an unchanged count would prove nothing about the
    // handler.
    rt.setPointer(p);
    frames(1);
    EXPECT_EQ(tf.taps, 1);
}

TEST_F(RuntimeTest, BodiesMovedByVelocityCarryTheirObject) {
    auto& o = rt.create("o");
    o.addCollider(circle(0.5f));
    frames(1);
    o.body().setVelocity({2, 0});
    seconds(1);
    EXPECT_NEAR(o.position().x, 2, 0.1);
    // Clears the old motion so that the second metre comes from the impulse alone.
    o.body().setVelocity({});
    o.body().addImpulse({1, 0});  // mass 1: one unit per second
    seconds(1);
    EXPECT_NEAR(o.position().x, 3, 0.1);
}

TEST_F(RuntimeTest, APushAlongItsOwnAxisUsesTheTurnGivenInTheSameFrame) {
    rt.registerTemplate("Piece", [](kv::Object& root) { root.addCollider(circle(0.2f)); });
    kv::Object* piece = rt.spawn("Piece", {}, kv::Quat::zRotation(90)).get();
    ASSERT_NE(piece, nullptr);
    // No frame has run since the spawn, so the body must already have the quarter turn. With an
    // angle still at 0 the piece would move up instead of to -x.
    piece->body().addRelativeImpulse({0, 1});  // its own up is the world's left
    seconds(1);
    EXPECT_NEAR(piece->position().x, -1, 0.1);
    EXPECT_NEAR(piece->position().y, 0, 0.05);
}

TEST_F(RuntimeTest, AGrowingColliderKeepsItsContactAndReachesFurther) {
    struct Hits : kv::Component {
        int count = 0;
        void onTrigger(kv::Object&) override { ++count; }
    };
    auto& hole = rt.create("hole");
    hole.addCollider(circle(0.5f));
    auto& hits = hole.add<Hits>();
    auto& close = rt.create("close");
    close.setPosition({0.8f, 0, 0});
    close.addCollider(circle(0.5f));
    auto& far = rt.create("far");
    far.setPosition({2.5f, 0, 0});
    far.addCollider(circle(0.5f));
    // The centres are 0.8 apart and the radii add up to 1, so close touches already, while far at
    // 2.5 is out of reach.
    seconds(0.2);
    EXPECT_EQ(hits.count, 1);
    // At scale 4 the radius grows from 0.5 to 2, which just reaches far's near edge at 2.5 - 0.5 =
    // 2. The contact with close must last through the growth, or it would be counted again.
    rt.tweens().scale(hole, {4, 4, 1}, 0.5);
    seconds(1);
    EXPECT_EQ(hits.count, 2) << "the near body is not met again; the far one is met once";
}
