#pragma once
// A UI button: acts on release. Listeners run in the order they were added.
#include <functional>
#include <vector>
#include "platform/core/Component.h"

namespace kv {

class Button : public Component {
public:
    bool interactable = true;
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void clearListeners() { listeners_.clear(); }
    // Runs the listeners, as a release over the button does. False when the
    // button cannot be pressed now.
    bool press() {
        if (!interactable || !isActiveAndEnabled()) return false;
        auto copy = listeners_;  // a listener may change the list (or load a scene)
        for (auto& fn : copy) fn();
        return true;
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace kv
