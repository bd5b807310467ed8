/*
 * Connects the account, leaderboard and name panels to a replaceable backend client, and keeps
 * local progress in step with a cloud record. A button handler sends a request and returns; its
 * callbacks later update static state, the stores and whatever panels still exist. Client, player
 * id and nickname are static, so they outlast a single manager, while Instance points at the
 * current one. A login downloads the cloud record over the local values; a registration or a name
 * change uploads them. Scores are sent when signed in and otherwise add up locally.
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
#include "state/ProcessState.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"

namespace {
// Shared by all managers: made on first use by client(), replaced by useClient() and dropped by
// resetToProcessStart().
std::shared_ptr<BackendClient> g_client;

constexpr const char* kLoginToSeeLeaderboard = "Log in to see the leaderboards and save your game!";

// UTF-8 characters, as the player counts them (and the backend does).
int characterCount(const std::string& text) {
    // Counts the bytes that start a character. UTF-8 continuation bytes have 10 as their top two
    // bits, so masking with 0xC0 gives 0x80 for them: "ñ" is C3 B1, where C3 counts and B1 does
    // not, making one character.
    auto leads = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return static_cast<int>(std::count_if(text.begin(), text.end(), leads));
}

void pauseMusic() {
    if (auto* m = asScript::Find()) m->PauseMusic();
}
}  // namespace

// ------------------------------------------------------------------ the backend

BackendClient& PFManager::client() {
    if (!g_client) g_client = std::make_shared<OfflineBackendClient>();
    return *g_client;
}

// The old client loses this owner at once, so a reference taken from client() earlier must not be
// used after the call.
void PFManager::useClient(std::shared_ptr<BackendClient> c) { g_client = std::move(c); }

kv::Ref<PFManager> PFManager::Instance;
std::string PFManager::playFabId;
std::string PFManager::userNickName;

namespace {
// Exists for its initialiser, which registers the reset during static initialisation, before any
// manager is needed.
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&PFManager::resetToProcessStart);
}  // namespace

void PFManager::resetToProcessStart() {
    g_client.reset();
    Instance.reset();
    playFabId.clear();
    userNickName.clear();
}

bool PFManager::IsSignedIn() { return client().isSignedIn(); }

// hasCurrent() comes first because callers may run with no runtime in place, and current() is then
// not reached.
bool PFManager::hubActive() { return kv::Runtime::hasCurrent() && kv::Runtime::current().activeScene() == scene::Hub; }

// Shared failure callback of several requests. It is static and looks the panel up through
// Instance when the error arrives, so it still logs when no manager is left; the sound is kept to
// the hub scene.
void PFManager::commonError(const BackendError& e) {
    if (hubActive()) FXManager0::play(FXManager0::instanceFX, "ner");
    if (auto* ui = Instance.get()) LayoutWidgets::set(ui->messageTextPanelLoginPF, e.errorMessage);
    kv::Log::info("PF Error: " + e.errorMessage);
}

// ------------------------------------------------------------------ lifecycle

void PFManager::awake() { Instance = ref<PFManager>(); }

void PFManager::onDestroy() {
    // Another manager may have taken Instance in its awake() before this one is destroyed;
    // clearing it unconditionally would cut that one off from its answers.
    if (Instance.raw() == this) Instance.reset();
}

void PFManager::start() {
    FXManager0::Take();
    // The flag lives outside the manager, so it is cleared here to let the first press on the new
    // leaderboard panel request its rows.
    Controlador::leaderboardLlamado = false;
    auto& creds = runtime().credentials();
    auto email = creds.load(kEmailKey);
    auto token = creds.load(kPasswordKey);
    if (email && token) {
        autoLogin(*email, *token);
        kv::Log::info("Correo usuario y pass existe: True");
    }
    // The last account used here fills the form: after a refused token it only needs the password.
    if (email && LayoutWidgets::get(emailInput).empty()) LayoutWidgets::set(emailInput, *email);
    if (Player::coins != 0) kv::setActive(textoCostoCambiarNick, true);
    startRoutine(nameDisplayLoop());
}

// Polls instead of being notified: userNickName is static and can be set by an answer, so the
// labels catch up within one refresh interval while the hub is active.
kv::Routine PFManager::nameDisplayLoop() {
    for (;;) {
        if (hubActive()) showNameState();
        co_await kv::wait(kNameRefreshSeconds);
    }
}

// Exactly one of the two labels is shown, depending on whether a nickname is known.
void PFManager::showNameState() {
    bool known = !userNickName.empty();
    if (known) LayoutWidgets::set(displayNameText, userNickName);
    kv::setActive(displayNameText, known);
    kv::setActive(socialNameText, !known);
}

void PFManager::showPriceAndNamePanel(bool showNamePanel) {
    kv::setActive(textoCostoCambiarNick, Player::coins != 0);
    kv::setActive(namePanel, showNamePanel);
}

void PFManager::showInterstitial() {
    pauseMusic();
    AdManager::ShowStandardAd();
}

// ------------------------------------------------------------------ signing in

void PFManager::autoLogin(const std::string& email, const std::string& deviceToken) {
    // The client outlives a manager, so start() can run again with the session still open; a
    // second login is then pointless.
    if (IsSignedIn()) return;
    client().loginWithDeviceToken(email, deviceToken, true,
        [email](const BackendLogin& login) {
            // Instance is read when the answer comes, because the manager that asked may be gone
            // by then. Passing false for manual leaves the stored credentials as they are.
            if (auto* self = Instance.get()) self->loginSucceeded(login, false, email);
        },
        [](const BackendError& e) {
            commonError(e);
            // A token the backend refuses (revoked, expired, its account deleted) is not tried
            // again; the e-mail stays for the form. No answer at all keeps it.
            if (e.httpStatus == 400 || e.httpStatus == 401) {
                if (kv::Runtime::hasCurrent()) kv::Runtime::current().credentials().remove(kPasswordKey);
            }
        });
}

void PFManager::LoginButton() {
    SonidoDeBotonFX();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    client().loginWithEmail(email, password, true,
        [email](const BackendLogin& login) {
            if (auto* self = Instance.get()) self->loginSucceeded(login, true, email);
        },
        commonError);
}

// The e-mail and token are kept as a pair. When the login brings no token the old one is removed,
// or the next start() would try a token from an earlier login with this e-mail.
void PFManager::storeSignIn(const std::string& email, const BackendLogin& login) {
    auto& creds = kv::Runtime::current().credentials();
    creds.save(kEmailKey, email);
    // The device keeps the backend's revocable token, never the password itself.
    if (login.deviceToken.empty()) creds.remove(kPasswordKey);
    else creds.save(kPasswordKey, login.deviceToken);
}

// Shared end of automatic and manual logins. The client must already report itself signed in here,
// since BajarDataPF() checks that before asking for the record. Only a manual login rewrites the
// credentials and can lead to an ad.
void PFManager::loginSucceeded(const BackendLogin& login, bool manual, const std::string& email) {
    kv::Log::info(manual ? "Se ha llamado OnLoginSuccess" : "Se ha llamado OnAutoLoginSuccess");
    FXManager0::play(FXManager0::instanceFX, "notif");
    LayoutWidgets::set(messageTextPanelLoginPF, "Logged in!");
    LayoutWidgets::enable(abrirPanelDeleteButton, true);
    playFabId = login.playerId;
    BajarDataPF();
    if (manual) {
        // Read before storeSignIn(), which overwrites the key; afterwards there would be no
        // telling whether an e-mail had been stored before.
        auto before = runtime().credentials().load(kEmailKey);
        storeSignIn(email, login);
        if (before) kv::Log::info("Exito en guardar PP: " + email);
    }
    if (!login.displayName.empty()) {
        userNickName = login.displayName;
        kv::setActive(socialNameText, false);
        kv::setActive(displayNameText, true);
        LayoutWidgets::set(displayNameText, userNickName);
    }
    if (manual) {
        auto& prefs = runtime().prefs();
        // The counter starts at 0 with the first registration on the device and only moves here
        // once it is above 0. After one registration a login leaves it at 0 and shows no ad; after
        // two it stands at 1, and a login with Player::user at 0 makes it 2 and shows one.
        if (prefs.getInt(kSmurfKey) > 0 && Player::user == 0) {
            prefs.setInt(kSmurfKey, saturatingAdd(prefs.getInt(kSmurfKey), 1));
            showInterstitial();
        }
    }
    showPriceAndNamePanel(userNickName.empty());
}

void PFManager::RegisterButton() {
    SonidoDeBotonFX();
    std::string email = LayoutWidgets::get(emailInput);
    std::string password = LayoutWidgets::get(passwordInput);
    // Checked locally in characters, not bytes, so a password that is too short costs no request.
    if (characterCount(password) < kMinPasswordLength) {
        LayoutWidgets::set(messageTextPanelLoginPF, "Password is too short!");
        FXManager0::play(FXManager0::instanceFX, "ner");
        return;
    }
    client().registerWithEmail(email, password,
        [email](const BackendLogin& login) {
            kv::Log::info("Se ha llamado OnRegisterSuccess");
            PFManager* self = Instance.get();
            if (self) LayoutWidgets::set(self->messageTextPanelLoginPF, "Registered and logged in!");
            FXManager0::play(FXManager0::instanceFX, "notif");
            playFabId = login.playerId;
            auto& rt = kv::Runtime::current();
            auto& creds = rt.credentials();
            // The first account made on a device takes the local progress; later ones start afresh.
            if (creds.load(kEmailKey)) Player::ResetPlayerValues();
            // Uploads the values as they stand after the possible reset, so the new account's
            // record begins with either the local progress or fresh values.
            GuardarDataPF();
            // Must follow the kEmailKey test above: storing first would make every registration
            // look like a later one and reset the progress that the first account should take
            // over.
            storeSignIn(email, login);
            auto& prefs = rt.prefs();
            // The first registration stores 0, so the test below fails and no ad appears; the
            // second stores 1 and passes it if Player::user is 0.
            if (!prefs.hasKey(kSmurfKey)) prefs.setInt(kSmurfKey, 0);
            else prefs.setInt(kSmurfKey, saturatingAdd(prefs.getInt(kSmurfKey), 1));
            if (prefs.getInt(kSmurfKey) > 0 && Player::user == 0) {
                pauseMusic();
                AdManager::ShowStandardAd();
            }
            if (self) self->showPriceAndNamePanel(true);
        },
        commonError);
}

void PFManager::ResetPasswordButton() {
    SonidoDeBotonFX();
    client().sendRecoveryEmail(LayoutWidgets::get(emailInput), titleId,
        [] {
            FXManager0::play(FXManager0::instanceFX, "notif");
            if (auto* self = Instance.get()) LayoutWidgets::set(self->messageTextPanelLoginPF, "Password recovery email sent!");
        },
        commonError);
}

// ------------------------------------------------------------------ the cloud record

std::string PFManager::StringParaSubir() { return CloudRecord::encode(); }

// Replaces local progress with a downloaded record. Text that does not decode changes nothing.
void PFManager::PartirDatosDescargados(const std::string& text) {
    auto values = CloudRecord::decode(text);
    if (!values) {
        kv::Log::info("Datos descargados no validos; se conserva el progreso local");
        return;
    }
    // Applied and stored as one step: a record that cannot be stored leaves the local one in place.
    SLM::SaveStep([&values] {
        const auto& fields = Player::fields();
        // Values are matched to fields by position alone, so decode() must yield one for each
        // entry of Player::fields(), in the same order as the encoded record.
        for (std::size_t i = 0; i < fields.size(); ++i) *fields[i].value = (*values)[i];
        SLM::Save_ALL();
    });
}

// Uploads the whole record under a single key. Without a session nothing is sent or queued; the
// local values simply stay.
void PFManager::GuardarDataPF() {
    if (!IsSignedIn()) {
        if (hubActive()) FXManager0::play(FXManager0::instanceFX, "ner");
        kv::Log::info("No se subira data pues no esta loggeado");
        return;
    }
    client().updateUserData({{kDataKey, StringParaSubir()}},
        [] {
            if (hubActive()) FXManager0::play(FXManager0::instanceFX, "notif");
            // Encodes the record again, so the log shows the values at the time of the answer,
            // which may have moved on since the upload.
            kv::Log::info("Exitosamente se guardo en la nube:  " + StringParaSubir() + " ");
        },
        commonError);
}

void PFManager::BajarDataPF() {
    if (!IsSignedIn()) {
        FXManager0::play(FXManager0::instanceFX, "ner");
        kv::Log::info("No se bajara data pues no esta loggeado");
        return;
    }
    client().getUserData(
        [](const BackendClient::UserData& data) {
            auto it = data.find(kDataKey);
            // An account without a stored record keeps the local progress untouched.
            if (it == data.end()) {
                FXManager0::play(FXManager0::instanceFX, "ner");
                kv::Log::info("Datos no descargados del todo");
                return;
            }
            kv::Log::info("Exitosamente se Bajo de la nube:  " + it->second + " ");
            FXManager0::play(FXManager0::instanceFX, "notif");
            PartirDatosDescargados(it->second);
        },
        [](const BackendError&) { FXManager0::play(FXManager0::instanceFX, "ner"); });
}

// ------------------------------------------------------------------ the leaderboard

void PFManager::SendLeaderboard(int score) {
    // The caller passes the full sum to send, and the failure callback puts that same sum back. If
    // 50 was sent and 5 has been stored since, Player::score becomes 55; Controlador::score is
    // cleared because its points are already in the 50.
    client().updateStatistic(kStatistic, score,
        [] {
            kv::Log::info("Puntuacion subida al Leaderboard exitosamente");
            Controlador::score = 0;
            Player::score = 0;
            SLM::Save_score();
        },
        [score](const BackendError&) {
            // Everything that was sent waits again, on top of anything stored since.
            Player::score = saturatingAdd(Player::score, score);
            SLM::Save_score();
            Controlador::score = 0;
            kv::Log::info("Fallo al intentar subir el leaderboard");
        });
}

// Returns true when the points were handed to the backend, which does not yet mean they arrived,
// and false when they were only stored. With 30 in Controlador::score and 20 in Player::score, 50
// is sent if signed in; otherwise 50 is saved in Player::score and Controlador::score drops to 0.
bool PFManager::ReportarScore() {
    if (IsSignedIn()) {
        int points = saturatingAdd(Controlador::score, Player::score);
        SendLeaderboard(points);
        Player::score = 0;
        SLM::Save_score();
        return true;
    }
    Player::score = saturatingAdd(Player::score, Controlador::score);
    SLM::Save_score();
    Controlador::score = 0;
    return false;
}

// Works as a ladder: without a session it opens the login panel, without a nickname the name panel
// over the leaderboard, and only with both does it request rows.
void PFManager::LlamarLeaderboardBoton() {
    SonidoDeBotonFX();
    if (!IsSignedIn()) {
        FXManager0::play(FXManager0::instanceFX, "ner");
        kv::setActive(panelLoginPF, true);
        LayoutWidgets::set(messageTextPanelLoginPF, kLoginToSeeLeaderboard);
        return;
    }
    if (userNickName.empty()) {
        kv::setActive(leaderboardPanel, true);
        kv::setActive(namePanel, true);
        return;
    }
    if (!Controlador::leaderboardLlamado) {
        // The rows belong to this manager's own panels, so the callbacks hold a reference to it
        // and test it, instead of using Instance, which may be another manager by then.
        auto self = ref<PFManager>();
        client().getLeaderboard(kStatistic, 0, kTopRows,
            [self](const BackendClient::Entries& entries) {
                if (self) self->addRows(entries, self->leaderboardParent.get(), false);
            },
            commonError);
        client().getLeaderboardAroundPlayer(kStatistic, kAroundRows,
            [self](const BackendClient::Entries& entries) {
                if (self) self->addRows(entries, self->myLeaderboardParent.get(), true);
            },
            commonError);
    }
    kv::setActive(leaderboardPanel, true);
    Controlador::leaderboardLlamado = true;
}

void PFManager::addRows(const BackendClient::Entries& entries, kv::Object* parent, bool markOwnRow) {
    // Checked before the loop, since without a parent or a registered template no row can be made.
    if (!parent || rowTemplate.empty() || !runtime().hasTemplate(rowTemplate)) return;
    for (const auto& e : entries) {
        auto row = runtime().spawn(rowTemplate, parent->position(), {}, parent);
        if (!row) continue;
        const auto& cells = row->children();
        // The template's first three children are taken as rank, name and score, in that order; a
        // row with fewer is left unfilled. Positions count from 0, so the leader's 0 is shown as
        // 1.
        if (cells.size() >= 3) {
            LayoutWidgets::set(*cells[0], std::to_string(e.position + 1));
            LayoutWidgets::set(*cells[1], e.displayName);
            LayoutWidgets::set(*cells[2], std::to_string(e.statValue));
        }
        if (markOwnRow && e.playerId == playFabId) LayoutWidgets::colour(*row, Palette::Ui::ownRow);
    }
}

// ------------------------------------------------------------------ names and deletion

void PFManager::SubmitNicknameButton() {
    SonidoDeBotonFX();
    // Player::coins counts name changes here: at 0 the change is free, above that it costs
    // kNameChangePrice in platino. This only tests the balance; the price is taken when the
    // backend accepts the name.
    if (Player::coins != 0 && Player::platino < kNameChangePrice) {
        kv::setActive(textoCostoCambiarNick, true);
        FXManager0::play(FXManager0::instanceFX, "ner");
        return;
    }
    auto self = ref<PFManager>();
    client().updateDisplayName(LayoutWidgets::get(nameInput),
        [self](const std::string& name) {
            FXManager0::play(FXManager0::instanceFX, "notif");
            userNickName = name;
            if (self) {
                kv::setActive(self->namePanel, false);
                kv::setActive(self->socialNameText, false);
                kv::setActive(self->displayNameText, true);
                LayoutWidgets::set(self->displayNameText, name);
            }
            // Runs even if the panel has gone, since the name has changed on the backend. The
            // first change moves coins from 0 to 1 without charge; the next takes the price and
            // makes it 2.
            if (Player::coins != 0) {
                Player::platino -= kNameChangePrice;
                SLM::Save_platino();
                Player::coins = saturatingAdd(Player::coins, 1);
            } else {
                Player::coins = 1;
            }
            SLM::Save_coins();
            // Comes last so that the uploaded record already holds the new balance and count.
            GuardarDataPF();
        },
        [self](const BackendError& e) {
            FXManager0::play(FXManager0::instanceFX, "ner");
            if (self) LayoutWidgets::set(self->nameError, e.errorMessage);
        });
}

void PFManager::StartDeletePlayerButton() {
    SonidoDeBotonFX();
    auto self = ref<PFManager>();
    client().deletePlayer(
        [self] {
            if (self) LayoutWidgets::set(self->messageDeletePanelPF, "You successfully deleted your game data!");
            FXManager0::play(FXManager0::instanceFX, "notif");
        },
        [self](const BackendError&) {
            if (self) LayoutWidgets::set(self->messageDeletePanelPF, "Couldn't delete your game data, please try again later");
            FXManager0::play(FXManager0::instanceFX, "ner");
        });
}

void PFManager::PFSocialButton() {
    // Deleting needs a session, so the button follows the sign-in state each time the panel is
    // opened this way.
    LayoutWidgets::enable(abrirPanelDeleteButton, IsSignedIn());
    if (Player::coins != 0) kv::setActive(textoCostoCambiarNick, true);
}

void PFManager::SonidoDeBotonFX() { FXManager0::play(FXManager0::instanceFX, "buttonFX"); }
