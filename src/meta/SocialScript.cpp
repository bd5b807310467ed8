/*
 * Runs the hub's social profile and the rewarded share through one SocialClient kept in the game
 * state. At awake the client is brought up and, if the player is signed in, asked for name and
 * picture; start restores the time of the last paid share and begins a loop that redraws the
 * profile. Both ways of signing in end in profileQueries. A second loop runs while the social
 * panel is open and keeps rewardReady current, which shared() consults before pay(). The client's
 * answers can come after the component is gone, so callbacks test their reference before touching
 * it.
 */
#include "meta/SocialScript.h"
#include "audio/SoundEffectPlayer.h"
#include "online/GameLinks.h"
#include "online/LayoutWidgets.h"
#include "online/ReminderScheduler.h"
#include "online/BackendManager.h"
#include "online/SocialLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/PictureDecoder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiBitmap.h"
#include "state/Player.h"
#include "state/GameState.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

namespace {
// Lives as a part of the game state, so the client belongs to the runtime's state and not to one
// SocialScript. The pointer is empty until useClient fills it.
struct SocialConnection {
    std::shared_ptr<SocialClient> client;
};
}  // namespace

// The raw pointer is borrowed from the shared one and may be null. Look it up again for each use
// instead of keeping it, since useClient can replace the client behind it.
SocialClient* SocialScript::client(kv::Runtime& rt) { return gameState(rt).part<SocialConnection>().client.get(); }
void SocialScript::useClient(kv::Runtime& rt, std::shared_ptr<SocialClient> c) {
    gameState(rt).part<SocialConnection>().client = std::move(c);
}

std::string SocialScript::countdown(std::chrono::seconds left) {
    const long long total = left.count();
    char buf[32];
    // Hours are not wrapped at a day, while minutes and seconds are taken modulo 60. 86399 s gives
    // 23, 1439 % 60 = 59 and 59, so "23:59:59"; 86400 s gives "24:00:00".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

// ------------------------------------------------------------------ creation and start

void SocialScript::awake() {
    SocialClient* c = client();
    if (!c) {
        kv::Log::info("Failed to initialise the social service");
        return;
    }
    // A client set up earlier is not initialised again; the app is activated and the profile asked
    // for at once.
    if (c->isInitialised()) {
        c->activateApp();
        profileQueries();
        return;
    }
    // The runtime is captured beside the component reference because the client still has to be
    // activated when this component has gone; only the profile queries need the component itself.
    c->initialise(
        [self = ref<SocialScript>(), rt = &runtime()](bool ready) {
            SocialScript* me = self.get();
            SocialClient* client = SocialScript::client(*rt);
            if (!ready || !client) {
                kv::Log::info("Failed to initialise the social service");
                return;
            }
            client->activateApp();
            if (me) me->profileQueries();
        },
        // While the network's own screens (the browser) cover the game, the game stands still.
        [rt = &runtime()](bool shown) { rt->setTimeScale(shown ? 1 : 0); });
}

void SocialScript::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    startRoutine(profileLoop());
    auto& prefs = runtime().prefs();
    if (prefs.hasKey(kLastSharedKey)) {
        // The wait is set only once a paid share is known. Until then t stays zero, which does no
        // harm because showCountdown returns before comparing with it.
        t = kWait;
        hasLastShared = true;
        lastSharedRewarded = ClaimTime::parse(prefs.getString(kLastSharedKey));
    } else {
        LayoutWidgets::set(shareRewardCountdown, "To get rewarded");
    }
}

// ------------------------------------------------------------------ the profile

kv::Routine SocialScript::profileLoop() {
    for (;;) {
        showProfile();
        co_await kv::wait(kRefreshSeconds);
    }
}

// Called on every pass of profileLoop, so a change of sign-in state reaches the buttons within
// about a second without sign-in or sign-out code touching them.
void SocialScript::showProfile() {
    LayoutWidgets::set(levelValue, std::to_string(gameState(*this).record.level));
    LayoutWidgets::set(asteroidsValue, std::to_string(gameState(*this).record.asteroidesDestruidos));
    LayoutWidgets::set(shieldValue, std::to_string(gameState(*this).record.escudosUsados));
    LayoutWidgets::set(hexacannonValue, std::to_string(gameState(*this).record.hexaCannonDisparado));
    LayoutWidgets::set(hexabombsValue, std::to_string(gameState(*this).record.hexabombsUsadas));
    LayoutWidgets::set(repairsValue, std::to_string(gameState(*this).record.reparacionesRealizadas));
    const bool signedIn = client() && client()->isSignedIn();
    LayoutWidgets::set(linkProfileTxt, signedIn ? "Social" : "Link Profile");
    LayoutWidgets::enable(logInButton, !signedIn);
    LayoutWidgets::enable(shareButton, signedIn);
    LayoutWidgets::enable(logOutButton, signedIn);
    LayoutWidgets::enable(codeButton, !signedIn);
    LayoutWidgets::enable(serverButton, !signedIn);
    // Name and picture of a signed-in player come from profileQueries and must not be overwritten
    // here. For a guest they are reset on each pass, which is also what clears the old profile
    // after a sign-out.
    if (signedIn) return;
    kv::setActive(profilePicture, false);
    kv::setActive(guestGunnerImage, true);
    LayoutWidgets::set(userName, kGuestName);
}

