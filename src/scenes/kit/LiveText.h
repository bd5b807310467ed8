#pragma once
// A text that shows a value of the game as it changes (a counter, a state):
// the source is asked every frame.
#include <functional>
#include <string>
#include "platform/core/Component.h"

class LiveText : public kv::Component {
public:
    std::function<std::string()> source;

    explicit LiveText(std::function<std::string()> s = {}) : source(std::move(s)) {}
    void start() override { update(); }
    void update() override;
};
