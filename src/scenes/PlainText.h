#pragma once
// A named line of screen text, kept as a value (and logged when set) until
// the UI text widget can draw it.
#include <string>
#include "platform/core/Component.h"

class PlainText : public kv::Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);

private:
    std::string text_;
};
