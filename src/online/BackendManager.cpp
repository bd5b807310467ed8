/*
 * Links accounts, the cloud record and the leaderboard to a replaceable BackendClient and shows
 * the results on its panels. Answers arrive later, when the component that asked may be gone, so
 * callbacks hold the runtime and test a reference or look up the live instance before touching
 * widgets. Signing in downloads the account's record and merges locally waiting points into it;
 * UploadRecord() and SendLeaderboard() carry data the other way. The client, player id and display
 * name belong to Shared in the game state, not to the component.
 */
#include "online/BackendManager.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/CloudRecord.h"
#include "online/LayoutWidgets.h"
#include "online/OfflineBackendClient.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "state/GameState.h"
#include "state/ProgressLimits.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

namespace {
constexpr const char* kSignInAgain = "Please sign in again";
constexpr const char* kLoginToSeeLeaderboard = "Log in to see the leaderboards and save your game!";

// UTF-8 characters, as the player counts them (and the backend does).
int characterCount(const std::string& text) {
    // A UTF-8 continuation byte has the bits 10xxxxxx, which the mask reduces to 0x80. Counting
    // the other bytes counts characters: the two bytes 0xC3 0xA9 add one.
    auto leads = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return static_cast<int>(std::count_if(text.begin(), text.end(), leads));
}

void pauseMusic(kv::Runtime& rt) {
    if (auto* m = MenuMusicPlayer::Find(rt)) m->PauseMusic();
}
}  // namespace

// ------------------------------------------------------------------ the backend

BackendManager::Shared& BackendManager::shared(kv::Runtime& rt) { return gameState(rt).part<Shared>(); }

BackendClient& BackendManager::client(kv::Runtime& rt) {
    std::shared_ptr<BackendClient>& c = shared(rt).client;
    // Until a client is chosen, the first use settles on the offline one, so callers need no null
    // check.
    if (!c) c = std::make_shared<OfflineBackendClient>();
    return *c;
}

void BackendManager::useClient(kv::Runtime& rt, std::shared_ptr<BackendClient> c) { shared(rt).client = std::move(c); }

// The failure handler for requests that need no cleanup of their own. It captures the runtime and
// not the component, which may be destroyed before the answer.
std::function<void(const BackendError&)> BackendManager::errorReporter(kv::Runtime& rt) {
    return [&rt](const BackendError& e) { commonError(rt, e); };
}

bool BackendManager::IsSignedIn(kv::Runtime& rt) { return client(rt).isSignedIn(); }

bool BackendManager::hubActive(kv::Runtime& rt) { return rt.activeScene() == scene::Hub; }

void BackendManager::commonError(kv::Runtime& rt, const BackendError& e) {
    // Requests can fail on any screen, but the error sound is kept to the hub. The log line below
    // is written wherever the player is.
    if (hubActive(rt)) SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
    if (auto* ui = shared(rt).Instance.get()) LayoutWidgets::set(ui->loginPanelMessage, e.errorMessage);
    kv::Log::info("PF Error: " + e.errorMessage);
}

// ------------------------------------------------------------------ lifecycle

void BackendManager::awake() { shared(runtime()).Instance = ref<BackendManager>(); }

// A newer manager may already have put itself into Instance in its awake(), so the slot is cleared
// only if it still points here.
void BackendManager::onDestroy() {
    kv::Ref<BackendManager>& live = shared(runtime()).Instance;
    if (live.raw() == this) live.reset();
}

