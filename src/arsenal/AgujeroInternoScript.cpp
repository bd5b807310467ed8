#include "arsenal/AgujeroInternoScript.h"
#include "arsenal/AgujeroScript.h"
#include "enemies/HitConvention.h"
#include "audio/Haptics.h"
#include "platform/core/Object.h"

void AgujeroInternoScript::start() { Haptics::Prepare(); }

void AgujeroInternoScript::onTrigger(kv::Object& other) {
    // Something already on its way out (the planet or a missile got it first) is not a second kill.
    if (!AgujeroScript::swallows(other) || other.removalRequested()) return;
    Haptics::Pop(runtime());
    other.destroy();
    HitConvention::CountKill(runtime(), false);
}
