/*
 * Keeps one record per started routine and runs each in slices between its waits. start() takes
 * over the coroutine and runs it to its first wait; while it runs, the awaiters write the next
 * wake-up into the record. resume() compares that wake-up with the clock and continues the
 * routines that are due. Stopping only sets a flag, and sweep() destroys the coroutine later.
 */
#include "platform/core/RoutineScheduler.h"
#include <algorithm>

namespace kv {

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    auto st = std::make_unique<RoutineState>();
    st->owner = owner;
    st->id = nextId_++;
    auto h = routine.release();
    // Must precede the first step: the awaiters record their wait through this pointer.
    h.promise().state = st.get();
    st->root = st->current = h;
    RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    resumeOne(*raw);
    return RoutineId{raw->id};
}

void RoutineScheduler::resumeOne(RoutineState& st) {
    // A routine may start another during its step, so the outer one is restored afterwards.
    RoutineState* previous = running_;
    running_ = &st;
    // Cleared before resuming, because the step stores its next wait here.
    st.wake.kind = RoutineWake::Kind::None;
    st.current.resume();
    running_ = previous;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id.value) r->stopped = true;
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

std::size_t RoutineScheduler::count() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished && !r->stopped; });
}

void RoutineScheduler::sweep() {
    std::erase_if(routines_, [this](std::unique_ptr<RoutineState>& r) {
        if (!(r->finished || r->stopped) || running_ == r.get()) return false;
        // Nested routines held in the root's frame are destroyed with it.
        r->root.destroy();
        return true;
    });
}

void RoutineScheduler::clear() {
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
}

void RoutineScheduler::resume(const Time& time, bool physicsOnly) {
    // Routines started by a resumed one take their first step at once and wait for the next pass.
    std::size_t n = routines_.size();
    // By index, since a resumed routine may start another and grow the vector.
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& st = *routines_[i];
        if (st.finished || st.stopped) continue;
        bool ready = false;
        switch (st.wake.kind) {
        case RoutineWake::Kind::None: break;
        case RoutineWake::Kind::PhysicsStep: ready = time.physicsSteps > st.wake.physicsStep; break;
        case RoutineWake::Kind::Time: ready = !physicsOnly && reached(time.time, st.wake.at); break;
        case RoutineWake::Kind::Realtime: ready = !physicsOnly && reached(time.unscaledTime, st.wake.at); break;
        case RoutineWake::Kind::Frame: ready = !physicsOnly && time.frameCount > st.wake.frame; break;
        case RoutineWake::Kind::Until: ready = !physicsOnly && st.wake.condition && st.wake.condition(); break;
        }
        if (ready) resumeOne(st);
    }
    sweep();
}

}  // namespace kv
