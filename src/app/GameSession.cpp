#include "app/GameSession.h"
#include "platform/audio/OfflineRender.h"
#include "platform/audio/WavFile.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "app/ExitCodes.h"
#include "app/IconPainter.h"
#include "app/WindowMemory.h"
#include "app/HostServices.h"
#include "app/LocalBackend.h"
#include "app/PageKeyboard.h"
#include "online/AdManager.h"
#include "online/HttpBackendClient.h"
#include "online/NetworkSocialClient.h"
#include "online/SocialLinks.h"
#include "meta/MenuScript.h"
#include "meta/SocialScript.h"
#include "platform/device/Clipboard.h"
#include "platform/render/PictureDecoder.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "online/BackendManager.h"
#include "meta/ClaimTime.h"
#include "online/ReminderScheduler.h"
#include "online/GameLinks.h"
#include "online/VersionCheck.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/TextDownload.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppExit.h"
#include "platform/device/Reachability.h"
#include "platform/render/FramePainter.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/store/FileCredentialStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/BackKey.h"
#include "scenes/LevelDataRefusal.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/kit/TextField.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/StateRegistry.h"

namespace fs = std::filesystem;

namespace {
constexpr double kMaxWindowFrame = 1.0 / 3.0;  // a stalled window does not fast-forward the game
constexpr int kWindowWidth = WindowPlacement::kDefaultWidth, kWindowHeight = WindowPlacement::kDefaultHeight;
// Headless pictures have the default window's size, so they look like the window.
constexpr int kPictureWidth = kWindowWidth, kPictureHeight = kWindowHeight;
constexpr int kWindowIconSize = 64;  // pixels; the desktop scales it
constexpr double kScreenshotSlack = 1e-6;  // frame times are sums of 1/60 s

// A file the run will write (a picture, the trace): its folder must exist, and the
// name must not be taken by anything but a regular file (a folder, a pipe, a device).
bool checkOutputFile(const std::string& flag, const std::string& path, std::string& error) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error = flag + ": no folder " + folder.string() + " for " + path;
        return false;
    }
    auto st = fs::symlink_status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(fs::status(path, ec))) {
        error = flag + ": " + path + " is not a regular file";
        return false;
    }
    return true;
}
}  // namespace

GameSession::GameSession(Options options)
    : options_(std::move(options)), state_(std::make_unique<GameState>()), runtime_(std::make_unique<kv::Runtime>()) {
    runtime_->setGameData(state_.get());
}
GameSession::~GameSession() {
    // The notice goes before the runtime that owns the store.
    runtime_->prefs().setErrorObserver(nullptr);
    if (backend_) BackendManager::useClient(*runtime_, nullptr);
    if (social_) SocialScript::useClient(*runtime_, nullptr);
    social_.reset();
    backend_.reset();
    localBackend_.reset();
    // The desktop's reminders keep the store, which goes with the runtime.
    ReminderScheduler::useService(*runtime_, nullptr);
    kv::Trace::get().closeFile();
    if (log_) kv::Trace::get().setLogEcho({});
}

std::string GameSession::defaultDataDir() {
#ifdef __EMSCRIPTEN__
    // The web build under Node sees the compiler's made-up home (/home/web_user), not the
    // user's: its progress goes under the current folder instead. (The page names its own.)
    return "korvalis-data";
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvalis";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvalis";
    return ".korvalis";
}

