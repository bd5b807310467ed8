#pragma once
// One run of the game, in a window or headless, from parsed options.
#include <memory>
#include <string>
#include <vector>
#include "app/Autoplay.h"
#include "app/AutoplayCampaign.h"
#include "app/ExitCodes.h"
#include "app/CommandLine.h"
#include "app/GameLog.h"
#include "app/InputScript.h"
#include "app/SaveFailureNotice.h"
#include "app/WindowMemory.h"

namespace kv {
class Runtime;
class Renderer;
class SdlWindow;
class SdlOffscreen;
}  // namespace kv
class GameState;
class HttpBackendClient;
class NetworkSocialClient;
class LocalBackend;

class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();
    // Checks every option against the game (scenes, --set names, the input
    // file, the data folder) before anything is written; false with a one-line error.
    bool prepare(std::string& error);
    // The exit code of a failed prepare(): no window or picture frame is a failed run,
    // anything else a bad set-up.
    int setUpFailureCode() const { return surfaceFailed_ ? exit_code::kRunFailed : exit_code::kBadSetUp; }
    // Runs to the end; returns the process exit code.
    int run();
    kv::Runtime& runtime() { return *runtime_; }
    GameState& state() { return *state_; }

    static std::string defaultDataDir();
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    // The exit code of a run in which the store refused a write: progress was not saved.
    static constexpr int kProgressNotSaved = exit_code::kProgressNotSaved;

private:
    bool openStores(std::string& error);
    // The window, or the headless pictures' offscreen surface: opened before the stores.
    bool openSurface(std::string& error);
    // The exit code of a run that got to its end.
    int exitCode(bool ranClean);
    // The game server of --backend, or the game's own one on this machine; offline when neither answers.
    void connectBackend();
    void connectSocial();
    std::string dataDir() const;
    void useOutsideWorld();
    // True when the script moved the pointer this frame.
    bool applyScriptedInput();
    void applyInput();
    void finish();
    // After a frame: the campaign's records and its end; true once it is over.
    bool campaignOver();
    // A run that ends before its campaign does: the campaign's last record says so.
    void endCampaign();
    int runHeadless();
    struct WindowRun;
    int runWindow();
    // One frame of the window; false when the run is over.
    bool windowFrame(WindowRun& run);
    int endWindow(WindowRun& run);
    // Pictures of the frame: due once the run's time has reached them.
    bool screenshotDue() const;
    void takeDueScreenshots(kv::Renderer& renderer);
    bool reportUntakenScreenshots();

    Options options_;
    std::string dataDir_;  // the player's data folder in use
    // The run's game, in the runtime's slot; declared first, so it outlives every component.
    std::unique_ptr<GameLog> log_;  // a window run's log file
    std::unique_ptr<GameState> state_;
    std::unique_ptr<kv::Runtime> runtime_;
    std::vector<InputAction> actions_;
    std::size_t nextAction_ = 0;
    bool releasePending_ = false;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<AutoplayCampaign> campaign_;
    std::vector<ScreenshotRequest> screenshots_;  // in order of time
    std::size_t nextScreenshot_ = 0;
    bool screenshotFailed_ = false;
    bool scriptFailed_ = false;  // a scripted action found nothing to act on
    bool surfaceFailed_ = false;  // the window (or the pictures' surface) did not open
    std::unique_ptr<kv::SdlWindow> window_;
    std::unique_ptr<kv::SdlOffscreen> offscreen_;
    WindowPlacement placement_;  // the window as it opened
    SaveFailureNotice saveNotice_;
    // Declared last: the client goes before the server it talks to, both before the runtime.
    std::unique_ptr<LocalBackend> localBackend_;
    std::shared_ptr<HttpBackendClient> backend_;
    std::shared_ptr<NetworkSocialClient> social_;
};
