#pragma once
// An entry field: its own text is the value the game reads; a placeholder
// shows while it is empty, and a secret field shows dots instead of its value.
#include "platform/core/Component.h"

namespace kv {
class Text;
}

class TextField : public kv::Component {
public:
    kv::Ref<kv::Text> value;
    kv::Ref<kv::Text> placeholder;
    kv::Ref<kv::Text> mask;  // secret fields only

    void update() override;
};
