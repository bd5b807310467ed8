#pragma once
// The intro (the game's first scene): the studio logo grows in and its
// caption fades in and out; on the first launch the terms and the privacy
// notice must be accepted; then the six-page story plays over a starry sky
// with its own music, and its skip button leads to the main menu. The intro
// carries no progress record: the record's first load would create the key
// that tells a first launch from a later one.
#include <array>
#include "platform/core/Component.h"

class SoundEffectPlayer;
class PlaybackChannel;

class IntroScript : public kv::Component {
public:
    static constexpr int kPages = 6;
    // Its presence means the first launch is over: the terms were accepted.
    static constexpr const char* kFirstLaunchKey = "primeraVez";

    // The logo routine, in seconds.
    static constexpr double kLogoGrow = 0.89;
    static constexpr double kCaptionFadeIn = 1.15;
    static constexpr double kCaptionHold = 2.295;
    static constexpr double kFadeOut = 1.16;
    static constexpr double kAfterFade = 1.5;

    kv::Ref<kv::Object> logo;
    kv::Ref<kv::Object> caption;
    kv::Ref<kv::Object> logoScreen;
    kv::Ref<kv::Object> storyScreen;
    kv::Ref<kv::Object> termsPanel;
    kv::Ref<kv::Object> privacyPanel;
    kv::Ref<kv::Object> storyGroup;
    kv::Ref<kv::Object> starBackground;
    kv::Ref<kv::Object> starParticles;
    kv::Ref<PlaybackChannel> storyMusic;
    std::array<kv::Ref<kv::Object>, kPages> pages;

    void start() override;

    void AcceptTerms();
    void AcceptPrivacy();
    void OkButton1() { nextPage(1); }
    void OkButton2() { nextPage(2); }
    void OkButton3() { nextPage(3); }
    void OkButton4() { nextPage(4); }
    void OkButton5() { nextPage(5); }
    void SkipButton();

    void StartStory();

private:
    kv::Routine logoRoutine();
    // Hides page n (1-based) and shows page n + 1.
    void nextPage(int n);

    kv::Ref<SoundEffectPlayer> fx_;
};
