#pragma once
// The level-won (scene 6) and level-failed (scene 7) screens: what the level
// paid, a text for a boss or an ordinary level, the statistics saved, the
// level's points reported and the record uploaded, a rewarded ad that pays
// the platinum once more, and the way back to the world map.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class FXManager0;
class PFManager;
class asScript;
namespace kv {
class Object;
}

class LevelCoFScript : public kv::Component {
public:
    static constexpr double kMapDelayAfterAd = 1.0;  // seconds
    // The notice that no ad is ready: it drifts to its place, then fades.
    static constexpr float kNoticeHeight = -333;     // local height it moves to
    static constexpr double kNoticeRiseSeconds = 2.0;
    static constexpr double kNoticeHoldSeconds = 1.0;
    static constexpr double kNoticeFadeSeconds = 1.0;

    kv::Ref<kv::Object> PLGanadoText;
    kv::Ref<kv::Object> HXGanadoText;
    kv::Ref<kv::Object> textoAsteroides;
    kv::Ref<kv::Object> textoBoss;
    kv::Ref<kv::Object> textoAsteroidesFailed;
    kv::Ref<kv::Object> textoBossFailed;
    kv::Ref<kv::Object> botonX2;
    kv::Ref<kv::Object> adsNotReady;

    kv::Ref<asScript> music;
    kv::Ref<PFManager> pfManager;
    kv::Ref<FXManager0> fxmanager0;

    static bool isBossLevel(int build);

    void awake() override;
    void start() override;
    void update() override;

    void DuplicatePlatinum();
    void MenuButton();
    // Reports the level's points (with those still waiting) when signed in and
    // uploads the record; otherwise the points wait under "score".
    void ReportarScoreGuardarData();

    bool won() const { return won_; }

private:
    void chooseTexts();
    kv::Routine notice();
    asScript* musicPlayer() const;

    bool won_ = false;
    kv::RoutineId noticeRoutine_;
    int noticeMove_ = 0, noticeFade_ = 0;
    kv::Vec3 noticeHome_{};
    float noticeAlpha_ = 1;
};
