#pragma once
// Base of every behaviour. Override only the handlers you need; the runtime
// calls them in the frame order of the runtime guide (src/platform/README.md).
#include <functional>
#include <string>
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace kv {

class Object;
class Runtime;
struct Time;

class Component {
public:
    virtual ~Component() = default;

    virtual void awake() {}        // creation: the object and its tree exist
    virtual void start() {}        // scene start, before the first update
    virtual void update() {}       // every frame
    virtual void fixedUpdate() {}  // every 0.02 s physics step
    virtual void onTrigger(Object& other) {}  // a contact with another collider began
    virtual void onTapped() {}     // the pointer went down on this object's collider
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}    // the object is being removed

    Object& object() const { return *object_; }
    Runtime& runtime() const;
    const Time& time() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T = Component>
    Ref<T> ref();

    // Routines: the first step runs at once; they end when the object is
    // removed or deactivated, or when stopped.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed and repeating named calls. They still fire while the object is
    // inactive or after it was removed, but not after a scene load unless the
    // object survives loads.
    void invoke(const std::string& name, double delay, std::function<void()> call);
    void invokeRepeating(const std::string& name, double delay, double rate, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

private:
    friend class Object;
    friend class Runtime;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace kv

#include "platform/core/Object.h"

namespace kv {
template <class T>
Ref<T> Component::ref() {
    return Ref<T>(object_->weak_from_this(), static_cast<T*>(this));
}
}  // namespace kv
