#pragma once
// The satellite: waits, fades in, fires a salvo of `misiles` missiles from its
// two tubes in turn, fades out while the next wait already runs, for as long
// as the level lasts. Salvo sizes other than 3, 5, 7, 9 and 11 fire nothing.
#include <string>
#include "platform/core/Component.h"

class SatelliteScript : public kv::Component {
public:
    std::string missileTemplate;  // the missile template
    float fireRate = 20.f;                 // seconds of wait before each salvo
    float fadeInSeconds = 0.5f;              // fade-in, and the wait before the first missile
    float fadeOutSeconds = 0.5f;               // fade-out
    float launchInterval = 0.33f;  // after each missile
    kv::Ref<kv::Object> launcher1;
    kv::Ref<kv::Object> launcher2;

    void start() override;

private:
    kv::Routine firing();
    void launch(const kv::Ref<kv::Object>& tube);
};
