/*
 * Makes sure the panel has a group, then leaves the fade to a routine.
 */
#include "audio/FadingNotice.h"
#include "platform/core/Easing.h"
#include "platform/core/Runtime.h"

void FadingNotice::start() {
    if (!cValpha) {
        kv::UiGroup* group = object().get<kv::UiGroup>();
        if (!group) group = &object().add<kv::UiGroup>();
        cValpha = group->ref<kv::UiGroup>();
    }
    startRoutine(fadeOut());
}

kv::Routine FadingNotice::fadeOut() {
    co_await kv::wait(kHoldSeconds);
    // The group may have been removed during the wait, so the reference is read only now.
    if (kv::UiGroup* group = cValpha.get())
        runtime().tweens().alpha(group->object(), 0.f, kFadeSeconds).setEase(kv::Ease::OutCubic);
}