void BackendManager::start() {
    SoundEffectPlayer::Take(runtime());
    gameState(*this).crossSceneValues.leaderboardLlamado = false;
    auto& creds = runtime().credentials();
    // The told flag is in Shared, so a manager created on a later visit does not repeat the
    // notice.
    if (creds.signInLost() && !shared(runtime()).toldSignInLost) {
        shared(runtime()).toldSignInLost = true;
        kv::Log::info("The saved sign-in could not be read; the player is asked to sign in again");
        LayoutWidgets::set(loginPanelMessage, kSignInAgain);
    }
    auto email = creds.load(kEmailKey);
    // Despite its name, this key holds the device token that storeSignIn() saved, not a password.
    auto token = creds.load(kPasswordKey);
    if (email && token) {
        autoLogin(*email, *token);
        kv::Log::info("Correo usuario y pass existe: True");
    }
    // The last account used here fills the form: after a refused token it only needs the password.
    if (email && LayoutWidgets::get(emailInput).empty()) LayoutWidgets::set(emailInput, *email);
    // record.coins counts accepted name changes. At 0 the next one is free, so the price is shown
    // only once it is something else.
    if (gameState(*this).record.coins != 0) kv::setActive(nameChangeCostText, true);
    startRoutine(nameDisplayLoop());
}

// Repeats for as long as the routine is kept running, so a name changed in Shared reaches the
// screen within kNameRefreshSeconds while the hub is active.
kv::Routine BackendManager::nameDisplayLoop() {
    kv::Runtime& rt = runtime();
    for (;;) {
        if (hubActive(rt)) showNameState();
        co_await kv::wait(kNameRefreshSeconds);
    }
}

// One of the two texts is shown at a time: the display name when there is one, the other when it
// is empty. The old name is left in the hidden label.
void BackendManager::showNameState() {
    kv::Runtime& rt = runtime();
    bool known = !shared(rt).userNickName.empty();
    if (known) LayoutWidgets::set(displayNameText, shared(rt).userNickName);
    kv::setActive(displayNameText, known);
    kv::setActive(socialNameText, !known);
}

void BackendManager::showPriceAndNamePanel(bool showNamePanel) {
    kv::setActive(nameChangeCostText, gameState(*this).record.coins != 0);
    kv::setActive(namePanel, showNamePanel);
}

// ShowStandardAd() does not pause the music itself, so that is done first; AdManager::onAdFinish()
// resumes it.
void BackendManager::showInterstitial() {
    kv::Runtime& rt = runtime();
    pauseMusic(rt);
    AdManager::ShowStandardAd(rt);
}

// ------------------------------------------------------------------ signing in

void BackendManager::autoLogin(const std::string& email, const std::string& deviceToken) {
    kv::Runtime& rt = runtime();
    // The signed-in state belongs to the client and outlasts this component, so returning to the
    // scene does not sign in a second time.
    if (IsSignedIn(rt)) return;
    // The manager is looked up when the answer comes, so the one alive then handles it. The false
    // passed to loginSucceeded() marks a sign-in the player did not type.
    client(rt).loginWithDeviceToken(email, deviceToken, true,
        [&rt, email](const BackendLogin& login) {
            if (auto* self = shared(rt).Instance.get()) self->loginSucceeded(login, false, email);
        },
        [&rt](const BackendError& e) {
            commonError(rt, e);
            // A token the backend refuses (revoked, expired, its account deleted) is not tried
            // again; the e-mail stays for the form. No answer at all keeps it.
            if (e.httpStatus == 400 || e.httpStatus == 401) {
                // Without the token, start() no longer calls autoLogin(), but it still fills in
                // the e-mail.
                rt.credentials().remove(kPasswordKey);
            }
        });
}

void BackendManager::LoginButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    client(rt).loginWithEmail(email, password, true,
        [&rt, email](const BackendLogin& login) {
            if (auto* self = shared(rt).Instance.get()) self->loginSucceeded(login, true, email);
        },
        errorReporter(rt));
}

// An answer without a token removes the stored one. Otherwise an earlier account's token would
// stay paired with this e-mail and be tried at the next start.
void BackendManager::storeSignIn(kv::Runtime& rt, const std::string& email, const BackendLogin& login) {
    auto& creds = rt.credentials();
    creds.save(kEmailKey, email);
    // The device keeps the backend's revocable token, never the password itself.
    if (login.deviceToken.empty()) creds.remove(kPasswordKey);
    else creds.save(kPasswordKey, login.deviceToken);
}

