#include "meta/FactoriesScript.h"
#include <cstdio>
#include "audio/SoundEffectPlayer.h"
#include "online/ReminderScheduler.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiPicture.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

namespace {
constexpr int kShieldsOnly = 1, kGrenadesOnly = 2, kBoth = 3;

kv::Color pictureColour(bool owned) {
    return kv::Color::bytes(255, 255, 255, owned ? FactoriesScript::kOwnedAlpha : FactoriesScript::kNotOwnedAlpha);
}
}  // namespace

// What differs between the two factories.
struct FactoriesScript::Parts {
    const char* key;
    int& stock;
    int batch;
    void (*save)(kv::Runtime&);
    kv::Ref<kv::Object>& picture;
    kv::Ref<kv::Object>& button;
    kv::Ref<kv::Object>& label;
    kv::Ref<kv::Object>& countdown;
    std::chrono::seconds& elapsed;
    const char* reminder;
};

FactoriesScript::Parts FactoriesScript::parts(Kind k) {
    if (k == Kind::Shields)
        return {ClaimTime::kShieldsKey, gameState(*this).record.escudos, kShieldsPerBatch, &ProgressSaver::Save_escudos, shieldsFactory,
                claimShields, NAshields, shieldsCountdown, s, kShieldsReminder};
    return {ClaimTime::kGrenadesKey, gameState(*this).record.hexabombs, kBombsPerBatch, &ProgressSaver::Save_hexabombs, grenadesFactory,
            claimgrenades, NAgrenades, grenadesCountdown, g, kGrenadesReminder};
}

bool FactoriesScript::owns(Kind k) const {
    kv::Runtime& rt = runtime();
    const int f = gameState(rt).record.factorys;
    return f == kBoth || f == (k == Kind::Shields ? kShieldsOnly : kGrenadesOnly);
}

std::string FactoriesScript::countdown(std::chrono::seconds left) {
    const long long total = left.count();
    // The hours of the day's part, as a time span's hours component.
    const long long h = total / 3600 % 24, m = total / 60 % 60, sec = total % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, sec);
    return buf;
}

bool FactoriesScript::ready(Kind k) const { return owns(k) && ClaimTime::now(runtime()) - last(k) > t; }

void FactoriesScript::start() { readClaimTimes(); }

void FactoriesScript::readClaimTimes() {
    t = kCycle;
    kv::PreferenceStore& prefs = runtime().prefs();
    for (Kind k : {Kind::Shields, Kind::Grenades}) {
        Parts p = parts(k);
        auto read = ClaimTime::parse(prefs.getString(p.key));
        if (read) {
            last(k) = *read;
            restartIfFarAhead(k);
        } else if (owns(k)) {
            // A missing or unreadable time starts the cycle now, rather than making the factory ready at once.
            if (prefs.hasKey(p.key)) kv::Log::info(std::string("Unreadable claim time under ") + p.key + ", cycle restarted");
            last(k) = ClaimTime::now(runtime());
            prefs.setString(p.key, ClaimTime::format(last(k)));
        } else {
            last(k) = ClaimTime::Point{};
        }
    }
}

// A claim time up to a cycle ahead counts down the extra time (the clock went
// back a little); further ahead it would lock the factory for as long.
void FactoriesScript::restartIfFarAhead(Kind k) {
    const ClaimTime::Point now = ClaimTime::now(runtime());
    if (!owns(k) || last(k) - now <= t) return;
    kv::Log::info(std::string("Claim time far ahead of the clock under ") + parts(k).key + ", cycle restarted");
    last(k) = now;
    runtime().prefs().setString(parts(k).key, ClaimTime::format(now));
}

void FactoriesScript::update() {
    LayoutWidgets::set(shieldsAmount, std::to_string(gameState(*this).record.escudos));
    LayoutWidgets::set(grenadesAmount, std::to_string(gameState(*this).record.hexabombs));
}

// The store is read again at every opening: a factory bought in the shop
// since the last one starts its cycle at the purchase, not at an older time.
void FactoriesScript::RefreshFactories() {
    readClaimTimes();
    NiceButton();
    ownershipRoutine_ = startRoutine(ownershipLoop());
    timerRoutine_ = startRoutine(timerLoop());
}

void FactoriesScript::NiceButton() {
    if (ownershipRoutine_) stopRoutine(ownershipRoutine_);
    if (timerRoutine_) stopRoutine(timerRoutine_);
    ownershipRoutine_ = timerRoutine_ = {};
}

kv::Routine FactoriesScript::ownershipLoop() {
    for (;;) {
        showOwnership();
        co_await kv::wait(kRefreshSeconds);
    }
}

kv::Routine FactoriesScript::timerLoop() {
    for (;;) {
        showTimer(Kind::Shields);
        showTimer(Kind::Grenades);
        co_await kv::wait(kRefreshSeconds);
    }
}

void FactoriesScript::showOwnership() {
    for (Kind k : {Kind::Shields, Kind::Grenades}) {
        Parts p = parts(k);
        const bool owned = owns(k);
        if (kv::Object* o = p.picture.get())
            if (auto* pic = o->get<kv::UiPicture>()) pic->color = pictureColour(owned);
        kv::setActive(p.label, !owned);
    }
    if (gameState(*this).record.factorys == 0) {
        LayoutWidgets::enable(claimShields, false);
        LayoutWidgets::enable(claimgrenades, false);
    }
}

void FactoriesScript::showTimer(Kind k) {
    Parts p = parts(k);
    if (!owns(k)) {
        LayoutWidgets::set(p.countdown, kNoBatch);  // no batch is coming: nothing counts down
        return;
    }
    restartIfFarAhead(k);
    const std::chrono::seconds elapsed = ClaimTime::now(runtime()) - last(k);
    if (elapsed > t) {
        LayoutWidgets::enable(p.button, true);
        LayoutWidgets::set(p.countdown, kReady);
    } else if (elapsed < t) {
        LayoutWidgets::enable(p.button, false);
        p.elapsed = elapsed;
        LayoutWidgets::set(p.countdown, countdown(t - elapsed));
    }
    // Exactly a cycle: the last second of the countdown stays one more tick.
}

bool FactoriesScript::applyClaim(Kind k, ClaimTime::Point now) {
    // The batch and the new cycle's start are stored together or not at all.
    const ClaimTime::Point before = last(k);
    const bool stored = ProgressSaver::SaveStep(runtime(), [&] {
        Parts p = parts(k);
        p.stock = saturatingAdd(p.stock, p.batch);
        p.save(runtime());
        runtime().prefs().setString(p.key, ClaimTime::format(now));
    });
    last(k) = stored ? now : before;
    return stored;
}

void FactoriesScript::claim(Kind k) {
    // The button is only enabled when a batch is ready; a press that comes too soon takes nothing.
    if (!ready(k)) {
        SoundEffectPlayer::play(SoundEffectPlayer::live(runtime()), "ner");
        return;
    }
    if (!applyClaim(k, ClaimTime::now(runtime()))) return;  // the store has told the player
    Parts p = parts(k);
    LayoutWidgets::enable(p.button, false);
    showTimer(k);
    ReminderScheduler::CustomReminder(runtime(), kReminderTitle, p.reminder, kReminderHours);
    BackendManager::UploadRecord(runtime());
}
