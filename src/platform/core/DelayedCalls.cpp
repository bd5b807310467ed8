/*
 * Keeps named calls in one list and runs those whose time has come. Cancelling only marks an
 * entry, so the indexes that fire() walks stay put when a call cancels another one. The marked
 * entries are erased after the loop, and pending() ignores them until then.
 */
#include "platform/core/DelayedCalls.h"
#include <algorithm>
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace kv {

void DelayedCalls::add(Component* owner, std::shared_ptr<Object> keepAlive, const std::string& name, double at,
                       double rate, std::function<void()> call) {
    calls_.push_back({std::move(keepAlive), owner, name, at, rate, std::move(call)});
}

void DelayedCalls::cancel(const Component* owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.owner == owner && (!name || c.name == *name)) c.cancelled = true;
}

bool DelayedCalls::pending(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](auto& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void DelayedCalls::fire(double now) {
    std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || !reached(now, calls_[i].at)) continue;
        // Rescheduled before the call runs, so the call can still cancel itself. Counting from the
        // due time keeps lateness from adding up: due at 2.0 with rate 0.5 and fired at 2.1, it is
        // next due at 2.5.
        if (calls_[i].rate > 0) calls_[i].at += calls_[i].rate;
        else calls_[i].cancelled = true;
        // The call may add delayed calls, which can move the vector: call a copy.
        auto call = calls_[i].call;
        if (call) call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void DelayedCalls::dropCallsOfRemovedObjects() {
    std::erase_if(calls_, [](const Call& c) { return c.keepAlive->removed(); });
}

}  // namespace kv
