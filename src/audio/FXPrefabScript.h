#pragma once
// Starts a template's own sound as an effect: at the effect volume, with a
// pitch spread up or down.
#include "platform/core/Component.h"

class FXPrefabScript : public kv::Component {
public:
    float randomPitchFX = 0.1f;  // width of the spread, centred on the channel's pitch
    void start() override;
};
