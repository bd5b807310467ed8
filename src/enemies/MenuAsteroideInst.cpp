/*
 * Spawns the asteroid at this object's place, directly in start and later through a delayed call
 * that update schedules when it finds the static flag lowered.
 */
#include "enemies/MenuAsteroideInst.h"
#include "platform/core/Runtime.h"
#include "state/ProcessState.h"

bool MenuAsteroideInst::IsAsteroideAlive = false;

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&MenuAsteroideInst::ResetStatics);
}

void MenuAsteroideInst::start() {
    Instanciar();
    IsAsteroideAlive = true;
}

void MenuAsteroideInst::update() {
    if (IsAsteroideAlive) return;
    invoke("Instanciar", kRespawnSeconds, [self = ref<MenuAsteroideInst>()] {
        // Resolved when the delay ends, so a null reference spawns nothing.
        if (MenuAsteroideInst* spot = self.get()) spot->Instanciar();
    });
    IsAsteroideAlive = true;
}

void MenuAsteroideInst::Instanciar() { runtime().spawn(asteroide, object().position(), object().rotation()); }
