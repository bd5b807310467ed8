#pragma once
// The plain level-won (6) and level-failed (7) screens: they show what the
// level just played paid, PLGanado and HXGanado, until the real result screens land.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlainText;

class PlainResultScreen : public kv::Component {
public:
    std::string title;
    kv::Ref<PlainText> titleText;
    kv::Ref<PlainText> platinumText;
    kv::Ref<PlainText> hexaText;

    // What the screen shows, read when it starts.
    int platinum = 0;
    int hexa = 0;

    void start() override;
};