// Both sign-in paths end here. Only a manual sign-in stores credentials and can lead to an
// interstitial.
void BackendManager::loginSucceeded(const BackendLogin& login, bool manual, const std::string& email) {
    kv::Runtime& rt = runtime();
    kv::Log::info(manual ? "Se ha llamado OnLoginSuccess" : "Se ha llamado OnAutoLoginSuccess");
    SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
    LayoutWidgets::set(loginPanelMessage, "Logged in!");
    LayoutWidgets::enable(openDeletePanelButton, true);
    shared(rt).playFabId = login.playerId;
    // The answer comes later, so the rest of this method still works with the local record as it
    // was before the download.
    DownloadRecord(rt);
    if (manual) {
        // Read before storeSignIn() overwrites it. It only decides whether the log line is
        // written.
        auto before = runtime().credentials().load(kEmailKey);
        storeSignIn(rt, email, login);
        if (before) kv::Log::info("Exito en guardar PP: " + email);
    }
    // The name is the account's: another account's, or none, replaces the one shown before.
    shared(rt).userNickName = login.displayName;
    showNameState();
    if (manual) {
        auto& prefs = runtime().prefs();
        // The counter is 0 after the first registration on the device and rises with later ones. A
        // manual sign-in raises it only if it is already above 0: at 0 nothing happens, at 1 it
        // becomes 2 and an interstitial is asked for, provided record.user is 0.
        if (prefs.getInt(kSmurfKey) > 0 && gameState(*this).record.user == 0) {
            prefs.setInt(kSmurfKey, saturatingAdd(prefs.getInt(kSmurfKey), 1));
            showInterstitial();
        }
    }
    // An account without a name gets the name panel straight away; for a named account the panel
    // is closed.
    showPriceAndNamePanel(shared(rt).userNickName.empty());
}

void BackendManager::RegisterButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    // Counted in characters, not bytes, so accented letters do not make a password look longer. A
    // short one is refused before anything is sent.
    if (characterCount(password) < kMinPasswordLength) {
        LayoutWidgets::set(loginPanelMessage, "Password is too short!");
        SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        return;
    }
    client(rt).registerWithEmail(email, password,
        [&rt, email](const BackendLogin& login) {
            kv::Log::info("Se ha llamado OnRegisterSuccess");
            // May be null if the scene changed meanwhile. The account data below is settled all
            // the same, and only the widgets are skipped.
            BackendManager* self = shared(rt).Instance.get();
            if (self) LayoutWidgets::set(self->loginPanelMessage, "Registered and logged in!");
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
            shared(rt).playFabId = login.playerId;
            shared(rt).userNickName = login.displayName;  // a new account has no name yet
            if (self) self->showNameState();
            // The stored e-mail tells a device's first account from later ones, so it has to be
            // checked before storeSignIn() writes the new address.
            auto& creds = rt.credentials();
            // The first account made on a device takes the local progress; later ones start afresh.
            if (creds.load(kEmailKey)) Player::ResetPlayerValues(rt);
            // Comes after the possible reset, so the new account receives either the device's
            // progress or the fresh values, never another account's.
            UploadRecord(rt);
            storeSignIn(rt, email, login);
            auto& prefs = rt.prefs();
            // The first registration writes 0 and shows no ad. The second makes it 1, which passes
            // the check below for a player whose record.user is 0.
            if (!prefs.hasKey(kSmurfKey)) prefs.setInt(kSmurfKey, 0);
            else prefs.setInt(kSmurfKey, saturatingAdd(prefs.getInt(kSmurfKey), 1));
            if (prefs.getInt(kSmurfKey) > 0 && gameState(rt).record.user == 0) {
                pauseMusic(rt);
                AdManager::ShowStandardAd(rt);
            }
            if (self) self->showPriceAndNamePanel(true);
        },
        errorReporter(rt));
}

