/*
 * Runs the account screen: sign-in, registration, the cloud copy of the progress, the leaderboard
 * and the nickname. Button handlers send a request through the shared backend client and return at
 * once; the answer arrives later in a lambda. The client, the nickname, the player id and the live
 * screen sit in a Shared part of the game state, so they outlast any one screen and an answer must
 * look the screen up, or test its reference, before touching widgets. A login downloads the cloud
 * record over the local one, while a registration or a name change uploads the local one. Scores
 * that could not be sent stay in the local record until a later report.
 */
#include "online/PFManager.h"
#include "audio/FXManager0.h"
#include "audio/asScript.h"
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
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/GameState.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"

namespace {
constexpr const char* kLoginToSeeLeaderboard = "Log in to see the leaderboards and save your game!";

// UTF-8 characters, as the player counts them (and the backend does).
int characterCount(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted. "año" is
    // four bytes, 61 C3 B1 6F; B1 & C0 gives 80 and is skipped, which leaves 3.
    auto leads = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return static_cast<int>(std::count_if(text.begin(), text.end(), leads));
}

// Does nothing when the runtime has no asScript, so callers need not check for one.
void pauseMusic(kv::Runtime& rt) {
    if (auto* m = asScript::Find(rt)) m->PauseMusic();
}
}  // namespace

// ------------------------------------------------------------------ the backend

PFManager::Shared& PFManager::shared(kv::Runtime& rt) { return gameState(rt).part<Shared>(); }

// Creates the offline client on first use, so callers always get an object to call and a build
// with no server fails through the ordinary error path. Fetch it anew for each request rather than
// keeping the reference, because useClient can replace the object behind it.
BackendClient& PFManager::client(kv::Runtime& rt) {
    std::shared_ptr<BackendClient>& c = shared(rt).client;
    if (!c) c = std::make_shared<OfflineBackendClient>();
    return *c;
}

// Passing null brings the offline client back, since client() makes one whenever none is held.
void PFManager::useClient(kv::Runtime& rt, std::shared_ptr<BackendClient> c) { shared(rt).client = std::move(c); }

// The handler captures the runtime and no screen, so it may run after the screen that sent the
// request has been destroyed.
std::function<void(const BackendError&)> PFManager::errorReporter(kv::Runtime& rt) {
    return [&rt](const BackendError& e) { commonError(rt, e); };
}

bool PFManager::IsSignedIn(kv::Runtime& rt) { return client(rt).isSignedIn(); }

bool PFManager::hubActive(kv::Runtime& rt) { return rt.activeScene() == scene::Hub; }

// The log line is written in every case; the sound needs the hub to be the active scene, and the
// message needs a live screen to show it.
void PFManager::commonError(kv::Runtime& rt, const BackendError& e) {
    if (hubActive(rt)) FXManager0::play(FXManager0::live(rt), "ner");
    if (auto* ui = shared(rt).Instance.get()) LayoutWidgets::set(ui->messageTextPanelLoginPF, e.errorMessage);
    kv::Log::info("PF Error: " + e.errorMessage);
}

// ------------------------------------------------------------------ lifecycle

void PFManager::awake() { shared(runtime()).Instance = ref<PFManager>(); }

// Clears the shared reference only if it still points here. If another screen has already
// registered itself in awake(), destroying this one must not unregister it.
void PFManager::onDestroy() {
    kv::Ref<PFManager>& live = shared(runtime()).Instance;
    if (live.raw() == this) live.reset();
}

// Clears the leaderboard flag because this screen's lists start without rows, then tries a silent
// login. That login needs both the e-mail and the device token; with the e-mail alone the form is
// merely prefilled.
void PFManager::start() {
    FXManager0::Take(runtime());
    gameState(*this).controlador.leaderboardLlamado = false;
    auto& creds = runtime().credentials();
    auto email = creds.load(kEmailKey);
    auto token = creds.load(kPasswordKey);
    if (email && token) {
        autoLogin(*email, *token);
        kv::Log::info("Correo usuario y pass existe: True");
    }
    // The last account used here fills the form: after a refused token it only needs the password.
    if (email && LayoutWidgets::get(emailInput).empty()) LayoutWidgets::set(emailInput, *email);
    // A coins value of 0 marks a player who has not yet set a name here, which is free. Any other
    // value means the next change costs platino, so the price is shown.
    if (gameState(*this).record.coins != 0) kv::setActive(textoCostoCambiarNick, true);
    startRoutine(nameDisplayLoop());
}