bool GameSession::prepare(std::string& error) {
    auto& rt = *runtime_;
    if (options_.clockOffset != 0) ClaimTime::shiftClock(rt, std::chrono::seconds(options_.clockOffset));
    kv::Random::seed(options_.seed);
    bootGame(rt);
    registerTemplates(rt);
    registerScenes(rt);

    if (!rt.hasScene(options_.scene)) {
        error = "unknown scene " + std::to_string(options_.scene);
        return false;
    }
    for (auto& [name, value] : options_.sets) {
        const StateField* f = state_->registry().find(name);
        if (!f) {
            error = "--set: unknown name " + name;
            return false;
        }
        if (f->accepts && !f->accepts(value)) {
            error = "--set: malformed value for " + name + ": " + value;
            return false;
        }
    }
    if (!options_.inputFile.empty()) {
        auto actions = loadInputScript(options_.inputFile, error);
        if (!actions) return false;
        actions_ = std::move(*actions);
    }
    for (const auto& shot : options_.screenshots)
        if (!checkOutputFile("--screenshot", shot.path, error)) return false;
    if (!options_.traceFile.empty() && !checkOutputFile("--trace", options_.traceFile, error)) return false;
    screenshots_ = options_.screenshots;
    std::stable_sort(screenshots_.begin(), screenshots_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.seconds < b.seconds; });
    // Everything that can fail without writing is tried first: the data folder comes last.
    if (!openSurface(error)) {
        surfaceFailed_ = true;
        return false;
    }
    if (!openStores(error)) return false;
    if (!options_.traceFile.empty() && !kv::Trace::get().openFile(options_.traceFile, error)) return false;
    if (!options_.headless) {
        log_ = std::make_unique<GameLog>();
        std::string logError;
        if (!log_->open(dataDir_, logError)) std::fprintf(stderr, "%s\n", logError.c_str());
        kv::Trace::get().setLogEcho([log = log_.get()](const std::string& level, const std::string& text) {
            log->write(level, text);
        });
    }

    // Progress fields go to the store before the scene loads, so the game reads them back.
    for (auto& [name, value] : options_.sets) state_->registry().find(name)->write(value);
    AdManager::useHouseAds(rt, options_.ads);
#ifdef NDEBUG
    MenuScript::offerDeveloperTools(rt, options_.developerTools);
#else
    MenuScript::offerDeveloperTools(rt, true);
#endif
    connectBackend();
    // Headless runs keep the reminders on the trace; a window reaches the desktop's.
    if (!options_.headless) ReminderScheduler::useService(rt, host::reminders(rt.prefs()));
    useOutsideWorld();
    if (options_.autoplay)
        autoplay_ = std::make_unique<Autoplay>(options_.autoplayRate, options_.autoplayDelay, options_.autoplayLevel,
                                               options_.autoplayCampaign, options_.autoplayAimError, options_.seed);
    if (options_.autoplayCampaign)
        campaign_ = std::make_unique<AutoplayCampaign>(options_.autoplayTries, [](const std::string& line) {
            std::cout << line << std::endl;
        });
    rt.loadSceneNow(options_.scene);
    return true;
}

namespace {
std::string noDisplayHint() {
    const bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
    std::string said = x11 || wayland ? " (DISPLAY or WAYLAND_DISPLAY is set, but its display could not be reached)"
                                      : " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return said + "; run with --headless to play without a window";
}
}  // namespace

bool GameSession::openSurface(std::string& error) {
    if (!options_.headless) {
        // Read, not written: a data folder that does not exist yet gives the default window.
        placement_ = WindowMemory::load(dataDir());
        window_ = std::make_unique<kv::SdlWindow>();
        if (!window_->open("Korvalis", placement_.width, placement_.height, error)) {
            if (!std::getenv("SDL_VIDEODRIVER")) error += noDisplayHint();
            return false;
        }
        // With no display, the video system falls back to drawing nowhere: a window nobody sees
        // would play on for ever. Asked for by name (SDL_VIDEODRIVER), such a driver is meant.
        const std::string driver = window_->videoDriver();
        if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
            window_.reset();
            error = "no display to open a window on" + noDisplayHint();
            return false;
        }
        window_->setFullscreen(placement_.fullscreen);
        if (kv::PixelBuffer icon; IconPainter::paint(kWindowIconSize, icon, error)) window_->setIcon(icon);
        return true;
    }
    // Headless frames are drawn only when a picture is due.
    if (screenshots_.empty()) return true;
    offscreen_ = std::make_unique<kv::SdlOffscreen>();
    return offscreen_->open(kPictureWidth, kPictureHeight, error);
}

