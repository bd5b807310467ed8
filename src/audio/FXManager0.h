#pragma once
// The sound-effect player: one object that survives scene changes and plays
// the game's effects by name at the stored effect volume. A copy brought by a
// later scene removes itself, so the first player stays.
//
//     kv::Ref<FXManager0> fx_;                        // in a component
//     void start() override { fx_ = FXManager0::Take(); }
//     ... if (fx_) fx_->PlaySoundFX("pum");
#include <string>
#include <utility>
#include <vector>
#include "audio/SoundFX.h"
#include "platform/core/Component.h"

class FXManager0 : public kv::Component {
public:
    // Defined beside the reset in FXManager0.cpp: a program that uses them resets them.
    static kv::Ref<FXManager0> instanceFX;
    static float volFX;  // the effect volume, read from the store every frame

    std::vector<SoundFX> soundsFX;

    FXManager0() = default;
    // The list must be in place at creation, when the channels are made.
    explicit FXManager0(std::vector<SoundFX> sounds) : soundsFX(std::move(sounds)) {}

    void awake() override;
    void update() override;

    // Plays the first effect named exactly `name`; an unknown name is logged.
    void PlaySoundFX(const std::string& name);
    // How a component plays an effect: through the player it took, silent
    // when it took none (the missing player was logged when it tried).
    static void play(const kv::Ref<FXManager0>& player, const std::string& name) {
        if (FXManager0* fx = player.get()) fx->PlaySoundFX(name);
    }

    // The live player, as a component takes it when it starts; logs
    // "No hay manager de sonidoFX" when there is none.
    static kv::Ref<FXManager0> Take();

    // Process-start values, for tests.
    static void ResetStatics();

private:
    bool live() const { return instanceFX.get() == this; }
};