// Sends two independent requests, so the name can arrive without the picture or the other way
// round. With no client or nobody signed in it only logs, which lets awake call it without
// checking first.
void SocialScript::profileQueries() {
    if (!client() || !client()->isSignedIn()) {
        kv::Log::info("No hay API");
        return;
    }
    client()->queryName([self = ref<SocialScript>()](const std::string& name, const std::string& error) {
        if (!error.empty()) return kv::Log::info(error);
        if (SocialScript* me = self.get()) LayoutWidgets::set(me->userName, name);
        kv::Log::info(name);
    });
    client()->queryPicture(kPictureQuerySide, [self = ref<SocialScript>()](std::shared_ptr<const kv::PixelBuffer> picture,
                                                                            const std::string& error) {
        SocialScript* me = self.get();
        // A missing picture is the failure signal here, not the error text. The guest image then
        // takes its place, so one of the two images is always showing.
        if (!picture) {
            if (me) {
                kv::setActive(me->guestGunnerImage, true);
                kv::setActive(me->profilePicture, false);
            }
            return kv::Log::info(error);
        }
        kv::Log::info("Profile Pic");
        if (!me) return;
        kv::setActive(me->profilePicture, true);
        kv::setActive(me->guestGunnerImage, false);
        // The cut region goes into a new buffer owned by the bitmap's shared pointer, so the
        // client's full picture need not be kept.
        if (kv::Object* o = me->profilePicture.get())
            if (auto* bitmap = o->get<kv::UiBitmap>())
                bitmap->setPicture(std::make_shared<const kv::PixelBuffer>(
                    kv::PictureDecoder::region(*picture, kPictureCut, kPictureCut)));
    });
}

// ------------------------------------------------------------------ signing in and out

bool SocialScript::chooseServer() {
    const std::string typed = LayoutWidgets::get(serverInput);
    const std::string server = SocialLinks::normalServer(typed);
    if (!typed.empty() && server.empty()) {
        SoundEffectPlayer::play(fx_, "ner");
        kv::Log::info("Not the address of a social server: " + typed);
        return false;
    }
    client()->useServer(server);  // none typed: the game's own
    return true;
}

void SocialScript::CallLogin() {
    if (!client() || !chooseServer()) return;
    client()->signInWithReadPermissions({"public_profile"}, [self = ref<SocialScript>()](const SocialSignIn& result) {
        SocialScript* me = self.get();
        // This is tested before signedIn because a request for a code is not a finished sign-in:
        // without the early return it could be logged as a cancellation. The flow continues in
        // UseCode.
        if (result.codeAsked) {
            if (me) me->showCodeSheet(true);
            return;
        }
        if (!result.signedIn) return kv::Log::info("User cancelled login");
        kv::Log::info(result.userId);
        for (const std::string& permission : result.permissions) kv::Log::info(permission);
        if (me) me->profileQueries();
    });
}

// ------------------------------------------------------------------ signing in with a code

void SocialScript::CallCodeLogin() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    if (!client() || !chooseServer()) return;
    client()->signInWithCode({"public_profile"}, [self = ref<SocialScript>()](bool opened) {
        if (SocialScript* me = self.get()) me->showCodeSheet(opened);
    });
}

// Resets the sheet for a fresh attempt, clearing the old code and the old problem line. It is
// shown even when the page failed to open, since that is where the message appears.
void SocialScript::showCodeSheet(bool opened) {
    LayoutWidgets::set(codeInput, "");  // the field's value
    LayoutWidgets::set(codeProblem, opened ? "" : kPageNotOpened);
    if (!opened) SoundEffectPlayer::play(fx_, "ner");
    kv::setActive(codeSheet, true);
}

// Second half of the code sign-in. A refused code leaves the sheet open with the typed text
// untouched, so the player can correct it; success closes the sheet and fetches the profile.
void SocialScript::UseCode() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    if (!client()) return;
    client()->exchangeCode(LayoutWidgets::get(codeInput), [self = ref<SocialScript>()](const SocialSignIn& result) {
        SocialScript* me = self.get();
        if (!result.signedIn) {
            kv::Log::info("Social sign-in with a code failed");
            if (me) {
                LayoutWidgets::set(me->codeProblem, kCodeRefused);
                SoundEffectPlayer::play(me->fx_, "ner");
            }
            return;
        }
        kv::Log::info("Social sign-in with a code: signed in");
        if (!me) return;
        kv::setActive(me->codeSheet, false);
        me->profileQueries();
    });
}

void SocialScript::CloseCodeSheet() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(codeSheet, false);
}

