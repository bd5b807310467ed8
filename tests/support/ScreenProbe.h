#pragma once
// What a person sees and does on a screen: whether an object shows, pressing
// a button as a release over it does, and how often an effect was heard.
#include <string>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace probe {

inline bool shown(const kv::Runtime& rt, const std::string& name) {
    kv::Object* o = rt.findByName(name);
    return o && o->activeInHierarchy();
}

// False when the button is not on screen or cannot be pressed.
inline bool press(kv::Runtime& rt, const std::string& name) {
    kv::Object* o = rt.findByName(name);
    auto* b = o && o->activeInHierarchy() ? o->get<kv::Button>() : nullptr;
    return b && b->press();
}

inline int played(const std::string& effect) {
    int n = 0;
    for (auto& e : kv::Trace::get().ofKind("sfx")) n += e.str("name") == effect;
    return n;
}

}  // namespace probe
