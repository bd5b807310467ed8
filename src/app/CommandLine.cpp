/*
 * Turns the program's arguments into an Options value in one pass from left to right, and supplies
 * the usage and version texts. Each flag takes its value, if it has one, from the argument after
 * it and is checked on the spot; the first bad one ends the parse with an empty result and a
 * message in `error`. Rules that join several flags wait until the loop is over, when all of them
 * are known. Printing the texts or the error is left to the caller.
 */
#include "app/CommandLine.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include "app/IconPainter.h"
#include "state/StateRegistry.h"

// Written by hand, not built from the parser's flags: a flag added to or dropped from
// parseCommandLine has to be changed here too.
const char* usageText() {
    return "usage: korvalis [--headless] [--scene N] [--seconds S] [--seed K] [--data-dir DIR]\n"
           "                [--set NAME=VALUE]... [--input FILE] [--trace FILE] [--dump-state]\n"
           "                [--autoplay] [--autoplay-rate TAPS] [--autoplay-delay S] [--autoplay-level L]\n"
           "                [--autoplay-campaign] [--autoplay-tries N]\n"
           "                [--screenshot FILE@SECONDS]... [--ads ready|never|fail]\n"
           "                [--backend URL]\n"
           "                [--clock-offset SECONDS]\n"
           "                [--offline] [--latest-version TEXT]\n"
           "                [--data-root DIR] [--render-icon SIZE FILE] [--version] [--help]\n"
           "--data-dir holds the player's progress (default: $XDG_DATA_HOME/korvalis);\n"
           "--data-root (or KORVALIS_DATA_ROOT) the game's level tables (default: found beside\n"
           "the binary, in ../share/korvalis). Exit codes: 0 done, 1 the run failed,\n"
           "2 a bad command line or option, 3 the game's data not found, 4 progress not saved\n"
           "(see the README).\n";
}

#ifndef KORVALIS_VERSION
// Stands in when the build defines no version. A definition from the build must be a quoted string
// literal, since versionText joins it to its neighbours at compile time.
#define KORVALIS_VERSION "0.0.0"
#endif

const char* versionText() { return "korvalis " KORVALIS_VERSION "\n"; }