void SocialScript::OpenServerSheet() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(serverSheet, true);
}

// Closing only checks the address. It reaches the client later, when chooseServer reads the same
// field at sign-in. An empty field may be closed.
void SocialScript::CloseServerSheet() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    const std::string typed = LayoutWidgets::get(serverInput);
    if (!typed.empty() && SocialLinks::normalServer(typed).empty()) {
        SoundEffectPlayer::play(fx_, "ner");
        return;  // the sheet stays open on an address that is not one
    }
    kv::setActive(serverSheet, false);
}

void SocialScript::CallLogout() {
    if (client()) client()->signOut();
    startRoutine(logoutLoop());
}

// Checks once per frame until the client no longer reports a signed-in player, then logs it. The
// client is looked up on every pass, so its removal also ends the loop.
kv::Routine SocialScript::logoutLoop() {
    while (client() && client()->isSignedIn()) {
        kv::Log::info("Logging Out");
        co_await kv::nextFrame();
    }
    kv::Log::info("Logout Successful");
}

// ------------------------------------------------------------------ the panel and the reward

void SocialScript::LinkProfile() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(panelSocial, true);
    // The stored id keeps repeated presses from starting a second loop.
    if (!rewardLoop_) rewardLoop_ = startRoutine(rewardLoop());
}

void SocialScript::BackToProfile() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(panelSocial, false);
    if (rewardLoop_) stopRoutine(rewardLoop_);
    // Clearing the id is what lets LinkProfile start the loop again at the next opening.
    rewardLoop_ = {};
}

kv::Routine SocialScript::rewardLoop() {
    for (;;) {
        showCountdown();
        co_await kv::wait(kRefreshSeconds);
    }
}

// With no readable time the span is the largest possible, so it exceeds any wait and showCountdown
// marks the reward as ready.
std::chrono::seconds SocialScript::elapsed() const {
    if (!lastSharedRewarded) return std::chrono::seconds::max();
    return ClaimTime::now(runtime()) - *lastSharedRewarded;
}

// The one place that updates rewardReady, called by rewardLoop and pay(). While the panel is
// closed the flag therefore keeps its last value.
void SocialScript::showCountdown() {
    if (!hasLastShared) return;
    const std::chrono::seconds e = elapsed();
    if (e > t) {
        LayoutWidgets::set(shareRewardCountdown, "Reward Available in: READY!");
        rewardReady = true;
    } else if (e < t) {
        s = e;
        // For a share paid 3600 s ago, 86400 - 3600 = 82800 s are left, shown as "23:00:00".
        LayoutWidgets::set(shareRewardCountdown, "Reward Available In: " + countdown(t - s));
        rewardReady = false;
    }
}

void SocialScript::ShareButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    if (!client()) return;
    const SocialShareContent content{GameLinks::storePage(), kTitle, kDescription, SocialLinks::sharePicture()};
    client()->shareLink(content, [self = ref<SocialScript>()](const SocialShareResult& result) {
        if (SocialScript* me = self.get()) me->shared(result);
    });
}

void SocialScript::shared(const SocialShareResult& result) {
    if (result.cancelled || !result.error.empty()) {
        kv::Log::info("ShareLink Error: " + result.error);
        SoundEffectPlayer::play(fx_, "ner");
        return;
    }
    if (!result.postId.empty()) {
        kv::Log::info(result.postId);
        return;
    }
    kv::Log::info("ShareLink success!");
    ReminderScheduler::Offer(runtime(), ReminderScheduler::kShareReason);
    // The first share ever has no earlier time to wait for and pays at once. The wait is set
    // before pay(), because pay() calls showCountdown, which compares with t. Later shares pay
    // only when rewardReady is set; otherwise they succeed without a reward.
    if (!hasLastShared) {
        t = kWait;
        pay(ClaimTime::now(runtime()));
    } else if (rewardReady) {
        pay(ClaimTime::now(runtime()));
    }
}

bool SocialScript::pay(ClaimTime::Point now) {
    // The platinum and the time of the share are stored together or not at all.
    const bool stored = ProgressSaver::SaveStep(runtime(), [&] {
        gameState(*this).record.platino = saturatingAdd(gameState(*this).record.platino, kReward);
        ProgressSaver::Save_platino(runtime());
        runtime().prefs().setString(kLastSharedKey, ClaimTime::format(now));
    });
    // The fields below change only after the store succeeded. After a failure hasLastShared and
    // rewardReady are as before, so another share can still be paid.
    if (!stored) return false;  // the store has told the player
    hasLastShared = true;
    lastSharedRewarded = now;
    // The countdown starts at once, so a second share before the next tick is not paid again.
    showCountdown();
    SoundEffectPlayer::play(fx_, "notif");
    // The upload comes after the local save, so the record sent already includes the reward.
    if (BackendManager::IsSignedIn(runtime())) BackendManager::UploadRecord(runtime());
    return true;
}
