#pragma once
// Delayed and repeating named calls. A call keeps its object alive, so it still
// fires after the object was deactivated or removed; a scene load drops the
// calls of the objects it removed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class Component;
class Object;

class DelayedCalls {
public:
    // With rate > 0 the call comes again every `rate` seconds after the first; otherwise once.
    void add(Component* owner, std::shared_ptr<Object> keepAlive, const std::string& name, double at, double rate,
             std::function<void()> call);
    // Every call of the owner, or only those of one name.
    void cancel(const Component* owner, const std::string* name);
    bool pending(const Component* owner, const std::string& name) const;
    // Fires the calls due by `now`; calls added meanwhile wait for the next time.
    void fire(double now);
    void dropCallsOfRemovedObjects();
    void clear() { calls_.clear(); }

private:
    struct Call {
        std::shared_ptr<Object> keepAlive;
        Component* owner = nullptr;
        std::string name;
        double at = 0;
        double rate = -1;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

}  // namespace kv
