#pragma once
// The level-won (scene 6) and level-failed (scene 7) screens: what the level
// paid, a text for a boss or an ordinary level, the statistics saved, the
// level's points reported and the record uploaded, a rewarded ad that pays
// the platinum once more, and the way back to the world map.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
class BackendManager;
class MenuMusicPlayer;
namespace kv {
class Object;
}

class ResultScreenScript : public kv::Component {
public:
    static constexpr double kMapDelayAfterAd = 1.0;  // seconds
    // The notice that no ad is ready: it drifts to its place, then fades.
    static constexpr float kNoticeHeight = -333;     // local height it moves to
    static constexpr double kNoticeRiseSeconds = 2.0;
    static constexpr double kNoticeHoldSeconds = 1.0;
    static constexpr double kNoticeFadeSeconds = 1.0;

    kv::Ref<kv::Object> PLGanadoText;
    kv::Ref<kv::Object> HXGanadoText;
    kv::Ref<kv::Object> asteroidsText;
    kv::Ref<kv::Object> bossText;
    kv::Ref<kv::Object> asteroidsFailedText;
    kv::Ref<kv::Object> bossFailedText;
    kv::Ref<kv::Object> doubleRewardButton;
    kv::Ref<kv::Object> retryButton;  // shown on the failed screen only
    kv::Ref<kv::Object> adsNotReady;

    kv::Ref<MenuMusicPlayer> music;
    kv::Ref<BackendManager> backendManager;
    kv::Ref<SoundEffectPlayer> soundEffects;

    static bool isBossLevel(int build);

    void awake() override;
    void start() override;
    void update() override;

    void DuplicatePlatinum();
    void MenuButton();
    // The failed screen's retry: the same level again, from its start.
    void RetryButton();
    // Reports the level's points (with those still waiting) when signed in and
    // uploads the record; otherwise the points wait under "score".
    void ReportScoreAndUpload();

    bool won() const { return won_; }

private:
    void chooseTexts();
    kv::Routine notice();
    MenuMusicPlayer* musicPlayer() const;

    bool won_ = false;
    kv::RoutineId noticeRoutine_;
    int noticeMove_ = 0, noticeFade_ = 0;
    kv::Vec3 noticeHome_{};
    float noticeAlpha_ = 1;
};
