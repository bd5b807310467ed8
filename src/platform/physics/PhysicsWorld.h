#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/ContactBegin.h"
#include "platform/physics/RayHit.h"

class b2World;
class b2Body;
class b2Fixture;

namespace kv {

// Handle to a body. Ids of destroyed bodies stay invalid (a reused slot gets a new
// generation), so calls through a stale id are ignored instead of moving another body.
using BodyId = int;
constexpr BodyId kNoBody = -1;

// The runtime's physics: every collider is a trigger, every body is dynamic so that
// trigger pairs are reported whatever moves them. Bodies know their owner only as an
// opaque pointer. Not thread-safe; no call may be made from inside step().
//
// Box2D finds and updates the trigger contacts. Triggers never push each other, so a
// body's motion is plain integration of its velocity and forces, done here for the
// bodies that have any: thousands of bodies moved by transform cost the solver nothing.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr Vec2 kDefaultGravity{0.f, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. A layer outside 0..31 is taken as layer 0.
    BodyId createBody(void* user, Vec2 position, float angleRadians, int layer, float gravityScale = 0.f);
    // False (and nothing added) for a stale id or a degenerate shape: a non-positive
    // radius or extent, or a polygon whose hull has no area.
    bool addCollider(BodyId id, const ColliderDef& def);
    void destroyBody(BodyId id);
    // Swaps a body's colliders (say, for the same shapes at a new scale) without
    // a fresh begin for the bodies it already touches.
    bool replaceColliders(BodyId id, const std::vector<ColliderDef>& defs);
    void clear();
    bool isValid(BodyId id) const;
    void* user(BodyId id) const;
    int bodyCount() const { return liveBodies_; }

    void setLayer(BodyId id, int layer);
    int layer(BodyId id) const;
    // A disabled body neither touches nor is found by rays and point queries.
    void setEnabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;

    // Collision matrix, symmetric; every pair of layers collides until told otherwise.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    uint32_t collisionMask(int layer) const;
    void setLayerName(int layer, std::string name);
    const std::string& layerName(int layer) const;
    int layerIndex(std::string_view name) const;  // -1 when no layer has that name

    // Transform sync.
    void setTransform(BodyId id, Vec2 position, float angleRadians);
    Vec2 position(BodyId id) const;
    float angle(BodyId id) const;

    // Motion. Forces act for the next step only. There is no speed limit.
    void setGravity(Vec2 gravity);
    Vec2 gravity() const { return gravity_; }
    void setVelocity(BodyId id, Vec2 velocity);
    Vec2 velocity(BodyId id) const;
    void setAngularVelocity(BodyId id, float radiansPerSecond);
    float angularVelocity(BodyId id) const;
    void addForce(BodyId id, Vec2 worldForce);
    void addRelativeForce(BodyId id, Vec2 localForce);
    void addImpulse(BodyId id, Vec2 worldImpulse);
    void addRelativeImpulse(BodyId id, Vec2 localImpulse);
    // Every body weighs 1 until set, whatever the size of its colliders; a non-positive
    // mass is taken as 1.
    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;
    void setLinearDamping(BodyId id, float damping);
    void setAngularDamping(BodyId id, float damping);
    void setGravityScale(BodyId id, float scale);
    float gravityScale(BodyId id) const;

    // One step. Returns the body pairs that began touching during it; a pair is listed
    // once per step even when several of its collider pairs begin together (the first
    // one found names the colliders).
    std::vector<ContactBegin> step(float dt);
    // The same, filling `out` so a caller can keep its capacity from step to step.
    void step(float dt, std::vector<ContactBegin>& out);

    // Rays hit colliders whose layer is in layerMask; a collider containing the origin
    // is not hit. A zero direction or non-positive distance hits nothing.
    std::optional<RayHit> rayCast(Vec2 origin, Vec2 direction, float distance,
                                  uint32_t layerMask = ~0u) const;
    // Every collider crossed, nearest first.
    std::vector<RayHit> rayCastAll(Vec2 origin, Vec2 direction, float distance,
                                   uint32_t layerMask = ~0u) const;
    // Owners of the enabled bodies with a collider containing p, each once.
    std::vector<void*> queryPoint(Vec2 p, uint32_t layerMask = ~0u) const;
    // Owners of the enabled bodies with a collider within `reach` of p, each once with
    // the distance from p to its nearest collider's edge (0 inside).
    struct NearOwner {
        void* user;
        float distance;
    };
    std::vector<NearOwner> queryNear(Vec2 p, float reach, uint32_t layerMask = ~0u) const;

    // For a debug view: every collider of every enabled body.
    void forEachCollider(
        const std::function<void(void* user, const ColliderDef&, Vec2 bodyPos, float bodyAngle)>& fn) const;

    // Name of the collider a Box2D fixture belongs to.
    static const std::string& colliderName(const b2Fixture* fixture);

private:
    // One per collider, shared by the fixtures a large polygon is split into.
    struct ColliderTag {
        const std::string* name = nullptr;
        bool split = false;
    };
    struct Slot {
        b2Body* body = nullptr;
        void* user = nullptr;
        uint32_t generation = 1;
        int layer = 0;
        bool enabled = true;
        int movingIndex = -1;  // place in moving_, or -1
        Vec2 velocity{}, force{};
        float angularVelocity = 0, mass = 1, linearDamping = 0, angularDamping = 0, gravityScale = 0;
        std::vector<ColliderDef> colliders;
        std::vector<ColliderTag*> tags;
    };
    struct RawBegin {
        uint64_t pair;
        uint32_t order;
        void* a;
        void* b;
        const std::string* colliderA;
        const std::string* colliderB;
    };
    class Callbacks;
    friend class Callbacks;

    Slot* find(BodyId id);
    const Slot* find(BodyId id) const;
    b2Body* body(BodyId id) const;
    const std::string* intern(const std::string& name);
    ColliderTag* newTag(const std::string* name, bool split);
    void refilter(Slot& slot);
    void markMoving(Slot& slot);
    bool hasMotion(const Slot& slot) const;
    void integrate(float dt);
    void castRay(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool nearestOnly,
                 std::vector<RayHit>& hits) const;

    std::unique_ptr<Callbacks> callbacks_;  // declared first: outlives the world that calls it
    std::unique_ptr<b2World> world_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    int liveBodies_ = 0;
    std::array<uint32_t, kLayerCount> collide_;
    std::array<std::string, kLayerCount> layerNames_;
    std::unordered_set<std::string> names_;
    std::deque<ColliderTag> tagPool_;
    std::vector<ColliderTag*> freeTags_;
    std::vector<RawBegin> rawBegins_;
    std::unordered_set<uint64_t> heldPairs_;  // touching before a collider swap: no new begin
    std::vector<int> moving_;  // slots that may have velocity, force or gravity
    Vec2 gravity_ = kDefaultGravity;
};

}  // namespace kv