std::string GameSession::dataDir() const { return options_.dataDir.empty() ? defaultDataDir() : options_.dataDir; }

void GameSession::connectBackend() {
    BackendManager::titleId = KORVALIS_TITLE_ID;
    std::string url = options_.backendUrl;
    if (url.empty()) {
        std::string error;
        localBackend_ = LocalBackend::start(dataDir(), KORVALIS_TITLE_ID, error);
        if (!localBackend_) {
            // No reason: there is no server of the game's own here (the web build under Node).
            if (!error.empty()) kv::Log::info("The game's own server did not start (" + error + "); playing offline");
            connectSocial();  // another server of the social network may still be reached
            return;
        }
        url = localBackend_->baseUrl();
    }
    GameLinks::followBackend(url);
    backend_ = std::make_shared<HttpBackendClient>(url, KORVALIS_TITLE_ID);
    BackendManager::useClient(*runtime_, backend_);
    connectSocial();
}

// The social network of this build, by default the game's backend; the player may type another server.
void GameSession::connectSocial() {
    social_ = std::make_shared<NetworkSocialClient>(SocialLinks::server(), SocialLinks::clientId());
    SocialScript::useClient(*runtime_, social_);
}

// Headless runs never touch the desktop or the network: the connection is up
// unless --offline, the published version is the installed one unless
// --latest-version, and opened addresses go on the trace.
void GameSession::useOutsideWorld() {
    const bool desktop = !options_.headless;
    if (options_.offline) kv::NetworkReachability::install(std::make_unique<kv::FixedReachability>(kv::Reachability::NotReachable));
    else if (desktop) kv::NetworkReachability::install(host::reachability());
    else kv::NetworkReachability::install(nullptr);
    if (options_.latestVersion) kv::TextDownload::install(std::make_unique<kv::FixedTextDownload>(*options_.latestVersion));
    else if (desktop) kv::TextDownload::install(host::textDownload());
    else kv::TextDownload::install(std::make_unique<kv::FixedTextDownload>(std::to_string(VersionCheck::kInstalledVersion)));
    if (desktop) kv::UrlOpener::install(host::urlOpener());
    else kv::UrlOpener::install(nullptr);
    if (desktop) kv::Clipboard::install(std::make_unique<kv::SdlClipboard>());
    else kv::Clipboard::install(nullptr);
    // The page has no picture decoder: a linked profile shows the guest's picture there.
#ifndef __EMSCRIPTEN__
    kv::PictureDecoder::install(std::make_shared<kv::SdlPictureDecoder>());
#endif
}

bool GameSession::openStores(std::string& error) {
    std::string dir = dataDir();
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        if (!fs::create_directories(dir, ec)) {
            error = "cannot create data folder " + dir + ": " + ec.message();
            return false;
        }
    }
    if (!fs::is_directory(dir, ec) || access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = "cannot use data folder " + dir + ": not a readable and writable folder";
        return false;
    }
    host::keepStoresDurable();
    // A window run keeps the sign-in in the desktop's keyring when one answers at once;
    // headless runs never touch the desktop.
    std::unique_ptr<kv::CredentialStore> creds;
    if (!options_.headless) creds = host::credentials(dir);
    // Every file is checked before any is written: a key file that would be refused leaves no
    // new progress store behind.
    const std::string keyPath = dir + "/" + kv::FileCredentialStore::kKeyFileName;
    if (!creds && !kv::FileCredentialStore::keyUsable(keyPath, error)) {
        error = "cannot open credential store " + dir + "/" + kv::FileCredentialStore::kDatabaseFileName + ": " + error;
        return false;
    }
    auto prefs = kv::SqlitePreferenceStore::open(dir + "/" + kv::SqlitePreferenceStore::kFileName, error);
    if (!prefs) return false;
    if (!creds) creds = kv::FileCredentialStore::open(dir + "/" + kv::FileCredentialStore::kDatabaseFileName, keyPath, error);
    if (!creds) return false;
    // The store has logged the error line; the player is told on screen, the run's end says so.
    prefs->setErrorObserver([this](const std::string& message) {
        saveNotice_.report(message, runtime_->time().unscaledTime);
        if (options_.headless) std::cerr << "korvalis: progress not saved: " << message << "\n";
    });
    runtime_->setPrefs(std::move(prefs));
    runtime_->setCredentials(std::move(creds));
    dataDir_ = dir;
    return true;
}

