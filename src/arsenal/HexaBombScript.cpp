/*
 * Runs a flying bomb from launch to removal: physics steps spin it, frames remove it once it is
 * out of view, and a contact with the target tag spawns the black hole and ends it.
 */
#include "arsenal/HexaBombScript.h"
#include "arsenal/ArsenalAim.h"
#include "audio/Haptics.h"
#include "content/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void HexaBombScript::start() {
    Haptics::Prepare();
    flashOverlay = FlashImageScript::Find(runtime());
}

void HexaBombScript::fixedUpdate() { object().rotateZ(rotationSpeed * static_cast<float>(time().deltaTime)); }

void HexaBombScript::update() {
    if (ArsenalAim::outsideView(runtime(), object().position().xy())) object().destroy();
}

void HexaBombScript::onTrigger(kv::Object& other) {
    // One bomb opens one black hole, even across two zones in one step.
    if (other.tag != tag::HexaBombTarget || object().removalRequested()) return;
    kv::Log::info("Toco el col, y debe haber agujero negro");
    if (FlashImageScript* f = flashOverlay.get())
        f->StartFlash(FlashImageScript::kBlackHoleSeconds, FlashImageScript::kBlackHoleAlpha, _newColor);
    Haptics::Pop(runtime());
    if (!blackHoleTemplate.empty()) runtime().spawn(blackHoleTemplate, object().position(), object().rotation());
    // This removal request is what the guard at the top reads on a further contact in the same
    // step.
    object().destroy();
}
