#pragma once
// The information pop-up: opens with its entrance animation and settles into
// its idle one; "got it" plays its exit and hides it.
#include "platform/core/Component.h"

class SoundEffectPlayer;
namespace kv {
class Animator;
}

class InfoGroupScript : public kv::Component {
public:
    static constexpr double kIdleAfter = 1.45;
    static constexpr double kHideAfter = 1.5;
    // The pop-up's animator starts each opening from this state.
    static constexpr const char* kEnterState = "Enter";

    kv::Ref<kv::Object> canvasInfo;
    kv::Ref<kv::Animator> animator;  // "IsIdleInfo", "IsGotIt"

    void start() override;

    void InfoButton();
    void GotItInfo();

private:
    kv::Ref<SoundEffectPlayer> fx_;
};
