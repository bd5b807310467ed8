#pragma once
// The options screen: music and effect volumes and vibration, stored every
// frame exactly as the in-level settings panel does, so a volume is heard
// while its slider moves. Missing volumes are stored with their defaults when
// the screen is made. The panel unfolds sideways after a moment and folds
// away before the world map comes back.
#include "audio/WaveMusic.h"

class SoundEffectPlayer;

class OptionsScript : public WaveMusic {
public:
    static constexpr double kUnfoldDelay = 0.3;
    static constexpr double kFoldSeconds = 0.9;
    static constexpr double kLeaveAfter = 1.1;

    kv::Ref<kv::Object> nullGroupOptions;
    kv::Ref<kv::Object> saveButton;

    using WaveMusic::WaveMusic;

    void awake() override;
    void start() override;

    void SaveButton();
    void BackButton();

private:
    void foldTo(float widthScale, double seconds);
    void leave();

    kv::Ref<SoundEffectPlayer> fx_;
};
