#pragma once
// Starts a template's own sound as music: at the music volume, with a pitch
// that is only ever lowered.
#include "platform/core/Component.h"

class MusicPrefabScript : public kv::Component {
public:
    float randomPitchMusic = 0.1f;  // width of the spread, below the channel's pitch only
    void start() override;
};
