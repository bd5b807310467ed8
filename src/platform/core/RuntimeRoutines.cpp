// The timed work components ask for: routines and delayed calls, kept by the
// scheduler and the call list and run in step 7 of the frame.
#include <algorithm>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kv {

RoutineId Runtime::startRoutine(Component* owner, Routine routine) {
    if (!routine) return {};
    if (owner && !owner->object().activeInHierarchy()) {
        Log::error("routine not started: " + owner->object().name + " is inactive");
        return {};
    }
    return routines_.start(owner, std::move(routine));
}

void Runtime::stopRoutine(RoutineId id) { routines_.stop(id); }
void Runtime::stopRoutines(Component* owner) { routines_.stopOwnedBy(owner); }
std::size_t Runtime::routineCount() const { return routines_.count(); }

void Runtime::invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> call) {
    delayedCalls_.add(owner, owner->object().shared_from_this(), name, time_.time + std::max(0.0, delay), rate,
                      std::move(call));
}

void Runtime::cancelInvoke(Component* owner, const std::string* name) { delayedCalls_.cancel(owner, name); }

bool Runtime::isInvoking(const Component* owner, const std::string& name) const {
    return delayedCalls_.pending(owner, name);
}

}  // namespace kv
