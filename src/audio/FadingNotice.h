#pragma once
// The fading notice: its panel stays fully visible for 3 s, then fades out in
// 1.5 s. The panel is not removed; to show it again, make it anew.
#include "platform/core/Component.h"
#include "platform/ui/UiGroup.h"

class FadingNotice : public kv::Component {
public:
    static constexpr double kHoldSeconds = 3.0;
    static constexpr double kFadeSeconds = 1.5;

    kv::Ref<kv::UiGroup> cValpha;  // the panel's group; the object's own when not set

    void start() override;

private:
    kv::Routine fadeOut();
};