// Polls instead of being notified: the nickname can be changed by answers that never touch these
// widgets, and the next pass picks it up. Outside the hub the loop keeps ticking but leaves the
// widgets alone.
kv::Routine PFManager::nameDisplayLoop() {
    kv::Runtime& rt = runtime();
    for (;;) {
        if (hubActive(rt)) showNameState();
        co_await kv::wait(kNameRefreshSeconds);
    }
}

// Exactly one of the two name texts is left active, depending on whether a nickname is known.
void PFManager::showNameState() {
    kv::Runtime& rt = runtime();
    bool known = !shared(rt).userNickName.empty();
    if (known) LayoutWidgets::set(displayNameText, shared(rt).userNickName);
    kv::setActive(displayNameText, known);
    kv::setActive(socialNameText, !known);
}

void PFManager::showPriceAndNamePanel(bool showNamePanel) {
    kv::setActive(textoCostoCambiarNick, gameState(*this).record.coins != 0);
    kv::setActive(namePanel, showNamePanel);
}

void PFManager::showInterstitial() {
    kv::Runtime& rt = runtime();
    pauseMusic(rt);
    AdManager::ShowStandardAd(rt);
}

// ------------------------------------------------------------------ signing in

void PFManager::autoLogin(const std::string& email, const std::string& deviceToken) {
    kv::Runtime& rt = runtime();
    // The session belongs to the client, not to the screen, so coming back to this scene while
    // signed in must not log in a second time.
    if (IsSignedIn(rt)) return;
    // The answer goes to whichever screen is live when it arrives, which may not be the one that
    // asked. With none live, a successful login is not processed further here.
    client(rt).loginWithDeviceToken(email, deviceToken, true,
        [&rt, email](const BackendLogin& login) {
            if (auto* self = shared(rt).Instance.get()) self->loginSucceeded(login, false, email);
        },
        [&rt](const BackendError& e) {
            commonError(rt, e);
            // A token the backend refuses (revoked, expired, its account deleted) is not tried
            // again; the e-mail stays for the form. No answer at all keeps it.
            if (e.httpStatus == 400 || e.httpStatus == 401) {
                // Without the token, the next start() finds only the e-mail and skips the
                // automatic login.
                rt.credentials().remove(kPasswordKey);
            }
        });
}

void PFManager::LoginButton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    // The e-mail is captured by value, so the address stored on success is the one that was sent,
    // even if the field has been edited meanwhile.
    client(rt).loginWithEmail(email, password, true,
        [&rt, email](const BackendLogin& login) {
            if (auto* self = shared(rt).Instance.get()) self->loginSucceeded(login, true, email);
        },
        errorReporter(rt));
}

// Writes the e-mail and the token as a pair. When the login brings no token the old one is
// removed, otherwise start() would pair this e-mail with a token from an earlier account.
void PFManager::storeSignIn(kv::Runtime& rt, const std::string& email, const BackendLogin& login) {
    auto& creds = rt.credentials();
    creds.save(kEmailKey, email);
    // The device keeps the backend's revocable token, never the password itself.
    if (login.deviceToken.empty()) creds.remove(kPasswordKey);
    else creds.save(kPasswordKey, login.deviceToken);
}

