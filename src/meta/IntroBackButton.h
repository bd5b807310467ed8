#pragma once
// A test button that goes back to the intro, silently.
#include "platform/core/Component.h"

class IntroBackButton : public kv::Component {
public:
    void BackToIntro();
};
