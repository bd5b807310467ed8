/*
 * Passes pulses on to the device only while the stored switch is exactly 1; Prepare() does not
 * look at the switch.
 */
#include "audio/Haptics.h"
#include "platform/device/Vibration.h"
#include "state/GameState.h"
#include "state/Player.h"

bool Haptics::enabled(kv::Runtime& rt) { return gameState(rt).record.vibracion == 1; }

void Haptics::Prepare() { kv::Vibration::get().prepare(); }

void Haptics::Pop(kv::Runtime& rt) {
    if (enabled(rt)) kv::Vibration::get().pop();
}

void Haptics::Peek(kv::Runtime& rt) {
    if (enabled(rt)) kv::Vibration::get().peek();
}

void Haptics::Vibrate(kv::Runtime& rt) {
    if (!enabled(rt)) return;
    // cancel() must come first, or it would end the new vibration.
    kv::Vibration::get().cancel();
    kv::Vibration::get().vibrate();
}
