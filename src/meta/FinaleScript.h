#pragma once
// The end of the game, on the level-won screen: when the last boss has just
// been beaten for the first time, the screen opens with the story's closing
// page and keeps its usual panel back until the page's button is pressed.
// Shown once: the page clears the flag that asked for it. Any other win (a
// replay of the last level included) shows the usual screen at once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
namespace kv {
class Object;
}

class FinaleScript : public kv::Component {
public:
    kv::Ref<kv::Object> page;   // the closing page
    kv::Ref<kv::Object> panel;  // the screen's usual panel
    kv::Ref<SoundEffectPlayer> soundEffects;

    void awake() override;
    // The page's button: the usual screen comes back.
    void FinaleButton();

    bool showing() const { return showing_; }

private:
    bool showing_ = false;
};
