#include "meta/InfoGroupScript.h"
#include "audio/FXManager0.h"
#include "platform/render/Animator.h"

namespace {
constexpr const char* kIdle = "IsIdleInfo";
constexpr const char* kGotIt = "IsGotIt";
constexpr const char* kIdleCall = "IdleInfo";
constexpr const char* kHideCall = "HideInfo";
}  // namespace

void InfoGroupScript::start() { fx_ = FXManager0::Take(); }

void InfoGroupScript::InfoButton() {
    // A pop-up opened again starts from its entrance: the last closing (or a
    // closing still under way) must not leave it faded out or hide it.
    cancelInvoke(kIdleCall);
    cancelInvoke(kHideCall);
    if (kv::Animator* a = animator.get()) {
        a->setBool(kIdle, false);
        a->setBool(kGotIt, false);
    }
    if (kv::Object* c = canvasInfo.get()) c->setActive(true);
    if (kv::Animator* a = animator.get()) a->play(kEnterState);
    playFX("buttonFX");
    invoke(kIdleCall, kIdleAfter, [this] {
        if (kv::Animator* a = animator.get()) a->setBool(kIdle, true);
    });
}

void InfoGroupScript::GotItInfo() {
    playFX("buttonFX");
    if (kv::Animator* a = animator.get()) a->setBool(kGotIt, true);
    invoke(kHideCall, kHideAfter, [this] {
        if (kv::Object* c = canvasInfo.get()) c->setActive(false);
    });
}

void InfoGroupScript::playFX(const char* name) {
    if (FXManager0* fx = fx_.get()) fx->PlaySoundFX(name);
}
