#include "arsenal/BlackHoleCoreScript.h"
#include "arsenal/BlackHoleScript.h"
#include "enemies/HitConvention.h"
#include "audio/Haptics.h"
#include "platform/core/Object.h"

void BlackHoleCoreScript::start() { Haptics::Prepare(); }

void BlackHoleCoreScript::onTrigger(kv::Object& other) {
    // Something already on its way out (the planet or a missile got it first) is not a second kill.
    if (!BlackHoleScript::swallows(other) || other.removalRequested()) return;
    Haptics::Pop(runtime());
    other.destroy();
    HitConvention::CountKill(runtime(), false);
}