void GameSession::applyInput() {
    bool scripted = applyScriptedInput();
    if (autoplay_) runtime_->setPointer(autoplay_->next(*runtime_, scripted));
}

bool GameSession::applyScriptedInput() {
    auto& rt = *runtime_;
    // The run goes on (its trace and state stay whole) but ends as a failure.
    auto scriptMiss = [this](const std::string& what) {
        kv::Log::error("input: " + what);
        std::cerr << "korvalis: input: " << what << "\n";
        scriptFailed_ = true;
    };
    kv::PointerState p = rt.pointer();
    p.down = p.up = false;
    bool acted = false;
    if (releasePending_) {
        p.up = true;
        p.held = false;
        releasePending_ = false;
        acted = true;
    }
    double now = rt.time().unscaledTime + kHeadlessFrame;  // the time this frame will reach
    auto& cam = rt.camera();
    while (nextAction_ < actions_.size() && actions_[nextAction_].at <= now + 1e-9) {
        const InputAction& a = actions_[nextAction_++];
        acted = acted || (a.kind != InputAction::Kind::Press && a.kind != InputAction::Kind::Type);
        switch (a.kind) {
        case InputAction::Kind::Tap:
            p.screen = cam.worldToScreen({a.x, a.y});
            p.down = p.held = true;
            releasePending_ = true;
            break;
        case InputAction::Kind::TapTag: {
            kv::Object* best = nullptr;
            for (kv::Object* o : rt.findAllWithTag(a.name))
                if (!best || o->position().xy().lengthSquared() < best->position().xy().lengthSquared()) best = o;
            if (!best) {
                scriptMiss("nothing tagged " + a.name + " to tap at " + std::to_string(a.at) + " s");
                break;
            }
            p.screen = cam.worldToScreen(best->position().xy());
            p.down = p.held = true;
            releasePending_ = true;
            break;
        }
        case InputAction::Kind::Press: {
            kv::Button* button = nullptr;
            for (auto* b : rt.findComponents<kv::Button>())
                if (b->object().name == a.name) { button = b; break; }
            // A button that is there but locked takes the press as a player's tap would: not at all.
            if (!button) scriptMiss("no button " + a.name + " to press at " + std::to_string(a.at) + " s");
            else if (!button->press()) kv::Log::error("input: button " + a.name + " cannot be pressed now");
            break;
        }
        case InputAction::Kind::Type: {
            TextField* field = nullptr;
            for (auto* f : rt.findComponents<TextField>())
                if (f->object().name == a.name) { field = f; break; }
            kv::Text* value = field ? field->value.get() : nullptr;
            if (value) value->text = a.text;
            else kv::Log::error("input: no entry field " + a.name + " to type into");
            break;
        }
        case InputAction::Kind::Down:
            p.screen = cam.worldToScreen({a.x, a.y});
            p.down = p.held = true;
            break;
        case InputAction::Kind::Up:
            p.up = true;
            p.held = false;
            break;
        }
    }
    rt.setPointer(p);
    return acted;
}

bool GameSession::campaignOver() {
    if (!campaign_) return false;
    campaign_->watch(*runtime_);
    return campaign_->over();
}

