// The awaitables of a routine, stamped from the current runtime's clock, and
// what becomes of a routine that throws.
#include "platform/core/Routine.h"
#include <exception>
#include <string>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kv {

// Runs inside the coroutine's own catch, so the bare throw rethrows the active exception to tell
// its type. Nothing reaches the scheduler's resume call.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown error");
    }
    // Nested routines share the outer one's state, so an error in a sub-step marks the whole
    // routine finished.
    if (state) state->finished = true;
}

namespace {
using Kind = RoutineWake::Kind;
const Time& clock() { return Runtime::current().time(); }
}  // namespace

// The deadline is absolute: wait(5) called at time 12 stores 17.
detail::WakeAwaiter wait(double seconds) { return {{.kind = Kind::Time, .at = clock().time + seconds}}; }
detail::WakeAwaiter waitRealtime(double seconds) {
    return {{.kind = Kind::Realtime, .at = clock().unscaledTime + seconds}};
}
// Called in frame 40, this comes due in frame 41.
detail::WakeAwaiter nextFrame() { return {{.kind = Kind::Frame, .frame = clock().frameCount}}; }
detail::WakeAwaiter until(std::function<bool()> condition) {
    return {{.kind = Kind::Until, .condition = std::move(condition)}};
}
detail::WakeAwaiter nextPhysicsStep() { return {{.kind = Kind::PhysicsStep, .physicsStep = clock().physicsSteps}}; }

}  // namespace kv