namespace {
// Accepts a text only if all of it is one finite number: "2.5" passes, "2.5s", "nan" and "inf" do
// not. `out` keeps its old value on failure.
bool parseDouble(const std::string& text, double& out) {
    // strtod would read an empty text as 0 with nothing left over, so it has to be refused
    // beforehand.
    if (text.empty()) return false;
    // strtod sets errno on a range error but never clears it; a value left by an earlier call
    // would make a good number fail.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

// On success `error` is left as it was; on failure the half-filled Options are dropped, so a
// branch may write into `o` before it checks the range. A repeated flag overwrites its earlier
// value, except --set and --screenshot, which add up. --help does not cut the parse short: an
// unknown flag after it still fails.
std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Moves `i` on to the value, so the loop does not read it again as a flag. The value is
        // taken even when it starts with a dash, which --clock-offset needs for "-60".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") o.headless = true;
        else if (flag == "--dump-state") o.dumpState = true;
        else if (flag == "--autoplay") o.autoplay = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--offline") o.offline = true;
        else if (flag == "--latest-version") {
            if (!value(v)) return std::nullopt;
            o.latestVersion = v;
        }
        else if (flag == "--version") o.version = true;
        else if (flag == "--data-root") {
            if (!value(o.dataRoot)) return std::nullopt;
            // An argument can be present but empty, as when a quoted shell variable is unset;
            // value() lets that through.
            if (o.dataRoot.empty()) {
                error = "--data-root: empty folder name";
                return std::nullopt;
            }
        } else if (flag == "--render-icon") {
            // The size is read before the file, in the order they are typed. This message replaces
            // the one value() has set, so it names both parts whichever is missing.
            if (!value(v) || !value(o.iconFile)) {
                error = "--render-icon needs a size and a file";
                return std::nullopt;
            }
            if (!StateRegistry::parseInt(v, o.iconSize) || o.iconSize < IconPainter::kMinSize ||
                o.iconSize > IconPainter::kMaxSize) {
                error = "--render-icon: not a size from " + std::to_string(IconPainter::kMinSize) + " to " +
                        std::to_string(IconPainter::kMaxSize) + " pixels: " + v;
                return std::nullopt;
            }
        }
        else if (flag == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!StateRegistry::parseInt(v, o.scene) || o.scene < 0) {
                error = "--scene: not a scene number: " + v;
                return std::nullopt;
            }
            // Tells a scene asked for by number from the default one, even where the two numbers
            // are equal.
            o.sceneGiven = true;
        } else if (flag == "--seconds") {
            if (!value(v)) return std::nullopt;
            double s;
            if (!parseDouble(v, s) || s < 0) {
                error = "--seconds: not a number of seconds: " + v;
                return std::nullopt;
            }
            o.seconds = s;
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            unsigned long long k = std::strtoull(v.c_str(), &end, 10);
            // strtoull takes a minus sign and wraps, so "-1" would become the largest seed; the
            // sign is refused for that reason. errno catches numbers too large for the type, and
            // the empty test comes first.
            if (v.empty() || errno || *end || v[0] == '-') {
                error = "--seed: not a seed: " + v;
                return std::nullopt;
            }
            o.seed = k;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir: empty folder name";
                return std::nullopt;
            }
        } else if (flag == "--autoplay-rate" || flag == "--autoplay-delay") {
            // Either one also turns the bot on.
            if (!value(v)) return std::nullopt;
            bool rate = flag == "--autoplay-rate";
            double d;
            // Zero is a valid delay but not a valid rate.
            if (!parseDouble(v, d) || d < 0 || (rate && d <= 0)) {
                error = flag + (rate ? ": not a number of taps per second above 0: " : ": not a number of seconds: ") + v;
                return std::nullopt;
            }
            (rate ? o.autoplayRate : o.autoplayDelay) = d;
            o.autoplay = true;
        } else if (flag == "--autoplay-level") {
            if (!value(v)) return std::nullopt;
            if (!StateRegistry::parseInt(v, o.autoplayLevel) || o.autoplayLevel < 1 ||
                o.autoplayLevel > AutoplayRoad::kLastLevel) {
                error = "--autoplay-level: not a level from 1 to 90: " + v;
                return std::nullopt;
            }
            o.autoplay = true;
        } else if (flag == "--autoplay-campaign") {
            o.autoplayCampaign = o.autoplay = true;
        } else if (flag == "--autoplay-tries") {
            // The limit of level attempts; it also turns the campaign on.
            if (!value(v)) return std::nullopt;
            if (!StateRegistry::parseInt(v, o.autoplayTries) || o.autoplayTries < 1) {
                error = "--autoplay-tries: not a number of tries above 0: " + v;
                return std::nullopt;
            }
            o.autoplayCampaign = o.autoplay = true;
        } else if (flag == "--set") {
            if (!value(v)) return std::nullopt;
            auto eq = v.find('=');
            // The first "=" splits, so a value may hold more of them: "A=B=C" sets A to "B=C". An
            // empty value is accepted, an empty name is not.
            if (eq == std::string::npos || eq == 0) {
                error = "--set: expected NAME=VALUE, got " + v;
                return std::nullopt;
            }
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (flag == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (flag == "--trace") {
            if (!value(o.traceFile)) return std::nullopt;
        } else if (flag == "--ads") {
            if (!value(v)) return std::nullopt;
            auto ads = kv::parseAdBehaviour(v);
            if (!ads) {
                error = "--ads: expected ready, never or fail, got " + v;
                return std::nullopt;
            }
            o.ads = *ads;
        } else if (flag == "--backend") {
            if (!value(v)) return std::nullopt;
            auto scheme = v.find("://");
            // Compares everything before the separator, so the scheme must be exactly http or
            // https, in lower case; "httpx" fails.
            bool web = scheme != std::string::npos && (v.compare(0, scheme, "http") == 0 || v.compare(0, scheme, "https") == 0);
            // Also refuses a scheme with nothing after it, and blanks or line ends anywhere in the
            // text.
            if (!web || v.size() == scheme + 3 || v.find_first_of(" \t\r\n") != std::string::npos) {
                error = "--backend: expected http://HOST:PORT or https://..., got " + v;
                return std::nullopt;
            }
            o.backendUrl = v;
        } else if (flag == "--clock-offset") {
            if (!value(v)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            long long k = std::strtoll(v.c_str(), &end, 10);
            // Negative offsets are allowed, and both limits are themselves valid.
            if (v.empty() || errno || *end || k > Options::kMaxClockOffset || k < -Options::kMaxClockOffset) {
                error = "--clock-offset: not a whole number of seconds within a hundred years: " + v;
                return std::nullopt;
            }
            o.clockOffset = k;
        } else if (flag == "--screenshot") {
            if (!value(v)) return std::nullopt;
            auto at = v.rfind('@');
            ScreenshotRequest r;
            if (at == std::string::npos || at == 0 || !parseDouble(v.substr(at + 1), r.seconds) || r.seconds < 0) {
                error = "--screenshot: expected FILE@SECONDS, got " + v;
                return std::nullopt;
            }
            r.path = v.substr(0, at);
            o.screenshots.push_back(r);
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the clash is found in either order of the flags.
    // --autoplay-tries clashes as well, since it turns the campaign on.
    if (o.autoplayCampaign && o.autoplayLevel > 0) {
        error = "--autoplay-level: a campaign plays every level in order, not level " + std::to_string(o.autoplayLevel);
        return std::nullopt;
    }
    // A campaign ends by itself; the other headless runs need their length.
    if (o.headless && !o.seconds && !o.autoplayCampaign && !o.help && !o.version && o.iconFile.empty()) {
        error = "--headless needs --seconds";
        return std::nullopt;
    }
    return o;
}