void BackendManager::ResetPasswordButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    client(rt).sendRecoveryEmail(LayoutWidgets::get(emailInput), titleId,
        [&rt] {
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
            if (auto* self = shared(rt).Instance.get()) LayoutWidgets::set(self->loginPanelMessage, "Password recovery email sent!");
        },
        errorReporter(rt));
}

// ------------------------------------------------------------------ the cloud record

std::string BackendManager::RecordToUpload(kv::Runtime& rt) { return CloudRecord::encode(gameState(rt).record); }

void BackendManager::SplitDownloadedRecord(kv::Runtime& rt, const std::string& text) {
    // Decoding and clamping work on a separate copy, so text that cannot be read leaves the
    // current record untouched.
    auto values = CloudRecord::decode(text);
    if (!values) {
        kv::Log::info("Datos descargados no validos; se conserva el progreso local");
        return;
    }
    if (ProgressLimits::clamp(*values)) kv::Log::info("The downloaded record held values out of range; they were brought into range");
    // Points earned while signed out wait under "score": they add to the account's, never
    // vanish under them, and go up with the next upload.
    const int waiting = gameState(rt).record.score;
    // Applied and stored as one step: a record that cannot be stored leaves the local one in place.
    const bool stored = ProgressSaver::SaveStep(rt, [&rt, &values, waiting] {
        // This overwrites score with the account's value, so the waiting points have to be added
        // after it.
        Player::assign(gameState(rt).record, *values);
        gameState(rt).record.score = saturatingAdd(gameState(rt).record.score, waiting);
        ProgressSaver::Save_ALL(rt);
    });
    // Only a merged and stored record is sent back. With nothing waiting there are no points to
    // add to the account, so no request is made.
    if (stored && waiting != 0) UploadRecord(rt);
}

// Called from several screens, the world map among them, so its sounds are limited to the hub.
// Signed out, it sends nothing and leaves the local record as it is.
void BackendManager::UploadRecord(kv::Runtime& rt) {
    if (!IsSignedIn(rt)) {
        if (hubActive(rt)) SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        kv::Log::info("No se subira data pues no esta loggeado");
        return;
    }
    client(rt).updateUserData({{kDataKey, RecordToUpload(rt)}},
        [&rt] {
            if (hubActive(rt)) SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
            // The record is encoded again when the answer arrives, so this line can show newer
            // values than those sent.
            kv::Log::info("Exitosamente se guardo en la nube:  " + RecordToUpload(rt) + " ");
        },
        errorReporter(rt));
}

