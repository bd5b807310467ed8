#pragma once
// The connectivity watch: the offline notice while the device cannot reach the
// internet, and the alert sound once per outage.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;

class ConnectionManager : public kv::Component {
public:
    static constexpr double kFirstCheckSeconds = 1, kCheckSeconds = 1.5;

    kv::Ref<kv::Object> canvasInternet;  // the offline notice
    bool alertSounded = false;          // the alert has sounded for this outage

    void start() override;
    void update() override;

private:
    void check();
    kv::Ref<SoundEffectPlayer> fx_;
};