// Shared end of both login paths. Only a manual login stores credentials and can lead to an
// interstitial; an automatic one used the stored pair and leaves it as it is.
void PFManager::loginSucceeded(const BackendLogin& login, bool manual, const std::string& email) {
    kv::Runtime& rt = runtime();
    kv::Log::info(manual ? "Se ha llamado OnLoginSuccess" : "Se ha llamado OnAutoLoginSuccess");
    FXManager0::play(FXManager0::live(rt), "notif");
    LayoutWidgets::set(messageTextPanelLoginPF, "Logged in!");
    LayoutWidgets::enable(abrirPanelDeleteButton, true);
    shared(rt).playFabId = login.playerId;
    BajarDataPF(rt);
    if (manual) {
        // Has to be read before storeSignIn, which writes the same key.
        auto before = runtime().credentials().load(kEmailKey);
        storeSignIn(rt, email, login);
        if (before) kv::Log::info("Exito en guardar PP: " + email);
    }
    if (!login.displayName.empty()) {
        shared(rt).userNickName = login.displayName;
        kv::setActive(socialNameText, false);
        kv::setActive(displayNameText, true);
        LayoutWidgets::set(displayNameText, shared(rt).userNickName);
    }
    if (manual) {
        auto& prefs = runtime().prefs();
        // The counter is raised only once it is above 0, so a device with a single registration,
        // where it is 0, stays at 0 however often the player logs in. With 2 stored and
        // record.user at 0, it becomes 3 and the ad is shown.
        if (prefs.getInt(kSmurfKey) > 0 && gameState(*this).record.user == 0) {
            prefs.setInt(kSmurfKey, saturatingAdd(prefs.getInt(kSmurfKey), 1));
            showInterstitial();
        }
    }
    showPriceAndNamePanel(shared(rt).userNickName.empty());
}

