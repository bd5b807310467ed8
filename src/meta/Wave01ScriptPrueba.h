#pragma once
// A test button that goes back to the intro, silently.
#include "platform/core/Component.h"

class Wave01ScriptPrueba : public kv::Component {
public:
    void BackButtonPrueba();
};