void GameSession::endCampaign() {
    if (campaign_ && !campaign_->over())
        campaign_->stop(*runtime_, AutoplayCampaign::End::OutOfTime,
                        "the run ended at " + std::to_string(static_cast<int>(runtime_->time().unscaledTime)) +
                            " s, before level " + std::to_string((*state_).record.level + 1));
}

void GameSession::finish() {
    if (options_.dumpState) std::cout << state_->registry().dump().dump() << std::endl;
}

bool GameSession::screenshotDue() const {
    return nextScreenshot_ < screenshots_.size() &&
           runtime_->time().unscaledTime >= screenshots_[nextScreenshot_].seconds - kScreenshotSlack;
}

void GameSession::takeDueScreenshots(kv::Renderer& renderer) {
    if (!screenshotDue()) return;
    kv::PixelBuffer picture;
    std::string error;
    bool read = renderer.readPixels(picture, error);
    for (; screenshotDue(); ++nextScreenshot_) {
        const std::string& path = screenshots_[nextScreenshot_].path;
        if (!read || !kv::PngWriter::write(path, picture, error)) {
            std::cerr << "korvalis: " << error << "\n";
            screenshotFailed_ = true;
        }
    }
}

// A picture asked for after the end of the run is a failure, not a silent skip.
bool GameSession::reportUntakenScreenshots() {
    for (; nextScreenshot_ < screenshots_.size(); ++nextScreenshot_) {
        std::cerr << "korvalis: no screenshot " << screenshots_[nextScreenshot_].path << ": the run ended at "
                  << runtime_->time().unscaledTime << " s\n";
        screenshotFailed_ = true;
    }
    return !screenshotFailed_;
}

int GameSession::runHeadless() {
    auto& rt = *runtime_;
    // Frames are drawn only when a picture is due: the simulation does not depend on drawing.
    kv::FramePainter painter;
    if (offscreen_) {
        rt.setDrawHook([&](kv::Runtime& r) {
            if (!screenshotDue()) return;
            painter.paint(r, offscreen_->renderer());
            saveNotice_.paint(offscreen_->renderer(), r.time().unscaledTime);
            takeDueScreenshots(offscreen_->renderer());
        });
    }
    // A campaign without --seconds runs until it ends itself.
    auto frames = options_.seconds ? static_cast<long long>(std::ceil(*options_.seconds / kHeadlessFrame - 1e-9))
                                   : std::numeric_limits<long long>::max();
    // With --audio-out the mixer is rendered after each frame, as a sound card would play it.
    std::optional<kv::OfflineRender> sound;
    if (!options_.audioOutFile.empty()) {
        sound.emplace();
        rt.setAudioDeviceOpen(true);
    }
    for (long long i = 0; i < frames && !kv::AppExit::requested(); ++i) {
        applyInput();
        rt.frame(kHeadlessFrame);
        if (sound) sound->renderTo(rt.mixer(), double(i + 1) * kHeadlessFrame);
        // Every answer to this frame's requests lands on the next frame, however fast the machine.
        if (backend_) backend_->waitForAnswers();
        if (social_) social_->waitForAnswers();
        if (campaignOver()) break;
    }
    rt.setDrawHook(nullptr);
    std::string soundError;
    if (sound && !kv::WavFile::write(options_.audioOutFile, sound->stereo(), kv::AudioMixer::sampleRate(), soundError)) {
        std::cerr << "korvalis: " << soundError << "\n";
        scriptFailed_ = true;
    }
    endCampaign();
    finish();
    const bool stuck = campaign_ && campaign_->end() == AutoplayCampaign::End::Stuck;
    if (!LevelDataRefusal::last(rt).empty()) {
        std::cerr << "korvalis: level data refused: " << LevelDataRefusal::last(rt) << "\n";
        reportUntakenScreenshots();
        return exit_code::kLevelDataRefused;
    }
    return exitCode(!stuck);
}

