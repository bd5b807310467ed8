#pragma once
// The runtime's timed routines: each runs its first step when started and
// resumes once what it waits for has come (see Routine.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace kv {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { clear(); }

    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopOwnedBy(const Component* owner);
    std::size_t count() const;  // started and neither finished nor stopped

    // Resumes every routine whose wake-up has come. Right after a physics step
    // only the routines waiting for one are due.
    void resume(const Time& time, bool physicsOnly);
    // Frees the routines that ended, except one still on the stack.
    void sweep();
    void clear();

private:
    void resumeOne(RoutineState& st);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    RoutineState* running_ = nullptr;  // a routine that stopped itself stays on the stack until it suspends
};

}  // namespace kv
