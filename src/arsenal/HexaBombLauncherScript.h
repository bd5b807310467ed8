#pragma once
// The HexaBomb launcher: its button arms it (spending one bomb at once), the
// tube follows the pointer, and the next touch leaves a crosshair and a target
// zone at the touched point and fires a spinning bomb along the tube.
#include <string>
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class HexaBombLauncherScript : public kv::Component {
public:
    static constexpr float kZoneSeconds = 4.f;
    static constexpr float kLaunchSoundSeconds = 3.f;

    std::string hxBomb;  // templates
    std::string blastZone;
    std::string crosshair;
    std::string launcherSound;
    kv::Ref<kv::Object> launcher;
    kv::Ref<kv::Object> canvasSV;
    kv::Ref<kv::Button> launcherButton;
    kv::Ref<kv::Text> hexabombsAmount;
    bool isActivated = false;
    float launchForce = 4.f;

    void update() override;

    // The arming button.
    void Launch();
    // Creates the bomb at the tube and gives it its push.
    void LaunchHexaBomb();
    // Turns the tube towards the pointer.
    void CannonRotation();

private:
    void setButtonInteractable(bool on);
};