void BackendManager::DownloadRecord(kv::Runtime& rt) {
    if (!IsSignedIn(rt)) {
        SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        kv::Log::info("No se bajara data pues no esta loggeado");
        return;
    }
    client(rt).getUserData(
        [&rt](const BackendClient::UserData& data) {
            auto it = data.find(kDataKey);
            // An account that has never stored a record answers without this key, and the local
            // progress stays in place.
            if (it == data.end()) {
                SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
                kv::Log::info("Datos no descargados del todo");
                return;
            }
            kv::Log::info("Exitosamente se Bajo de la nube:  " + it->second + " ");
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
            SplitDownloadedRecord(rt, it->second);
        },
        [&rt](const BackendError&) { SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner"); });
}

// ------------------------------------------------------------------ the leaderboard

void BackendManager::SendLeaderboard(kv::Runtime& rt, int score) {
    // The amount is captured by value because ReportScore() empties the stored points right after
    // this call, and a failure needs it to put them back. With 350 sent and 20 stored since, 370
    // wait for the next report.
    client(rt).updateStatistic(kStatistic, score,
        [&rt] {
            kv::Log::info("Puntuacion subida al Leaderboard exitosamente");
            gameState(rt).crossSceneValues.score = 0;
            gameState(rt).record.score = 0;
            ProgressSaver::Save_score(rt);
        },
        [&rt, score](const BackendError&) {
            // Everything that was sent waits again, on top of anything stored since.
            gameState(rt).record.score = saturatingAdd(gameState(rt).record.score, score);
            ProgressSaver::Save_score(rt);
            // The amount put back already includes these points, so leaving them here would count
            // them twice in the next report.
            gameState(rt).crossSceneValues.score = 0;
            kv::Log::info("Fallo al intentar subir el leaderboard");
        });
}

// Returns true when a request was sent, not when it was accepted; false means the points were kept
// locally. With 80 in the cross-scene values and 270 stored, 350 is either sent or saved under the
// record's score.
bool BackendManager::ReportScore(kv::Runtime& rt) {
    if (IsSignedIn(rt)) {
        int points = saturatingAdd(gameState(rt).crossSceneValues.score, gameState(rt).record.score);
        SendLeaderboard(rt, points);
        // Emptied without waiting for the answer, so another report in between does not send the
        // stored points again. The failure handler restores them.
        gameState(rt).record.score = 0;
        ProgressSaver::Save_score(rt);
        return true;
    }
    gameState(rt).record.score = saturatingAdd(gameState(rt).record.score, gameState(rt).crossSceneValues.score);
    ProgressSaver::Save_score(rt);
    // These points have just moved into the record, so they are cleared here to keep a second call
    // from adding them again.
    gameState(rt).crossSceneValues.score = 0;
    return false;
}

void BackendManager::LeaderboardButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    if (!IsSignedIn(rt)) {
        SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        kv::setActive(loginPanel, true);
        LayoutWidgets::set(loginPanelMessage, kLoginToSeeLeaderboard);
        return;
    }
    // A player without a name is asked for one first. No rows are requested and the flag stays
    // down, so the next press can still load the lists.
    if (shared(rt).userNickName.empty()) {
        kv::setActive(leaderboardPanel, true);
        kv::setActive(namePanel, true);
        return;
    }
    // addRows() appends without clearing what is there, so asking twice would list each entry
    // twice. The flag is raised when the requests go out, and start() lowers it for a new manager.
    if (!gameState(rt).crossSceneValues.leaderboardLlamado) {
        // The rows belong under the panels of the manager whose button was pressed. If it is gone
        // when an answer arrives, the entries are dropped.
        auto self = ref<BackendManager>();
        client(rt).getLeaderboard(kStatistic, 0, kTopRows,
            [&rt, self](const BackendClient::Entries& entries) {
                if (self) self->addRows(entries, self->leaderboardParent.get(), false);
            },
            errorReporter(rt));
        client(rt).getLeaderboardAroundPlayer(kStatistic, kAroundRows,
            [&rt, self](const BackendClient::Entries& entries) {
                if (self) self->addRows(entries, self->myLeaderboardParent.get(), true);
            },
            errorReporter(rt));
    }
    kv::setActive(leaderboardPanel, true);
    gameState(rt).crossSceneValues.leaderboardLlamado = true;
}

// Builds one row for each entry under the given parent. Without a parent or a known row template
// it adds nothing, so the panel simply stays empty.
void BackendManager::addRows(const BackendClient::Entries& entries, kv::Object* parent, bool markOwnRow) {
    kv::Runtime& rt = runtime();
    if (!parent || rowTemplate.empty() || !runtime().hasTemplate(rowTemplate)) return;
    for (const auto& e : entries) {
        auto row = runtime().spawn(rowTemplate, parent->position(), {}, parent);
        if (!row) continue;
        const auto& cells = row->children();
        // The template's first three children are the rank, the name and the score, in that order.
        // A row with fewer children is spawned but not filled.
        if (cells.size() >= 3) {
            // Positions start at 0 and ranks at 1, so position 0 is shown as 1. Widening first
            // keeps the addition from overflowing an int.
            LayoutWidgets::set(*cells[0], std::to_string(static_cast<long long>(e.position) + 1));
            LayoutWidgets::set(*cells[1], e.displayName);
            LayoutWidgets::set(*cells[2], std::to_string(e.statValue));
        }
        // Rows are matched by player id and not by name. Only the list around the player asks for
        // the marking.
        if (markOwnRow && e.playerId == shared(rt).playFabId) LayoutWidgets::colour(*row, Palette::Ui::ownRow);
    }
}

// ------------------------------------------------------------------ names and deletion

void BackendManager::SubmitNicknameButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    // The first name costs nothing, so the balance matters only once coins is no longer 0. A
    // player short of platinum sees the price, and no request is sent.
    if (gameState(*this).record.coins != 0 && gameState(*this).record.platino < kNameChangePrice) {
        kv::setActive(nameChangeCostText, true);
        SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        return;
    }
    auto self = ref<BackendManager>();
    client(rt).updateDisplayName(LayoutWidgets::get(nameInput),
        [&rt, self](const std::string& name) {
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
            shared(rt).userNickName = name;
            if (self) {
                kv::setActive(self->namePanel, false);
                kv::setActive(self->socialNameText, false);
                kv::setActive(self->displayNameText, true);
                LayoutWidgets::set(self->displayNameText, name);
            }
            // Payment is taken only after the backend accepts the name, so a refused one costs
            // nothing. The first name moves coins from 0 to 1 without charge; the second takes
            // kNameChangePrice and makes it 2.
            if (gameState(rt).record.coins != 0) {
                gameState(rt).record.platino -= kNameChangePrice;
                ProgressSaver::Save_platino(rt);
                gameState(rt).record.coins = saturatingAdd(gameState(rt).record.coins, 1);
            } else {
                gameState(rt).record.coins = 1;
            }
            ProgressSaver::Save_coins(rt);
            // Sends the new balance and change count to the account, so that a later download does
            // not bring back the values from before the change.
            UploadRecord(rt);
        },
        [&rt, self](const BackendError& e) {
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
            // The refusal goes to the name panel's own error text, next to the input, and not to
            // the login panel that commonError() writes to.
            if (self) LayoutWidgets::set(self->nameError, e.errorMessage);
        });
}