void PFManager::RegisterButton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    // Checked before anything is sent, and in characters rather than bytes, so accented letters do
    // not make a short password pass.
    if (characterCount(password) < kMinPasswordLength) {
        LayoutWidgets::set(messageTextPanelLoginPF, "Password is too short!");
        FXManager0::play(FXManager0::live(rt), "ner");
        return;
    }
    client(rt).registerWithEmail(email, password,
        [&rt, email](const BackendLogin& login) {
            kv::Log::info("Se ha llamado OnRegisterSuccess");
            // May be null if the screen closed while the request was under way. The account must
            // still be stored and the progress uploaded, so only the widget calls depend on it.
            PFManager* self = shared(rt).Instance.get();
            if (self) LayoutWidgets::set(self->messageTextPanelLoginPF, "Registered and logged in!");
            FXManager0::play(FXManager0::live(rt), "notif");
            shared(rt).playFabId = login.playerId;
                        // The order matters from here on. The stored e-mail tells whether an
                        // account was used here before, so it is tested before storeSignIn writes
                        // it; the reset comes before the upload, so a later account's cloud record
                        // starts from the reset values.
                        auto& creds = rt.credentials();
            // The first account made on a device takes the local progress; later ones start afresh.
            if (creds.load(kEmailKey)) Player::ResetPlayerValues(rt);
            GuardarDataPF(rt);
            storeSignIn(rt, email, login);
            auto& prefs = rt.prefs();
            // The first registration on the device sets 0 and shows no ad; the second makes it 1,
            // which passes the test below if record.user is 0.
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

void PFManager::ResetPasswordButton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    client(rt).sendRecoveryEmail(LayoutWidgets::get(emailInput), titleId,
        [&rt] {
            FXManager0::play(FXManager0::live(rt), "notif");
            if (auto* self = shared(rt).Instance.get()) LayoutWidgets::set(self->messageTextPanelLoginPF, "Password recovery email sent!");
        },
        errorReporter(rt));
}

// ------------------------------------------------------------------ the cloud record

std::string PFManager::StringParaSubir(kv::Runtime& rt) { return CloudRecord::encode(gameState(rt).record); }

// Text that does not decode changes nothing, so a damaged cloud record cannot wipe the local
// progress.
void PFManager::PartirDatosDescargados(kv::Runtime& rt, const std::string& text) {
    auto values = CloudRecord::decode(text);
    if (!values) {
        kv::Log::info("Datos descargados no validos; se conserva el progreso local");
        return;
    }
    // Applied and stored as one step: a record that cannot be stored leaves the local one in place.
    SLM::SaveStep(rt, [&rt, &values] {
        Player::assign(gameState(rt).record, *values);
        SLM::Save_ALL(rt);
    });
}

// Uploads the whole record as one encoded string under a single key. The text is built when the
// request is made, so later changes need another call.
void PFManager::GuardarDataPF(kv::Runtime& rt) {
    if (!IsSignedIn(rt)) {
        if (hubActive(rt)) FXManager0::play(FXManager0::live(rt), "ner");
        kv::Log::info("No se subira data pues no esta loggeado");
        return;
    }
    client(rt).updateUserData({{kDataKey, StringParaSubir(rt)}},
        [&rt] {
            if (hubActive(rt)) FXManager0::play(FXManager0::live(rt), "notif");
            kv::Log::info("Exitosamente se guardo en la nube:  " + StringParaSubir(rt) + " ");
        },
        errorReporter(rt));
}

// On success the downloaded values are assigned over the local record. If the request fails or the
// key is absent, as for an account that has never uploaded, the local record stays and only the
// "ner" sound tells the player.
void PFManager::BajarDataPF(kv::Runtime& rt) {
    if (!IsSignedIn(rt)) {
        FXManager0::play(FXManager0::live(rt), "ner");
        kv::Log::info("No se bajara data pues no esta loggeado");
        return;
    }
    client(rt).getUserData(
        [&rt](const BackendClient::UserData& data) {
            auto it = data.find(kDataKey);
            if (it == data.end()) {
                FXManager0::play(FXManager0::live(rt), "ner");
                kv::Log::info("Datos no descargados del todo");
                return;
            }
            kv::Log::info("Exitosamente se Bajo de la nube:  " + it->second + " ");
            FXManager0::play(FXManager0::live(rt), "notif");
            PartirDatosDescargados(rt, it->second);
        },
        [&rt](const BackendError&) { FXManager0::play(FXManager0::live(rt), "ner"); });
}

// ------------------------------------------------------------------ the leaderboard

void PFManager::SendLeaderboard(kv::Runtime& rt, int score) {
    // The score passed in must already include both the live and the stored points: success clears
    // both, and failure puts the whole amount back into the stored one.
    client(rt).updateStatistic(kStatistic, score,
        [&rt] {
            kv::Log::info("Puntuacion subida al Leaderboard exitosamente");
            gameState(rt).controlador.score = 0;
            gameState(rt).record.score = 0;
            SLM::Save_score(rt);
        },
        [&rt, score](const BackendError&) {
            // Everything that was sent waits again, on top of anything stored since.
            gameState(rt).record.score = saturatingAdd(gameState(rt).record.score, score);
            SLM::Save_score(rt);
            gameState(rt).controlador.score = 0;
            kv::Log::info("Fallo al intentar subir el leaderboard");
        });
}

// Returns true when the points were sent, not when the server accepted them. With 30 live and 20
// stored, a signed-in player sends 50 and the stored score drops to 0; if the request fails,
// SendLeaderboard stores the 50 again.
bool PFManager::ReportarScore(kv::Runtime& rt) {
    if (IsSignedIn(rt)) {
        int points = saturatingAdd(gameState(rt).controlador.score, gameState(rt).record.score);
        SendLeaderboard(rt, points);
        // Cleared after the request is sent, so the client must answer later and not from inside
        // the call: a failure handled before this line would have its restored points erased here.
        gameState(rt).record.score = 0;
        SLM::Save_score(rt);
        return true;
    }
    // Signed out, the live points move into the stored score, 30 and 20 becoming 50, and go out
    // with the next report made while signed in.
    gameState(rt).record.score = saturatingAdd(gameState(rt).record.score, gameState(rt).controlador.score);
    SLM::Save_score(rt);
    gameState(rt).controlador.score = 0;
    return false;
}

// Opens in stages: a signed-out player gets the login panel, one without a nickname gets the name
// panel, and only then are the lists requested.
void PFManager::LlamarLeaderboardBoton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    if (!IsSignedIn(rt)) {
        FXManager0::play(FXManager0::live(rt), "ner");
        kv::setActive(panelLoginPF, true);
        LayoutWidgets::set(messageTextPanelLoginPF, kLoginToSeeLeaderboard);
        return;
    }
    if (shared(rt).userNickName.empty()) {
        kv::setActive(leaderboardPanel, true);
        kv::setActive(namePanel, true);
        return;
    }
    // addRows only appends, so asking again each time the panel opens would duplicate the rows.
    // start() clears the flag for a new screen.
    if (!gameState(rt).controlador.leaderboardLlamado) {
        // Rows belong to the lists of the screen that asked, so the answers hold a reference to
        // this one and do not look up the shared Instance. It is tested because the screen may be
        // gone by then.
        auto self = ref<PFManager>();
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
    gameState(rt).controlador.leaderboardLlamado = true;
}

void PFManager::addRows(const BackendClient::Entries& entries, kv::Object* parent, bool markOwnRow) {
    kv::Runtime& rt = runtime();
    // A missing parent or an unavailable row template leaves the list empty without an error.
    if (!parent || rowTemplate.empty() || !runtime().hasTemplate(rowTemplate)) return;
    for (const auto& e : entries) {
        auto row = runtime().spawn(rowTemplate, parent->position(), {}, parent);
        if (!row) continue;
        const auto& cells = row->children();
        // The template's first three children are taken as rank, name and score, in that order; a
        // row with fewer is left unfilled. Positions count from 0, so position 0 is shown as 1.
        if (cells.size() >= 3) {
            LayoutWidgets::set(*cells[0], std::to_string(e.position + 1));
            LayoutWidgets::set(*cells[1], e.displayName);
            LayoutWidgets::set(*cells[2], std::to_string(e.statValue));
        }
        // The id was stored at login or registration. Only the list around the player asks for the
        // mark.
        if (markOwnRow && e.playerId == shared(rt).playFabId) LayoutWidgets::colour(*row, Palette::Ui::ownRow);
    }
}

// ------------------------------------------------------------------ names and deletion

void PFManager::SubmitNicknameButton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    // The price is checked before the request but charged only when the server accepts the name,
    // so a refused name costs nothing.
    if (gameState(*this).record.coins != 0 && gameState(*this).record.platino < kNameChangePrice) {
        kv::setActive(textoCostoCambiarNick, true);
        FXManager0::play(FXManager0::live(rt), "ner");
        return;
    }
    auto self = ref<PFManager>();
    client(rt).updateDisplayName(LayoutWidgets::get(nameInput),
        [&rt, self](const std::string& name) {
            FXManager0::play(FXManager0::live(rt), "notif");
            shared(rt).userNickName = name;
            if (self) {
                kv::setActive(self->namePanel, false);
                kv::setActive(self->socialNameText, false);
                kv::setActive(self->displayNameText, true);
                LayoutWidgets::set(self->displayNameText, name);
            }
            // coins also serves as the count of name changes. The first accepted name takes it
            // from 0 to 1 for free; the second subtracts kNameChangePrice from platino and makes
            // it 2.
            if (gameState(rt).record.coins != 0) {
                gameState(rt).record.platino -= kNameChangePrice;
                SLM::Save_platino(rt);
                gameState(rt).record.coins = saturatingAdd(gameState(rt).record.coins, 1);
            } else {
                gameState(rt).record.coins = 1;
            }
            SLM::Save_coins(rt);
            // Uploaded last, so the cloud record carries the new platino and coins values.
            GuardarDataPF(rt);
        },
        [&rt, self](const BackendError& e) {
            FXManager0::play(FXManager0::live(rt), "ner");
            // Shown beside the name field, unlike the errors from errorReporter, which go to the
            // login panel.
            if (self) LayoutWidgets::set(self->nameError, e.errorMessage);
        });
}

// Either answer sets the message only if this screen still exists, but the sound plays regardless.
void PFManager::StartDeletePlayerButton() {
    kv::Runtime& rt = runtime();
    SonidoDeBotonFX();
    auto self = ref<PFManager>();
    client(rt).deletePlayer(
        [&rt, self] {
            if (self) LayoutWidgets::set(self->messageDeletePanelPF, "You successfully deleted your game data!");
            FXManager0::play(FXManager0::live(rt), "notif");
        },
        [&rt, self](const BackendError&) {
            if (self) LayoutWidgets::set(self->messageDeletePanelPF, "Couldn't delete your game data, please try again later");
            FXManager0::play(FXManager0::live(rt), "ner");
        });
}

// Brings the panel up to date with the current state: deletion is offered only while signed in,
// and the price only once a name change would cost something.
void PFManager::PFSocialButton() {
    kv::Runtime& rt = runtime();
    LayoutWidgets::enable(abrirPanelDeleteButton, IsSignedIn(rt));
    if (gameState(*this).record.coins != 0) kv::setActive(textoCostoCambiarNick, true);
}

void PFManager::SonidoDeBotonFX() { FXManager0::play(FXManager0::live(runtime()), "buttonFX"); }
