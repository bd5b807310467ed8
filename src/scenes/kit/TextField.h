#pragma once
// An entry field: its own text is the value the game reads; a placeholder
// shows while it is empty, and a secret field shows stars instead of its value.
// A tap on the field gives it the keyboard; typing edits the value, Enter or
// a tap on another field lets go.
#include "platform/core/Component.h"

namespace kv {
class Text;
class Image;
}

class TextField : public kv::Component {
public:
    static constexpr std::size_t kMaxLength = 64;  // characters

    kv::Ref<kv::Text> value;
    kv::Ref<kv::Text> placeholder;
    kv::Ref<kv::Text> mask;      // secret fields only
    kv::Ref<kv::Image> frame;    // its rim lights up while the field has the keyboard

    void focus();
    // Lets go of the keyboard, if this field has it.
    void release();
    bool focused() const;
    void update() override;
    void onDisable() override;

    // Removes the last UTF-8 character of a text.
    static void eraseLastCharacter(std::string& text);

private:
    void applyTyping();
};
