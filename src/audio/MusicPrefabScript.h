#pragma once
// Starts a template's own sound as music: at the music volume and its own
// pitch (a random spread, if one is set, only lowers it).
#include "platform/core/Component.h"

class MusicPrefabScript : public kv::Component {
public:
    float randomPitchMusic = 0.f;   // width of a spread, below the channel's pitch only: none, in tune
    void start() override;
};
