#pragma once
// The satellite: waits, fades in, fires a salvo of `misiles` missiles from its
// two tubes in turn, fades out while the next wait already runs, for as long
// as the level lasts. Salvo sizes other than 3, 5, 7, 9 and 11 fire nothing.
#include <string>
#include "platform/core/Component.h"

class SatelliteScript : public kv::Component {
public:
    std::string misil;  // the missile template
    float fireRate = 20.f;                 // seconds of wait before each salvo
    float animEntrada = 0.5f;              // fade-in, and the wait before the first missile
    float animSalida = 0.5f;               // fade-out
    float esperaEntreLanzamiento = 0.33f;  // after each missile
    kv::Ref<kv::Object> launcher1;
    kv::Ref<kv::Object> launcher2;

    void start() override;

private:
    kv::Routine firing();
    void launch(const kv::Ref<kv::Object>& tube);
};
