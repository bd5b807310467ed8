#include "meta/InfoGroupScript.h"
#include "audio/SoundEffectPlayer.h"
#include "platform/render/Animator.h"

namespace {
constexpr const char* kIdle = "IsIdleInfo";
constexpr const char* kGotIt = "IsGotIt";
constexpr const char* kIdleCall = "IdleInfo";
constexpr const char* kHideCall = "HideInfo";
}  // namespace

void InfoGroupScript::start() { fx_ = SoundEffectPlayer::Take(runtime()); }

void InfoGroupScript::InfoButton() {
    // A pop-up opened again starts from its entrance: the last closing (or a
    // closing still under way) must not leave it faded out or hide it.
    cancelInvoke(kIdleCall);
    cancelInvoke(kHideCall);
    if (kv::Animator* a = animator.get()) {
        a->setBool(kIdle, false);
        a->setBool(kGotIt, false);
    }
    kv::setActive(canvasInfo, true);
    if (kv::Animator* a = animator.get()) a->play(kEnterState);
    SoundEffectPlayer::play(fx_, "buttonFX");
    invoke(kIdleCall, kIdleAfter, [this] {
        if (kv::Animator* a = animator.get()) a->setBool(kIdle, true);
    });
}

void InfoGroupScript::GotItInfo() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    if (kv::Animator* a = animator.get()) a->setBool(kGotIt, true);
    invoke(kHideCall, kHideAfter, [this] {
        kv::setActive(canvasInfo, false);
    });
}

