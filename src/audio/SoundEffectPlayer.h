#pragma once
// The sound-effect player: one object that survives scene changes and plays
// the game's effects by name at the stored effect volume. A copy brought by a
// later scene removes itself, so the first player stays.
//
//     kv::Ref<SoundEffectPlayer> fx_;                        // in a component
//     void start() override { fx_ = SoundEffectPlayer::Take(runtime()); }
//     ... if (fx_) fx_->PlaySoundFX("pum");
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "audio/SoundFX.h"
#include "platform/core/Component.h"

class SoundEffectPlayer : public kv::Component {
public:
    // What the effect player keeps for one game, in its GameState.
    struct Shared {
        kv::Ref<SoundEffectPlayer> instanceFX;
        float volFX = 1.f;  // the effect volume, read from the store every frame
    };
    static Shared& shared(kv::Runtime& rt);

    std::vector<SoundFX> soundsFX;

    SoundEffectPlayer() = default;
    // The list must be in place at creation, when the channels are made.
    explicit SoundEffectPlayer(std::vector<SoundFX> sounds) : soundsFX(std::move(sounds)) {}

    void awake() override;
    void update() override;

    // Plays the first effect named exactly `name`; an unknown name is logged.
    // With the x on screen of what made it, it sounds from that side.
    void PlaySoundFX(const std::string& name, std::optional<float> x = std::nullopt);
    // How a component plays an effect: through the player it took, silent
    // when it took none (the missing player was logged when it tried).
    static void play(const kv::Ref<SoundEffectPlayer>& player, const std::string& name,
                     std::optional<float> x = std::nullopt) {
        if (SoundEffectPlayer* fx = player.get()) fx->PlaySoundFX(name, x);
    }
    // Where an effect made at world x sounds: the screen's edges (4.5 units
    // either side of the middle) pan it 0.6 of the way to a side, the most a
    // phone held in the hand makes sense of.
    static float panAt(float x);

    // The live player, as a component takes it when it starts; logs
    // "No hay manager de sonidoFX" when there is none.
    static kv::Ref<SoundEffectPlayer> Take(kv::Runtime& rt);
    // The live player of the game, empty when there is none (nothing is logged).
    static kv::Ref<SoundEffectPlayer> live(kv::Runtime& rt) { return shared(rt).instanceFX; }

private:
    bool isLive() const { return shared(runtime()).instanceFX.get() == this; }
};
