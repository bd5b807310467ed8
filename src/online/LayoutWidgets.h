#pragma once
// Small writes to a screen's layout through object references that may be
// empty (a screen without that part): texts, buttons, colours.
#include <string>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kv { class Object; }

class LayoutWidgets {
public:
    // The first text on the object or under it.
    static void set(kv::Object& o, const std::string& text);
    static void set(const kv::Ref<kv::Object>& o, const std::string& text);
    static std::string get(const kv::Ref<kv::Object>& o);
    // Whether the button on the object or under it can be pressed.
    static void enable(const kv::Ref<kv::Object>& o, bool on);
    // The image on the object itself.
    static void colour(kv::Object& o, kv::Color c);
};
