#pragma once
// Keeps the weapon buttons telling their state at a glance: the cannon's ring
// fills as it charges and the button turns green and breathes when it is
// ready, bright when armed; the bomb and shield counters turn red at zero; a
// locked red button counts down, in red after an EMP.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class HexaCannon;
class HexaBombLauncherScript;
class RedButtonScript;

class ArsenalControlsLook : public kv::Component {
public:
    kv::Ref<HexaCannon> cannon;
    kv::Ref<kv::Button> cannonButton;
    kv::Ref<kv::Image> cannonRing;
    kv::Ref<kv::Text> cannonStatus;

    kv::Ref<HexaBombLauncherScript> launcher;
    kv::Ref<kv::Button> bombButton;
    kv::Ref<kv::Text> bombCount;
    kv::Ref<kv::Text> bombStatus;

    kv::Ref<RedButtonScript> redButton;
    kv::Ref<kv::Button> shieldButton;
    kv::Ref<kv::Text> shieldCount;
    kv::Ref<kv::Text> shieldStatus;

    void update() override;

private:
    void showCannon();
    void showBomb();
    void showShield();
};
