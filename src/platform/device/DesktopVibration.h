#pragma once
// No motor on a desktop: every request becomes a "haptic" trace event with its
// kind, so runs and tests can see what a phone would have felt.
#include "platform/device/Vibration.h"

namespace kv {

class DesktopVibration : public Vibration {
public:
    void prepare() override;
    void cancel() override;
    void vibrate() override;
    void pop() override;
    void peek() override;
};

}  // namespace kv
