/*
 * Checks the player's vibration switch on every pulse, so a change takes effect with the next one;
 * Prepare passes through whatever the switch says.
 */
#include "audio/Haptics.h"
#include "platform/device/Vibration.h"
#include "state/Player.h"

bool Haptics::enabled() { return Player::vibracion == 1; }

void Haptics::Prepare() { kv::Vibration::get().prepare(); }

void Haptics::Pop() {
    if (enabled()) kv::Vibration::get().pop();
}

void Haptics::Peek() {
    if (enabled()) kv::Vibration::get().peek();
}

void Haptics::Vibrate() {
    if (!enabled()) return;
    kv::Vibration::get().cancel();
    kv::Vibration::get().vibrate();
}
