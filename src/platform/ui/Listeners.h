#pragma once
// The functions a widget calls back, in the order they were added. A
// listener may change the list (or load a scene): they run from a copy.
#include <functional>
#include <vector>

namespace kv {

template <class... Args>
class Listeners {
public:
    void add(std::function<void(Args...)> fn) { fns_.push_back(std::move(fn)); }
    void clear() { fns_.clear(); }
    void notify(Args... args) const {
        auto copy = fns_;
        for (auto& fn : copy) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> fns_;
};

}  // namespace kv