int GameSession::exitCode(bool ranClean) {
    bool pictures = reportUntakenScreenshots();
    return pictures && ranClean && !scriptFailed_ ? exit_code::kSuccess : exit_code::kRunFailed;
}

// What a window run keeps from frame to frame.
struct GameSession::WindowRun {
    kv::SdlAudioDevice audioDevice;
    kv::FramePainter painter;
    kv::PointerState pointer;
    std::chrono::steady_clock::time_point last;
};

int GameSession::runWindow() {
    auto& rt = *runtime_;
    auto run = std::make_unique<WindowRun>();  // the window was opened before the stores, in prepare()
    std::string error;
    // Sound is welcome but not required: without a device the mixer follows the frame clock.
    if (run->audioDevice.open(rt.mixer(), error)) rt.setAudioDeviceOpen(true);
    else kv::Log::info("playing without sound: " + error);
    rt.setDrawHook([this, r = run.get()](kv::Runtime& rt) {
        r->painter.debugView = window_->debugViewToggled();
        r->painter.paint(rt, window_->renderer());
        saveNotice_.paint(window_->renderer(), rt.time().unscaledTime);
        takeDueScreenshots(window_->renderer());  // read before the frame is shown
    });
    run->last = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    // The page calls for each frame and keeps the run while it is open: this call never returns.
    // A run that ends (its --seconds, a finished campaign) is ended as on the desktop, and the
    // page says so and offers to start again, instead of standing still.
    struct Loop {
        GameSession* session;
        WindowRun* run;
    };
    emscripten_set_main_loop_arg(
        [](void* loop) {
            auto* l = static_cast<Loop*>(loop);
            if (l->session->windowFrame(*l->run)) return;
            emscripten_cancel_main_loop();
            const int code = l->session->endWindow(*l->run);
            EM_ASM({ if (Module.korvalisEnded) Module.korvalisEnded($0); }, code);
        },
        new Loop{this, run.release()}, 0, 1);
    return exit_code::kSuccess;
#else
    while (windowFrame(*run)) {
    }
    return endWindow(*run);
#endif
}

bool GameSession::windowFrame(WindowRun& run) {
    auto& rt = *runtime_;
    kv::SdlWindow& window = *window_;
    if (!window.pollEvents(run.pointer)) return false;
    rt.setKeyboard(window.keyboard());
    if (window.keyboard().back) BackKey::press(rt);
    if (window.keyboard().hidden) BackKey::pause(rt);
#ifdef __EMSCRIPTEN__
    PageKeyboard::exchange(rt);
#endif
    kv::PixelRect vp = window.viewport();
    rt.camera().screenSize = {static_cast<float>(vp.w), static_cast<float>(vp.h)};
    if (actions_.empty() && !autoplay_) rt.setPointer(run.pointer);
    else applyInput();
    auto now = std::chrono::steady_clock::now();
    double dt = std::min(kMaxWindowFrame, std::chrono::duration<double>(now - run.last).count());
    run.last = now;
    rt.frame(dt);
    window.present();
    if (options_.seconds && rt.time().unscaledTime >= *options_.seconds) return false;
    return !kv::AppExit::requested() && !campaignOver();
}

int GameSession::endWindow(WindowRun& run) {
    runtime_->setDrawHook(nullptr);
    // The next run opens the window as the player left it.
    kv::PixelRect size = window_->windowedSize();
    WindowPlacement left{size.w, size.h, window_->fullscreen()};
    std::string error;
    if (left != placement_ && !WindowMemory::save(dataDir_, left, error)) kv::Log::error(error);
    endCampaign();
    finish();
    return exitCode(true);
}

int GameSession::run() {
    const int code = options_.headless ? runHeadless() : runWindow();
    if (!saveNotice_.any()) return code;
    std::cerr << "korvalis: " << saveNotice_.count() << " store write(s) failed, the first: "
              << saveNotice_.firstMessage() << "\n";
    return kProgressNotSaved;
}
