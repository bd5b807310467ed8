#pragma once
// A scene object: name, one tag, a collision layer, an active flag, a parent,
// children, a transform and its components. Owned by the runtime; reach other
// objects through Ref handles.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "platform/core/Body.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

class Component;
class Runtime;

class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(Runtime& rt, std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Multiplies the transparency of this object and everything under it.
    float alpha = 1.f;
    // Drawing depth offset; the transform's z decides first (nearer camera = lower z = drawn later).
    int sortingOrder = 0;
    // How far past its colliders a tap still reaches this object (world units, at most
    // Runtime::kMaxTapReach). A tap on nothing goes to the object it reaches nearest.
    float tapReach = 0;

    Runtime& runtime() const { return *rt_; }

    // Transform. Local values are relative to the parent; world values combine the chain.
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
    void setLocalRotation(Quat q) { localRot_ = q; touch(); }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void translate(Vec3 d) { setPosition(position() + d); }
    void rotateZ(float degrees) { setLocalRotation(localRot_ * Quat::zRotation(degrees)); }
    Vec3 transformPoint(Vec3 local) const;      // local point -> world
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    // Changes whenever this object's or an ancestor's transform changes.
    std::uint64_t transformVersion() const;

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* p, bool keepWorldPosition = true);
    Object* findChild(const std::string& childName) const;  // direct or deeper, first by name

    // Activity. Inactive objects get no handlers; deactivation ends their routines.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren() const;
    template <class T>
    std::vector<T*> getAllInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Physics: colliders become sensor fixtures of a body the runtime keeps in sync.
    void addCollider(ColliderDef def);
    const std::vector<ColliderDef>& colliders() const { return colliders_; }
    bool hasBody() const { return bodyId_ >= 0; }
    Body body();

    template <class T = Object>
    Ref<T> ref(T* part = nullptr) {
        return Ref<T>(weak_from_this(), part ? part : static_cast<T*>(this));
    }

    // Survives scene loads (the sound and music players, the ads manager).
    void dontDestroyOnLoad();
    bool persistent() const { return persistent_; }

    // Removal takes effect at the end of the frame.
    void destroy(float delaySeconds = 0);
    bool removalRequested() const { return removalRequested_; }
    bool removed() const { return removed_; }

private:
    friend class Runtime;
    friend class Component;
    void touch() { ++version_; }
    void attachComponent(Component* c);
    void propagateActive(bool wasActive);

    Runtime* rt_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 1;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    bool active_ = true;
    bool persistent_ = false;
    bool removalRequested_ = false;
    bool removed_ = false;
    bool awoken_ = false;      // creation handlers ran
    bool building_ = false;    // inside a template or scene assembly: creation deferred
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<ColliderDef> colliders_;
    int bodyId_ = -1;
    int bodyLayer_ = -1;
    float bodyAngle_ = 0;  // radians, as last written to or read from the body
    std::uint64_t syncedVersion_ = 0;
    Vec3 bodyScale_{1, 1, 1};
};

inline bool objectIsGone(const Object& o) { return o.removed(); }

// Shows or hides the object a handle refers to; nothing once it is gone.
inline void setActive(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

}  // namespace kv

#include "platform/core/Component.h"

namespace kv {

template <class T, class... Args>
T& Object::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from kv::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    components_.push_back(std::move(c));
    attachComponent(&ref);
    return ref;
}

template <class T>
T* Object::get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto* ch : children_)
        if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getAllInChildren() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) {
        auto more = ch->getAllInChildren<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace kv
