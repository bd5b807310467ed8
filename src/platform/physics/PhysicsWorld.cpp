/*
 * Uses Box2D to detect overlaps and answer queries, while velocity, force, mass and damping live
 * in this class's own slots. A BodyId names a slot; the Box2D body stores the slot's index and
 * each fixture a tag with its collider's name, which is how callbacks and queries find their way
 * back. step first lets Box2D compare the current positions, with BeginContact filling rawBegins_,
 * then integrate moves the bodies listed in moving_, and last the begins are thinned to one per
 * body pair. Setters that can give a body motion call markMoving, without which integrate would
 * pass it over.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Ids pack a slot index and the slot's generation.
constexpr int kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// Eleven bits, so at most 2047: a packed id stays below 2^31 and is positive as a signed int.
// Generation 3 of slot 5 packs to 3 * 1048576 + 5 = 3145733.
constexpr uint32_t kMaxGeneration = (1u << (31 - kIndexBits)) - 1;
constexpr uint32_t kAllLayers = ~0u;

// Triggers give the solver nothing to iterate on.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;

// Box2D merges polygon points closer than half its linear slop; weld a little wider so
// the hull handed to it is never degenerate.
constexpr float kWeldDistance = 0.75f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

bool finite(float f) { return std::isfinite(f); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool validLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }
uint32_t layerBit(int layer) { return 1u << layer; }

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise hull without near-duplicate or collinear points.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    // Sorting by x, then y, is what the two sweeps below rely on: the first builds the lower chain
    // from left to right, the second the upper chain back again.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> welded;
    for (Vec2 p : pts) {
        bool near = std::any_of(welded.begin(), welded.end(), [&](Vec2 q) {
            return (p - q).lengthSquared() < kWeldDistance * kWeldDistance;
        });
        if (!near) welded.push_back(p);
    }
    if (welded.size() < 3) return {};
    std::vector<Vec2> hull(2 * welded.size());
    size_t k = 0;
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // lower keeps the second sweep from popping the finished lower chain. The sweep starts at the
    // last point but one, since the last already ends that chain.
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The upper chain ends on the starting point again, so the repeat is dropped. Points all in
    // one line leave two corners here, which is why addCollider checks the size once more.
    hull.resize(k - 1);
    return hull;
}

// Shoelace sum, positive for a counter-clockwise outline. The unit square from (0,0) adds 0 + 1 +
// 1 + 0 = 2, halved to 1.
float polygonArea(const std::vector<Vec2>& poly) {
    float twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

Vec2 rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Box2D 2.4 has no const access to user data.
int slotOf(const b2Body* body) { return static_cast<int>(const_cast<b2Body*>(body)->GetUserData().pointer); }

}  // namespace

// Box2D's way back into the world during a step: it asks here whether two fixtures may pair up and
// reports here when they start to touch. The world's slots and tags must be in order whenever
// Box2D steps.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        int la = world_.slots_[slotOf(fa->GetBody())].layer;
        int lb = world_.slots_[slotOf(fb->GetBody())].layer;
        // Reading one row is enough because setLayersCollide writes both directions.
        return (world_.collide_[la] & layerBit(lb)) != 0;
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        auto* ta = tag(fa);
        auto* tb = tag(fb);
        // Just the colliders cut into pieces pay for the walk over the contact list.
        if ((ta->split || tb->split) && colliderPairAlreadyTouching(contact, ta, tb)) return;
        uint32_t sa = static_cast<uint32_t>(slotOf(fa->GetBody()));
        uint32_t sb = static_cast<uint32_t>(slotOf(fb->GetBody()));
        // The smaller slot goes into the high half, so (2,7) and (7,2) give the same key. The
        // record itself keeps Box2D's order of the two, so each user pointer stays beside its own
        // collider name.
        uint64_t pair = sa < sb ? (uint64_t(sa) << 32 | sb) : (uint64_t(sb) << 32 | sa);
        auto& raw = world_.rawBegins_;
        raw.push_back({pair, static_cast<uint32_t>(raw.size()), world_.slots_[sa].user,
                       world_.slots_[sb].user, ta->name, tb->name});
    }

    static ColliderTag* tag(const b2Fixture* f) {
        return reinterpret_cast<ColliderTag*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

private:
    // A collider split into several fixtures must not begin again when a shape slides
    // from one of its pieces onto the next.
    static bool colliderPairAlreadyTouching(b2Contact* contact, ColliderTag* ta, ColliderTag* tb) {
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        for (b2ContactEdge* e = contact->GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
            // The new contact is already marked as touching when Box2D reports it, so it has to be
            // left out or it would find itself.
            if (e->other != bodyB || e->contact == contact || !e->contact->IsTouching()) continue;
            ColliderTag* x = tag(e->contact->GetFixtureA());
            ColliderTag* y = tag(e->contact->GetFixtureB());
            if ((x == ta && y == tb) || (x == tb && y == ta)) return true;
        }
        return false;
    }

    PhysicsWorld& world_;
};

// Box2D keeps plain pointers to callbacks_, which therefore must live as long as the world uses
// them. Gravity is zero here because integrate applies gravity_ itself.
PhysicsWorld::PhysicsWorld()
    : callbacks_(std::make_unique<Callbacks>(*this)), world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    collide_.fill(kAllLayers);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    // Box2D only detects contacts here; motion and forces are ours (see integrate()).
    world_->SetContinuousPhysics(false);
    world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Slot* PhysicsWorld::find(BodyId id) {
    return const_cast<Slot*>(static_cast<const PhysicsWorld*>(this)->find(id));
}

// The one gate for ids: a non-positive id, an index out of range, a freed slot or an older
// generation gives null. The pointer is good until slots_ grows, so do not hold it across
// createBody.
const PhysicsWorld::Slot* PhysicsWorld::find(BodyId id) const {
    if (id <= 0) return nullptr;
    uint32_t index = static_cast<uint32_t>(id) & kIndexMask;
    uint32_t generation = static_cast<uint32_t>(id) >> kIndexBits;
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.body && s.generation == generation ? &s : nullptr;
}

b2Body* PhysicsWorld::body(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->body : nullptr;
}

// Equal names share one string, and tags keep its address. names_ must therefore hold its elements
// in place as it grows, and a name must not be erased while a tag points to it.
const std::string* PhysicsWorld::intern(const std::string& name) { return &*names_.insert(name).first; }

// Fixtures store the tag's address as user data, so tagPool_ must not move its elements when it
// grows. Tags of removed colliders are used again first.
PhysicsWorld::ColliderTag* PhysicsWorld::newTag(const std::string* name, bool split) {
    ColliderTag* t;
    if (freeTags_.empty()) {
        t = &tagPool_.emplace_back();
    } else {
        t = freeTags_.back();
        freeTags_.pop_back();
    }
    *t = {name, split};
    return t;
}

BodyId PhysicsWorld::createBody(void* user, Vec2 position, float angleRadians, int layer, float gravityScale) {
    int index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Indexes above kIndexMask would run into the generation bits, so creation fails once
        // 1048576 slots are in use.
        if (slots_.size() > kIndexMask) return kNoBody;
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    b2BodyDef def;
    // Box2D makes no contact between two bodies unless one of them is dynamic, so every body is
    // dynamic although its solver moves none.
    def.type = b2_dynamicBody;
    def.position = finite(position) ? toB2(position) : b2Vec2(0, 0);
    def.angle = finite(angleRadians) ? angleRadians : 0.f;
    // Box2D never integrates, so its bodies never fall asleep and miss contacts.
    def.allowSleep = false;
    // The index and not the address, because slots_ may move its elements when it grows.
    def.userData.pointer = static_cast<uintptr_t>(index);
    s.body = world_->CreateBody(&def);
    s.user = user;
    s.layer = validLayer(layer) ? layer : 0;
    s.enabled = true;
    s.velocity = s.force = Vec2{};
    s.angularVelocity = s.linearDamping = s.angularDamping = 0.f;
    s.mass = 1.f;
    s.gravityScale = finite(gravityScale) ? gravityScale : 0.f;
    // Comes after the fields it reads: under a non-zero gravity_ a body with a gravity scale has
    // motion from the start.
    markMoving(s);
    ++liveBodies_;
    return static_cast<BodyId>(s.generation << kIndexBits | static_cast<uint32_t>(index));
}

// Returns false for a dead id or a definition it cannot use, and the body is then as it was: the
// checks of each kind come before its first attach, which is where the tag is taken.
bool PhysicsWorld::addCollider(BodyId id, const ColliderDef& def) {
    Slot* s = find(id);
    if (!s || !finite(def.offset) || !finite(def.angle)) return false;

    b2FixtureDef fd;
    // Sensors report overlaps and are not pushed apart.
    fd.isSensor = true;
    fd.density = 0.f;  // mass is the body's own, not derived from its shapes
    ColliderTag* tag = nullptr;
    // The tag is made at the first piece and shared by the rest, so a split collider still counts
    // as one collider with one name. CreateFixture clones the shape, which is why shapes on the
    // stack will do.
    auto attach = [&](const b2Shape& shape, bool split) {
        if (!tag) {
            tag = newTag(intern(def.name), split);
            s->tags.push_back(tag);
            fd.userData.pointer = reinterpret_cast<uintptr_t>(tag);
        }
        fd.shape = &shape;
        s->body->CreateFixture(&fd);
    };

    switch (def.kind) {
        case ShapeKind::Circle: {
            if (!(def.radius > 0) || !finite(def.radius)) return false;
            b2CircleShape circle;
            circle.m_p = toB2(def.offset);
            circle.m_radius = def.radius;
            attach(circle, false);
            break;
        }
        case ShapeKind::Box: {
            Vec2 h = def.halfExtents;
            if (!(h.x > 0 && h.y > 0) || !finite(h)) return false;
            b2PolygonShape box;
            box.SetAsBox(h.x, h.y, toB2(def.offset), def.angle);
            attach(box, false);
            break;
        }
        case ShapeKind::Polygon: {
            std::vector<Vec2> local;
            local.reserve(def.points.size());
            for (Vec2 p : def.points) {
                if (!finite(p)) return false;
                local.push_back(def.offset + rotate(p, def.angle));
            }
            std::vector<Vec2> hull = convexHull(std::move(local));
            if (hull.size() < 3 || polygonArea(hull) < kMinPolygonArea) return false;
            // Box2D polygons have at most b2_maxPolygonVertices corners: larger hulls
            // become a fan of pieces around the first corner.
            const size_t n = hull.size();
            b2Vec2 piece[b2_maxPolygonVertices];
            // Each piece is corner 0 plus a run of the outline, and the next starts on the corner
            // where the last ended, so no gap is left. With a limit of 8, a hull of 12 gives
            // 0,1..7 and then 0,7..11.
            for (size_t start = 1; start + 1 < n;) {
                size_t end = std::min(start + b2_maxPolygonVertices - 2, n - 1);
                int count = 0;
                piece[count++] = toB2(hull[0]);
                for (size_t i = start; i <= end; ++i) piece[count++] = toB2(hull[i]);
                b2PolygonShape poly;
                poly.Set(piece, count);
                attach(poly, n > b2_maxPolygonVertices);
                start = end;
            }
            break;
        }
        default:
            return false;
    }
    // The definition is kept whole for forEachCollider, which thus shows one polygon where Box2D
    // may hold several pieces.
    s->colliders.push_back(def);
    return true;
}

void PhysicsWorld::destroyBody(BodyId id) {
    Slot* s = find(id);
    if (!s) return;
    // Box2D ends the body's contacts here, so none of them can be reported later.
    world_->DestroyBody(s->body);
    // Removes the slot from moving_ by putting the last entry in its place. With moving_ {4, 7,
    // 9}, removing slot 4 gives {9, 7}, and slot 9 learns its new index 0. The -1 is written last
    // because the removed slot may itself be the last entry.
    if (s->movingIndex >= 0) {
        int last = moving_.back();
        moving_[s->movingIndex] = last;
        slots_[last].movingIndex = s->movingIndex;
        moving_.pop_back();
        s->movingIndex = -1;
    }
    // The fixtures that pointed to these tags went with the body above, so the tags can be given
    // out again.
    for (ColliderTag* t : s->tags) freeTags_.push_back(t);
    s->tags.clear();
    s->colliders.clear();
    s->body = nullptr;
    s->user = nullptr;
    // The new generation makes ids still held for this slot stale. It wraps to 1 and not 0, as
    // slot 0 with generation 0 would pack to 0, which find refuses.
    s->generation = s->generation >= kMaxGeneration ? 1 : s->generation + 1;
    freeSlots_.push_back(static_cast<int>(s - slots_.data()));
    --liveBodies_;
}

// Swaps the colliders without reporting overlaps that already existed. Pairs touching now go into
// heldPairs_, and the next step drops their begins, which Box2D raises anew for the new fixtures.
// The contacts must be read first, as destroying a fixture destroys its contacts.
bool PhysicsWorld::replaceColliders(BodyId id, const std::vector<ColliderDef>& defs) {
    Slot* s = find(id);
    if (!s) return false;
    auto self = static_cast<uint32_t>(s - slots_.data());
    for (b2ContactEdge* e = s->body->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) continue;
        auto other = static_cast<uint32_t>(slotOf(e->other));
        heldPairs_.insert(self < other ? (uint64_t(self) << 32 | other) : (uint64_t(other) << 32 | self));
    }
    for (b2Fixture* f = s->body->GetFixtureList(); f;) {
        // Read before the fixture is destroyed, since its link goes with it.
        b2Fixture* next = f->GetNext();
        s->body->DestroyFixture(f);
        f = next;
    }
    for (ColliderTag* t : s->tags) freeTags_.push_back(t);
    s->tags.clear();
    s->colliders.clear();
    bool all = true;
    // addCollider stands first in the condition so that it still runs after an earlier failure:
    // usable definitions are attached even when the result is false.
    for (const ColliderDef& def : defs) all = addCollider(id, def) && all;
    return all;
}

// Goes through destroyBody, so ids held from before turn stale. The slots stay for reuse, and the
// layer table, layer names and gravity are left as they are.
void PhysicsWorld::clear() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.body) destroyBody(static_cast<BodyId>(s.generation << kIndexBits | static_cast<uint32_t>(i)));
    }
}

bool PhysicsWorld::isValid(BodyId id) const { return find(id) != nullptr; }

void* PhysicsWorld::user(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->user : nullptr;
}

void PhysicsWorld::refilter(Slot& slot) {
    for (b2Fixture* f = slot.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    // Refilter alone leaves new pairs to the end of the next step, a step late; setting
    // the transform in place makes the world look for them at its start.
    slot.body->SetTransform(slot.body->GetPosition(), slot.body->GetAngle());
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    Slot* s = find(id);
    if (!s || !validLayer(layer) || s->layer == layer) return;
    s->layer = layer;
    refilter(*s);
}

int PhysicsWorld::layer(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->layer : 0;
}

// Disabling takes the fixtures out of Box2D's broad phase and ends their contacts, so queries and
// rays miss the body, and one enabled again while overlapping begins its contacts afresh.
void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Slot* s = find(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    s->body->SetEnabled(enabled);
}

bool PhysicsWorld::enabled(BodyId id) const {
    const Slot* s = find(id);
    return s && s->enabled;
}

// Keeps the table symmetric, which ShouldCollide depends on. A call that changes nothing returns
// early and spares the walk over the bodies.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b) || layersCollide(a, b) == collide) return;
    if (collide) {
        collide_[a] |= layerBit(b);
        collide_[b] |= layerBit(a);
    } else {
        collide_[a] &= ~layerBit(b);
        collide_[b] &= ~layerBit(a);
    }
    // Existing pairs are judged again at the next step, new ones found.
    for (Slot& s : slots_)
        if (s.body && (s.layer == a || s.layer == b)) refilter(s);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return validLayer(a) && validLayer(b) && (collide_[a] & layerBit(b)) != 0;
}

uint32_t PhysicsWorld::collisionMask(int layer) const { return validLayer(layer) ? collide_[layer] : 0u; }

void PhysicsWorld::setLayerName(int layer, std::string name) {
    if (validLayer(layer)) layerNames_[layer] = std::move(name);
}

const std::string& PhysicsWorld::layerName(int layer) const {
    static const std::string none;
    return validLayer(layer) ? layerNames_[layer] : none;
}

// An empty name is refused, or it would match the first layer without a name. When two layers
// share a name, the lower index is returned.
int PhysicsWorld::layerIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[i] == name) return i;
    return -1;
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angleRadians) {
    b2Body* b = body(id);
    if (!b || !finite(position) || !finite(angleRadians)) return;
    // The runtime syncs every object each frame; most have not moved.
    if (fromB2(b->GetPosition()) == position && b->GetAngle() == angleRadians) return;
    b->SetTransform(toB2(position), angleRadians);
}

Vec2 PhysicsWorld::position(BodyId id) const {
    b2Body* b = body(id);
    return b ? fromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::angle(BodyId id) const {
    b2Body* b = body(id);
    return b ? b->GetAngle() : 0.f;
}

// Damping does not count, as it can only slow a motion that exists. A gravity scale counts only
// while gravity_ is not zero, which is why setGravity has to look at every live body again.
bool PhysicsWorld::hasMotion(const Slot& s) const {
    return s.velocity != Vec2{} || s.force != Vec2{} || s.angularVelocity != 0.f ||
           (s.gravityScale != 0.f && gravity_ != Vec2{});
}

// Keeps the rule that movingIndex is the slot's place in moving_, or -1 when it is not listed, so
// a slot is listed at most once. Call it after the change, with a reference into slots_, because
// the index comes from the address.
void PhysicsWorld::markMoving(Slot& s) {
    if (s.movingIndex >= 0 || !hasMotion(s)) return;
    s.movingIndex = static_cast<int>(moving_.size());
    moving_.push_back(static_cast<int>(&s - slots_.data()));
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) return;
    gravity_ = gravity;
    for (Slot& s : slots_)
        if (s.body) markMoving(s);
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 v) {
    Slot* s = find(id);
    if (!s || !finite(v)) return;
    s->velocity = v;
    markMoving(*s);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->velocity : Vec2{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, float w) {
    Slot* s = find(id);
    if (!s || !finite(w)) return;
    s->angularVelocity = w;
    markMoving(*s);
}

float PhysicsWorld::angularVelocity(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->angularVelocity : 0.f;
}

// Forces add up until the next step, where integrate divides the sum by the mass of that moment
// and clears it.
void PhysicsWorld::addForce(BodyId id, Vec2 f) {
    Slot* s = find(id);
    if (!s || !finite(f)) return;
    s->force += f;
    markMoving(*s);
}

// The force is turned by the angle at the time of the call; a body that rotates before the step
// does not turn it further.
void PhysicsWorld::addRelativeForce(BodyId id, Vec2 f) {
    if (const Slot* s = find(id)) addForce(id, rotate(f, s->body->GetAngle()));
}

// Changes the velocity at once, by the mass of this moment: an impulse of (4,0) on mass 2 adds
// (2,0). It does not depend on the length of the step.
void PhysicsWorld::addImpulse(BodyId id, Vec2 j) {
    Slot* s = find(id);
    if (!s || !finite(j)) return;
    s->velocity += j / s->mass;
    markMoving(*s);
}

void PhysicsWorld::addRelativeImpulse(BodyId id, Vec2 j) {
    if (const Slot* s = find(id)) addImpulse(id, rotate(j, s->body->GetAngle()));
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    // Other code divides by the mass, so zero, negative and non-finite values become 1.
    if (Slot* s = find(id)) s->mass = mass > 0 && finite(mass) ? mass : 1.f;
}

float PhysicsWorld::mass(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->mass : 0.f;
}

void PhysicsWorld::setLinearDamping(BodyId id, float damping) {
    // Negative damping is raised to 0, which keeps the factor 1 / (1 + h * damping) in integrate
    // at 1 or below, so damping cannot speed a body up.
    if (Slot* s = find(id); s && finite(damping)) s->linearDamping = std::max(damping, 0.f);
}

void PhysicsWorld::setAngularDamping(BodyId id, float damping) {
    if (Slot* s = find(id); s && finite(damping)) s->angularDamping = std::max(damping, 0.f);
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
    Slot* s = find(id);
    if (!s || !finite(scale)) return;
    s->gravityScale = scale;
    markMoving(*s);
}

float PhysicsWorld::gravityScale(BodyId id) const {
    const Slot* s = find(id);
    return s ? s->gravityScale : 0.f;
}

// Semi-implicit Euler with Box2D's damping, as its solver does for a body nothing
// constrains. Bodies left without motion drop off the list.
void PhysicsWorld::integrate(float h) {
    // Kept entries are packed to the front of moving_ during the walk. kept does not pass the read
    // position, so no entry is overwritten before it is read.
    size_t kept = 0;
    for (int index : moving_) {
        Slot& s = slots_[index];
        if (s.enabled && h > 0) {
            // The new velocity is used for this step's move. From rest with h 0.02, gravity
            // (0,-10), scale 1 and no damping, the velocity becomes -0.2 and the body moves by
            // -0.004 at once.
            s.velocity += (gravity_ * s.gravityScale + s.force / s.mass) * h;
            s.velocity *= 1.f / (1.f + h * s.linearDamping);
            s.angularVelocity *= 1.f / (1.f + h * s.angularDamping);
            if (s.velocity != Vec2{} || s.angularVelocity != 0.f) {
                const b2Transform& xf = s.body->GetTransform();
                s.body->SetTransform(xf.p + toB2(s.velocity * h), s.body->GetAngle() + s.angularVelocity * h);
            }
        }
        s.force = Vec2{};  // a force lasts one step, used or not
        // A disabled body keeps its velocity and its place in the list, and moves on when it is
        // enabled again.
        if (hasMotion(s)) {
            s.movingIndex = static_cast<int>(kept);
            moving_[kept++] = index;
        } else {
            s.movingIndex = -1;
        }
    }
    moving_.resize(kept);
}

std::vector<ContactBegin> PhysicsWorld::step(float dt) {
    std::vector<ContactBegin> out;
    step(dt, out);
    return out;
}

// out is overwritten, so a caller can pass the same vector every step. Since contacts are judged
// before the move, an overlap caused by this step's motion is reported by the next one.
void PhysicsWorld::step(float dt, std::vector<ContactBegin>& out) {
    rawBegins_.clear();
    // A zero-length Box2D step finds new pairs and updates every contact, reporting
    // begins for the positions the bodies have now; then the bodies move.
    world_->Step(0.f, kVelocityIterations, kPositionIterations);
    // A zero, negative or non-finite dt moves nothing, but contacts have been reported and the
    // forces are still cleared.
    integrate(dt > 0 && finite(dt) ? dt : 0.f);

    auto& raw = rawBegins_;
    // Held pairs count for this one step, whether or not they began again.
    if (!heldPairs_.empty()) {
        std::erase_if(raw, [this](const RawBegin& b) { return heldPairs_.count(b.pair) != 0; });
        heldPairs_.clear();
    }
    if (raw.size() > 1) {
        // Keep the first begin of each body pair, in the order Box2D found them.
        std::sort(raw.begin(), raw.end(), [](const RawBegin& x, const RawBegin& y) {
            return x.pair != y.pair ? x.pair < y.pair : x.order < y.order;
        });
        // unique compares neighbours, hence the sort by pair; order then restores the sequence.
        // Begins (1,2), (0,3), (1,2) sort to (0,3), (1,2), (1,2), lose the last one, and come out
        // as (1,2), (0,3).
        raw.erase(std::unique(raw.begin(), raw.end(),
                              [](const RawBegin& x, const RawBegin& y) { return x.pair == y.pair; }),
                  raw.end());
        std::sort(raw.begin(), raw.end(), [](const RawBegin& x, const RawBegin& y) { return x.order < y.order; });
    }
    // Resizing rather than clearing lets the strings keep their buffers.
    out.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        out[i].a = raw[i].a;
        out[i].b = raw[i].b;
        out[i].colliderA.assign(*raw[i].colliderA);
        out[i].colliderB.assign(*raw[i].colliderB);
    }
}

// Shared by both ray casts; hits must come in empty. Bad input or a zero direction leaves it
// empty.
void PhysicsWorld::castRay(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool nearestOnly,
                           std::vector<RayHit>& hits) const {
    if (!finite(origin) || !finite(direction) || !finite(distance) || !(distance > 0)) return;
    float len = direction.length();
    if (!(len > 0)) return;
    // The direction need not have unit length: (3,4) with distance 10 is scaled by 10 / 5 and ends
    // at (6,8) from the origin. A hit's fraction times distance is then its real distance.
    Vec2 end = origin + direction * (distance / len);

    struct Collect final : b2RayCastCallback {
        const PhysicsWorld& world;
        uint32_t mask;
        bool nearestOnly;
        float distance;
        std::vector<RayHit>& hits;
        const b2Fixture* nearest = nullptr;
        // Above any fraction Box2D reports, so the first hit is taken.
        float nearestFraction = 2.f;
        Collect(const PhysicsWorld& w, uint32_t m, bool n, float d, std::vector<RayHit>& h)
            : world(w), mask(m), nearestOnly(n), distance(d), hits(h) {}

        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
            const Slot& s = world.slots_[slotOf(f->GetBody())];
            // -1 tells Box2D to ignore this fixture and leave the ray's length alone.
            if ((mask & layerBit(s.layer)) == 0) return -1.f;
            if (nearestOnly) {
                // Clipping the ray to this hit makes Box2D report only nearer ones.
                if (fraction < nearestFraction) {
                    nearestFraction = fraction;
                    nearest = f;
                    if (hits.empty()) hits.emplace_back();
                    // The name stays empty for now and is filled in once after the cast, which
                    // saves copying a string for each candidate that a nearer one replaces.
                    hits[0] = {s.user, fromB2(point), std::string(), fraction * distance};
                }
                return fraction;
            }
            // One hit per fixture, so a body with several colliders or a split one can appear more
            // than once. Returning 1 keeps the full ray.
            hits.push_back({s.user, fromB2(point), colliderName(f), fraction * distance});
            return 1.f;
        }
    } collect(*this, layerMask, nearestOnly, distance, hits);

    world_->RayCast(&collect, toB2(origin), toB2(end));
    if (nearestOnly) {
        if (collect.nearest) hits[0].collider = colliderName(collect.nearest);
    } else {
        // Box2D reports fixtures in no useful order, so the hits are sorted by distance.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RayHit& x, const RayHit& y) { return x.distance < y.distance; });
    }
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    std::vector<RayHit> hits;
    castRay(origin, direction, distance, layerMask, true, hits);
    if (hits.empty()) return std::nullopt;
    return std::move(hits[0]);
}

std::vector<RayHit> PhysicsWorld::rayCastAll(Vec2 origin, Vec2 direction, float distance,
                                             uint32_t layerMask) const {
    std::vector<RayHit> hits;
    castRay(origin, direction, distance, layerMask, false, hits);
    return hits;
}

// Gives the user pointer of each enabled body under the point once, in the order Box2D finds them;
// callers that need the topmost must choose for themselves.
std::vector<void*> PhysicsWorld::queryPoint(Vec2 p, uint32_t layerMask) const {
    std::vector<void*> found;
    if (!finite(p)) return found;

    struct Query final : b2QueryCallback {
        const PhysicsWorld& world;
        b2Vec2 point;
        uint32_t mask;
        std::vector<void*>& found;
        std::vector<int> bodies;
        Query(const PhysicsWorld& w, b2Vec2 pt, uint32_t m, std::vector<void*>& f)
            : world(w), point(pt), mask(m), found(f) {}

        bool ReportFixture(b2Fixture* f) override {
            int slot = slotOf(f->GetBody());
            const Slot& s = world.slots_[slot];
            // The broad phase compares enlarged boxes, so the shape itself still has to be tested.
            // Returning true means go on searching.
            if ((mask & layerBit(s.layer)) == 0 || !f->TestPoint(point)) return true;
            if (std::find(bodies.begin(), bodies.end(), slot) == bodies.end()) {
                bodies.push_back(slot);
                found.push_back(s.user);
            }
            return true;
        }
    } query(*this, toB2(p), layerMask, found);

    b2AABB box;
    box.lowerBound = toB2(p);
    box.upperBound = toB2(p);
    world_->QueryAABB(&query, box);
    return found;
}

// Like queryPoint, but with a distance for each body: 0 when the point is inside one of its
// colliders, otherwise the distance to its nearest edge.
std::vector<PhysicsWorld::NearOwner> PhysicsWorld::queryNear(Vec2 p, float reach, uint32_t layerMask) const {
    std::vector<NearOwner> found;
    if (!finite(p) || !(reach >= 0) || !std::isfinite(reach)) return found;

    struct Query final : b2QueryCallback {
        const PhysicsWorld& world;
        b2Vec2 point;
        float reach;
        uint32_t mask;
        std::vector<NearOwner>& found;
        std::vector<int> bodies;
        Query(const PhysicsWorld& w, b2Vec2 pt, float r, uint32_t m, std::vector<NearOwner>& f)
            : world(w), point(pt), reach(r), mask(m), found(f) {}

        bool ReportFixture(b2Fixture* f) override {
            int slot = slotOf(f->GetBody());
            const Slot& s = world.slots_[slot];
            if ((mask & layerBit(s.layer)) == 0) return true;
            float distance = 0;
            if (!f->TestPoint(point)) {
                // A circle of radius 0 stands in for the point. With useRadii the distance runs to
                // a circle's rim: a point 2 from the centre of a circle of radius 0.5 is 1.5 away.
                b2CircleShape dot;
                dot.m_radius = 0;
                b2DistanceInput in;
                in.proxyA.Set(f->GetShape(), 0);
                in.proxyB.Set(&dot, 0);
                in.transformA = f->GetBody()->GetTransform();
                in.transformB.Set(point, 0);
                in.useRadii = true;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                distance = out.distance;
            }
            // The search box is a square whose corners lie farther off than reach, so the true
            // distance decides.
            if (distance > reach) return true;
            auto at = std::find(bodies.begin(), bodies.end(), slot);
            if (at == bodies.end()) {
                bodies.push_back(slot);
                found.push_back({s.user, distance});
            } else {
                // bodies and found grow together, so a position in one is the position in the
                // other. The nearest of a body's fixtures counts.
                float& kept = found[static_cast<std::size_t>(at - bodies.begin())].distance;
                kept = std::min(kept, distance);
            }
            return true;
        }
    } query(*this, toB2(p), reach, layerMask, found);

    b2AABB box;
    box.lowerBound = toB2({p.x - reach, p.y - reach});
    box.upperBound = toB2({p.x + reach, p.y + reach});
    world_->QueryAABB(&query, box);
    return found;
}

// fn must not create bodies or change colliders, since it is called from inside loops over slots_
// and a slot's colliders. Position and angle are the body's; the definition's own offset and angle
// are left for fn to apply.
void PhysicsWorld::forEachCollider(
    const std::function<void(void* user, const ColliderDef&, Vec2 bodyPos, float bodyAngle)>& fn) const {
    for (const Slot& s : slots_) {
        if (!s.body || !s.enabled) continue;
        Vec2 pos = fromB2(s.body->GetPosition());
        float angle = s.body->GetAngle();
        for (const ColliderDef& def : s.colliders) fn(s.user, def, pos, angle);
    }
}

const std::string& PhysicsWorld::colliderName(const b2Fixture* fixture) {
    return *Callbacks::tag(fixture)->name;
}

}  // namespace kv
