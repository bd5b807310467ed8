/*
 * Passes a component's requests on to the runtime reached through its object, with the component
 * as owner, so object_ must be set first, which Object::attachComponent does after construction.
 */
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace kv {

Runtime& Component::runtime() const { return object_->runtime(); }
const Time& Component::time() const { return object_->runtime().time(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Before awoken_ is set, or under an inactive object, only the flag changes and neither
    // handler runs here.
    if (!awoken_ || !object_->activeInHierarchy()) return;
    if (on) onEnable();
    else onDisable();
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) { return runtime().startRoutine(this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { runtime().stopRoutine(id); }
void Component::stopAllRoutines() { runtime().stopRoutines(this); }

void Component::invoke(const std::string& name, double delay, std::function<void()> call) {
    // The rate of -1 marks a call that comes once, since DelayedCalls repeats only rates above 0.
    runtime().invoke(this, name, delay, -1, std::move(call));
}
void Component::invokeRepeating(const std::string& name, double delay, double rate, std::function<void()> call) {
    runtime().invoke(this, name, delay, rate, std::move(call));
}
void Component::cancelInvoke(const std::string& name) { runtime().cancelInvoke(this, &name); }
// A null name stands for every name of this owner.
void Component::cancelInvoke() { runtime().cancelInvoke(this, nullptr); }
bool Component::isInvoking(const std::string& name) const { return runtime().isInvoking(this, name); }

}  // namespace kv
