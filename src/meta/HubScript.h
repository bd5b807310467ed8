#pragma once
// The hub: the story panel with the start-playing button, which grows in
// and only then can be pressed, and the skins panel, where six toggles pick
// the equipped skin among the owned ones. Leaving the skins panel always
// leaves exactly one skin equipped (the default one when none is on) and
// saves the six slots.
#include <array>
#include "platform/core/Component.h"
#include "state/Player.h"

class SoundEffectPlayer;
namespace kv {
class Toggle;
}

class HubScript : public kv::Component {
public:
    static constexpr int kSkins = Player::kEquippableSkins;
    // The start-playing button's entrance, in seconds.
    static constexpr double kGrow = 0.8, kSettle = 0.4, kHold = 0.8;
    static constexpr float kOvershoot = 1.2f;

    std::array<kv::Ref<kv::Toggle>, kSkins> toggles;
    kv::Ref<kv::Object> canvasH;      // the story panel
    kv::Ref<kv::Object> canvasSkins;  // the skins panel
    kv::Ref<kv::Object> letsGoButton;

    void awake() override;
    void start() override;

    void OpenSkins();
    void CloseSkins();
    // Bound to the value changes of the six toggles.
    void Toggle0Changed(bool on) { toggleChanged(0, on); }
    void Toggle1Changed(bool on) { toggleChanged(1, on); }
    void Toggle2Changed(bool on) { toggleChanged(2, on); }
    void Toggle3Changed(bool on) { toggleChanged(3, on); }
    void Toggle4Changed(bool on) { toggleChanged(4, on); }
    void Toggle5Changed(bool on) { toggleChanged(5, on); }
    void LetsGoButton();
    void BackButton();
    void AchievementsButton();

private:
    // Shows the stored slots: equipped is on, owned is off, not owned is
    // locked and off; the default skin is never locked.
    void setToggles();
    void toggleChanged(int n, bool on);
    void enableLetsGo(bool on);
    kv::Routine letsGoEntrance();

    kv::Ref<SoundEffectPlayer> fx_;
};
