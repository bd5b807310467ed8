#pragma once
// The HexaCannon video panel: a short showcase of the cannon, and a button
// that takes the player to the shop, opened on its Cannon tab by the world map.
#include "platform/core/Component.h"

class SoundEffectPlayer;

class VideoHexaScript : public kv::Component {
public:

    void start() override;
    void GoToShop();

private:
    kv::Ref<SoundEffectPlayer> fx_;
};
