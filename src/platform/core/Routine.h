#pragma once
// Timed routines as C++20 coroutines. A routine reads like the steps it
// implements:
//     Routine Countdown() { co_await wait(5); spawnWave(); co_await until([&]{ return done; }); }
// The runtime resumes routines in step 7 of the frame (after the every-frame
// handlers); a wait for the next physics step resumes right after that step.
#include "platform/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class Component;

// What a suspended routine is waiting for.
struct RoutineWake {
    enum class Kind { None, Time, Realtime, Frame, Until, PhysicsStep } kind = Kind::None;
    double at = 0;                 // scaled or unscaled clock value to reach
    std::uint64_t frame = 0;       // resume in a frame after this one
    std::uint64_t physicsStep = 0; // resume after a step later than this one
    std::function<bool()> condition{};
};

// The scheduler's record of one running routine (the outermost coroutine and
// whatever nested routine is currently suspended).
struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    RoutineWake wake;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool finished = false;
    bool stopped = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Awaiting a routine runs it as a sub-step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        if (auto* s = parent.promise().state) s->current = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle release() { auto h = handle_; handle_ = {}; return h; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each records what the routine waits for in its scheduler state.
namespace detail {
struct WakeAwaiter {
    RoutineWake wake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        if (auto* s = h.promise().state) {
            s->current = h;
            s->wake = std::move(wake);
        }
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled time (the pause's tiny time scale nearly freezes it).
detail::WakeAwaiter wait(double seconds);
// Seconds of unscaled time, for screens that run while the game is paused.
detail::WakeAwaiter waitRealtime(double seconds);
detail::WakeAwaiter nextFrame();
detail::WakeAwaiter until(std::function<bool()> condition);
detail::WakeAwaiter nextPhysicsStep();

// Identifies a started routine so it can be stopped.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace kv
