#pragma once
// Draws a PlainText line with the UI text on the same object.
#include "platform/core/Component.h"

class PlainTextView : public kv::Component {
public:
    void update() override;
};