void BackendManager::StartDeletePlayerButton() {
    kv::Runtime& rt = runtime();
    ButtonSound();
    auto self = ref<BackendManager>();
    client(rt).deletePlayer(
        [&rt, self] {
            // The account is gone: signed out, its name and its device token with it.
            shared(rt).playFabId.clear();
            shared(rt).userNickName.clear();
            // The e-mail stays stored. It still fills the form, and it makes the next registration
            // here count as a later account, which starts with reset progress.
            rt.credentials().remove(kPasswordKey);
            if (self) {
                LayoutWidgets::set(self->deletePanelMessage, "You successfully deleted your game data!");
                // deletePlayer() acts on the signed-in player, so the way to it is closed until
                // the next sign-in enables the button again.
                LayoutWidgets::enable(self->openDeletePanelButton, false);
                self->showNameState();
            }
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "notif");
        },
        [&rt, self](const BackendError&) {
            // On failure the id, name and token are all kept, so the player can try again without
            // a new sign-in.
            if (self) LayoutWidgets::set(self->deletePanelMessage, "Couldn't delete your game data, please try again later");
            SoundEffectPlayer::play(SoundEffectPlayer::live(rt), "ner");
        });
}

void BackendManager::AccountPanelButton() {
    kv::Runtime& rt = runtime();
    // Set from the current sign-in each time this runs, since the state may have changed after the
    // button was last switched.
    LayoutWidgets::enable(openDeletePanelButton, IsSignedIn(rt));
    if (gameState(*this).record.coins != 0) kv::setActive(nameChangeCostText, true);
}

void BackendManager::ButtonSound() { SoundEffectPlayer::play(SoundEffectPlayer::live(runtime()), "buttonFX"); }
