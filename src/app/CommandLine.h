#pragma once
// The command line of the game and the headless runner. Keep it stable: tests,
// the autoplay bot and people checking the game use it.
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "app/Autoplay.h"
#include "app/AutoplayCampaign.h"
#include "content/SceneId.h"
#include "platform/ads/AdBehaviour.h"

struct ScreenshotRequest {
    std::string path;
    double seconds = 0;
};

struct Options {
    // The intro: the game's first screen.
    static constexpr int kDefaultScene = scene::Intro;

    bool headless = false;
    int scene = kDefaultScene;
    bool sceneGiven = false;
    // A headless run's length in simulated seconds: above 0, at most three days.
    static constexpr double kMaxSeconds = 3 * 24 * 3600.0;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the user's data folder
    std::vector<std::pair<std::string, std::string>> sets;
    std::string inputFile;
    std::string traceFile;
    std::string audioOutFile;  // a headless run's mixed sound, as a WAV file
    bool dumpState = false;
    bool autoplay = false;
    double autoplayRate = Autoplay::kDefaultRate;
    double autoplayDelay = Autoplay::kDefaultDelay;
    double autoplayAimError = 0;  // world units around the aim point a bot's tap lands in
    int autoplayLevel = 0;  // the level the bot picks on the world map (15 w + k); 0: the highest offered
    // The campaign: level after level from a fresh store, to `level` 90 or the tries limit (AutoplayCampaign).
    bool autoplayCampaign = false;
    int autoplayTries = AutoplayCampaign::kDefaultTries;
    std::vector<ScreenshotRequest> screenshots;
    // How the house ads behave: ready, never ready, or ready but failing when shown.
    kv::AdBehaviour ads = kv::AdBehaviour::Ready;
    // The game server (http://host:port); empty: the game runs its own on this machine.
    std::string backendUrl;
    // Seconds the game's wall clock runs ahead (or behind) the device's: factory cycles without the wait.
    long long clockOffset = 0;
    static constexpr long long kMaxClockOffset = 100LL * 366 * 24 * 3600;
    // The outside world: no connectivity at all, and the text the version check reads.
    bool offline = false;
    // --dev: the main menu's developer panel (a debug build has it without the flag).
    bool developerTools = false;
    std::optional<std::string> latestVersion;
    bool help = false;
    bool version = false;
    // The game's own data (level tables); empty: found beside the binary (DataRoot).
    std::string dataRoot;
    // --render-icon SIZE FILE: writes the game's icon and exits, running no game.
    int iconSize = 0;
    std::string iconFile;
};

// Parses argv; on a bad flag or value returns nullopt and a one-line error.
// The flags are one table in CommandLine.cpp, which also makes the two texts below.
std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error);
// The same for the arguments after the program's name.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The one-paragraph synopsis of every flag, printed after a bad command line.
const char* usageText();
// --help: the synopsis, a line per flag and the exit codes. The README's flag list
// is this text (scripts/readme-flags writes it there).
const char* helpText();
// The game's version, from the build's project version.
const char* versionText();
