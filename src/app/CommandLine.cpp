/*
 * Turns the program's arguments into an Options, or into a one-line error, and builds the usage,
 * help and version texts. A single table of flags drives both jobs: the parser finds an argument's
 * row, collects as many values as the row's argument text has words, and hands them to the row's
 * function, which checks and stores them. Rules that involve several flags wait until every
 * argument has been read, so the order of the flags doesn't matter to them. The texts are built
 * from the same rows, so a new row reaches the parser, the usage and the help at once.
 */
#include "app/CommandLine.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include "app/ExitCodes.h"
#include "app/IconPainter.h"
#include "state/StateRegistry.h"

#ifndef KORVALIS_VERSION
// The fallback for a build that defines no version. Any definition must be a string literal,
// because versionText joins it to its neighbours at compile time.
#define KORVALIS_VERSION "0.0.0"
#endif

const char* versionText() { return "korvalis " KORVALIS_VERSION "\n"; }

namespace {

using Values = std::vector<std::string>;

// One flag of the command line. This table is the only list of the flags: the
// parser reads it, and so do the usage, --help and (through --help) the README.
struct Flag {
    // Matched exactly, dashes included; a form such as --seed=5 matches no row and is an unknown
    // flag.
    const char* name;
    const char* alias;     // a second spelling, or nullptr
    const char* argument;  // the value's name in the usage (one word per value); nullptr: a switch
    // Read only by the usage text, which adds "..." after the flag. The parser accepts a second
    // use of the other flags too, and the later value replaces the earlier one.
    bool repeats;          // may be given more than once, each adding to a list
    const char* help;      // its line in --help
    // Checks the flag's values and sets what the flag sets; false (and a one-line
    // `error`) when a value is refused.
    bool (*apply)(Options& o, const Values& v, std::string& error);
    // The error when values are missing; nullptr: "FLAG needs a value".
    const char* missing = nullptr;
};

// What each exit code of the game means, in code order (app/ExitCodes.h).
struct ExitCodeLine {
    int code;
    const char* meaning;
};

// Each row must sit at the index equal to its code; the static_assert below stops the build
// otherwise.
constexpr ExitCodeLine kExitCodes[] = {
    {exit_code::kSuccess, "the run ended as asked; --help, --version, --render-icon done"},
    {exit_code::kRunFailed,
     "the run failed: no window or picture frame, a screenshot not taken, a campaign stuck, an icon not written, "
     "a scripted press or tap with nothing to act on"},
    {exit_code::kBadSetUp,
     "a bad command line, or an option refused before the run (scene, --set name or value, input file, trace or "
     "screenshot name, data folder)"},
    {exit_code::kNoGameData, "the game's own data (the level tables) cannot be found"},
    {exit_code::kProgressNotSaved, "the store refused a write during the run: progress was not saved"},
    {exit_code::kLevelDataRefused, "a level's data was refused: the level showed the refusal's panel instead"},
};

// Checks at compile time that row i holds code i, which rules out gaps, duplicates and swapped
// rows.
constexpr bool inCodeOrder() {
    for (std::size_t i = 0; i < std::size(kExitCodes); ++i)
        if (kExitCodes[i].code != static_cast<int>(i)) return false;
    // Ties the table's length to the highest code. A row added after kLevelDataRefused fails the
    // build until this line names the new last code.
    return std::size(kExitCodes) == exit_code::kLevelDataRefused + 1;
}
static_assert(inCodeOrder(), "--help lists every exit code, in order: add a new code's line here");

// Accepts the text only when the whole of it is one finite number, and leaves `out` untouched
// otherwise.
bool parseDouble(const std::string& text, double& out) {
    // strtod reads nothing from an empty string and leaves `end` at its terminator, so without
    // this test "" would pass as 0.
    if (text.empty()) return false;
    // strtod sets errno on a range error but doesn't clear it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Three separate refusals: a number out of range, trailing text as in "5s", and "inf" or
    // "nan", which strtod itself reads happily.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Returns false in every case, so a check can set its error and fail in a single return statement.
bool refuse(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// A folder or file name that must not be empty.
bool nonEmptyName(const std::string& flag, const std::string& v, std::string& out, std::string& error,
                  const char* what) {
    // In Options an empty name stands for "not given", for example the user's own data folder for
    // dataDir. Accepting an empty value would silently select that default.
    if (v.empty()) return refuse(error, flag + ": " + what);
    out = v;
    return true;
}

// Shared by the two bot timings. With `rate` set, 0 is refused, since a bot needs some taps per
// second; without it, a delay of 0 is fine. `d` is read only after parseDouble has filled it.
bool autoplayNumber(const char* flag, const std::string& v, bool rate, double& out, std::string& error) {
    double d;
    if (!parseDouble(v, d) || d < 0 || (rate && d <= 0))
        return refuse(error, std::string(flag) +
                                 (rate ? ": not a number of taps per second above 0: " : ": not a number of seconds: ") + v);
    out = d;
    return true;
}

// Row order is the order of the usage and the help. The lambdas capture nothing, which lets them
// convert to the plain function pointer in Flag. In the switches, `return o.x = true` both sets
// the option and reports success. A function may index v up to its argument's word count without
// checking, because the parser has already collected that many values.
const Flag kFlags[] = {
    {"--headless", nullptr, nullptr, false, "no window: runs --seconds of simulated time as fast as it can",
     [](Options& o, const Values&, std::string&) { return o.headless = true; }},
    {"--scene", nullptr, "N", false, "the scene to start at (default 0, the intro)",
     [](Options& o, const Values& v, std::string& error) {
         // parseInt writes straight into the options. A refused number left there does no harm, as
         // parseCommandLine drops the whole Options on an error.
         if (!StateRegistry::parseInt(v[0], o.scene) || o.scene < 0)
             return refuse(error, "--scene: not a scene number: " + v[0]);
         // Tells a scene asked for from the default that o.scene holds from the start, even when
         // the two numbers are equal.
         return o.sceneGiven = true;
     }},
    {"--seconds", nullptr, "S", false, "a headless run's length in simulated seconds, above 0, at most three days",
     [](Options& o, const Values& v, std::string& error) {
         double s;
         if (!parseDouble(v[0], s)) return refuse(error, "--seconds: not a number of seconds: " + v[0]);
         // The limit itself is allowed: 259200 seconds pass, 259200.5 do not. The cast to long
         // below keeps to_string from printing decimals.
         if (s <= 0 || s > Options::kMaxSeconds)
             return refuse(error, "--seconds: must be above 0 and at most " +
                                      std::to_string(static_cast<long>(Options::kMaxSeconds)) + " (three days): " + v[0]);
         o.seconds = s;
         return true;
     }},
    {"--seed", nullptr, "K", false, "the seed of the game's random numbers (default 1)",
     [](Options& o, const Values& v, std::string& error) {
         const std::string& text = v[0];
         errno = 0;
         char* end = nullptr;
         unsigned long long k = std::strtoull(text.c_str(), &end, 10);
         // strtoull would wrap a negative number (after spaces too) into a huge seed.
         auto first = text.find_first_not_of(" \t\n\v\f\r");
         if (text.empty() || errno || *end || (first != std::string::npos && text[first] == '-'))
             return refuse(error, "--seed: not a seed: " + text);
         o.seed = k;
         return true;
     }},
    {"--data-dir", nullptr, "DIR", false, "the player's progress (default: $XDG_DATA_HOME/korvalis)",
     [](Options& o, const Values& v, std::string& error) {
         return nonEmptyName("--data-dir", v[0], o.dataDir, error, "empty folder name");
     }},
    {"--set", nullptr, "NAME=VALUE", true, "sets a progress field or cross-scene value before the run",
     [](Options& o, const Values& v, std::string& error) {
         auto eq = v[0].find('=');
         // The first '=' splits the text, so a value may contain more of them: "A=b=c" sets A to
         // "b=c". An empty value is accepted, an empty name is not. Whether the name exists is not
         // checked here.
         if (eq == std::string::npos || eq == 0) return refuse(error, "--set: expected NAME=VALUE, got " + v[0]);
         o.sets.emplace_back(v[0].substr(0, eq), v[0].substr(eq + 1));
         return true;
     }},
    {"--input", nullptr, "FILE", false, "timed actions to play (AT tap X Y, AT press NAME, ...)",
     [](Options& o, const Values& v, std::string& error) {
         return nonEmptyName("--input", v[0], o.inputFile, error, "empty name");
     }},
    {"--trace", nullptr, "FILE", false, "writes one JSON line per event",
     [](Options& o, const Values& v, std::string& error) {
         return nonEmptyName("--trace", v[0], o.traceFile, error, "empty name");
     }},
    {"--audio-out", nullptr, "FILE", false, "a headless run writes its mixed sound to FILE (WAV, 32-bit float stereo)",
     [](Options& o, const Values& v, std::string& error) {
         return nonEmptyName("--audio-out", v[0], o.audioOutFile, error, "empty name");
     }},
    {"--dump-state", nullptr, nullptr, false, "prints every progress field and cross-scene value at exit",
     [](Options& o, const Values&, std::string&) { return o.dumpState = true; }},
    {"--autoplay", nullptr, nullptr, false, "a simulated player plays",
     [](Options& o, const Values&, std::string&) { return o.autoplay = true; }},
    {"--autoplay-rate", nullptr, "TAPS", false, "the bot's taps per second, above 0 (default 4; turns the bot on)",
     [](Options& o, const Values& v, std::string& error) {
         // The bot is turned on only after the number has been accepted, because && stops at a
         // refusal.
         return autoplayNumber("--autoplay-rate", v[0], true, o.autoplayRate, error) && (o.autoplay = true);
     }},
    {"--autoplay-delay", nullptr, "S", false,
     "the bot's seconds from seeing an attacker to tapping it (default 0.25; turns the bot on)",
     [](Options& o, const Values& v, std::string& error) {
         return autoplayNumber("--autoplay-delay", v[0], false, o.autoplayDelay, error) && (o.autoplay = true);
     }},
    {"--autoplay-aim-error", nullptr, "R", false,
     "world units, 0 to 10, within which the bot's taps land around its aim (default 0; turns the bot on)",
     [](Options& o, const Values& v, std::string& error) {
         double r;
         // The limit comes from Autoplay, but the help and the error spell out 10, so a change of
         // kMaxAimError needs both texts changed.
         if (!parseDouble(v[0], r) || r < 0 || r > Autoplay::kMaxAimError)
             return refuse(error, "--autoplay-aim-error: not a distance in world units from 0 to 10: " + v[0]);
         o.autoplayAimError = r;
         return o.autoplay = true;
     }},
    {"--autoplay-level", nullptr, "L", false,
     "the level, 1 to 90, the bot picks on the world map (default: the highest offered; turns the bot on)",
     [](Options& o, const Values& v, std::string& error) {
         // Level 0 is refused because Options uses 0 for "the highest offered", and the campaign
         // check in parseCommandLine relies on a value above 0 meaning that the flag was given.
         if (!StateRegistry::parseInt(v[0], o.autoplayLevel) || o.autoplayLevel < 1 ||
             o.autoplayLevel > AutoplayRoad::kLastLevel)
             return refuse(error, "--autoplay-level: not a level from 1 to 90: " + v[0]);
         return o.autoplay = true;
     }},
    {"--autoplay-campaign", nullptr, nullptr, false, "the bot plays level after level from a fresh store, to level 90",
     [](Options& o, const Values&, std::string&) { return o.autoplayCampaign = o.autoplay = true; }},
    {"--autoplay-tries", nullptr, "N", false, "the campaign's limit of level attempts (default 300; turns it on)",
     [](Options& o, const Values& v, std::string& error) {
         if (!StateRegistry::parseInt(v[0], o.autoplayTries) || o.autoplayTries < 1)
             return refuse(error, "--autoplay-tries: not a number of tries above 0: " + v[0]);
         // The assignments run from right to left, so a limit of tries alone turns on both the bot
         // and the campaign.
         return o.autoplayCampaign = o.autoplay = true;
     }},
    {"--screenshot", nullptr, "FILE@SECONDS", true, "writes a PNG of the frame drawn at SECONDS",
     [](Options& o, const Values& v, std::string& error) {
         auto at = v[0].rfind('@');
         ScreenshotRequest r;
         if (at == std::string::npos || at == 0 || !parseDouble(v[0].substr(at + 1), r.seconds) || r.seconds < 0)
             return refuse(error, "--screenshot: expected FILE@SECONDS, got " + v[0]);
         r.path = v[0].substr(0, at);
         o.screenshots.push_back(r);
         return true;
     }},
    {"--ads", nullptr, "ready|never|fail", false,
     "the house ads: ready (the default), never ready, or ready but failing when shown",
     [](Options& o, const Values& v, std::string& error) {
         auto ads = kv::parseAdBehaviour(v[0]);
         if (!ads) return refuse(error, "--ads: expected ready, never or fail, got " + v[0]);
         o.ads = *ads;
         return true;
     }},
    {"--backend", nullptr, "URL", false,
     "the game server, http://HOST:PORT or https://... (default: the game runs its own)",
     [](Options& o, const Values& v, std::string& error) {
         const std::string& url = v[0];
         auto scheme = url.find("://");
         bool web = scheme != std::string::npos &&
                    (url.compare(0, scheme, "http") == 0 || url.compare(0, scheme, "https") == 0);
         if (!web || url.size() == scheme + 3 || url.find_first_of(" \t\r\n") != std::string::npos)
             return refuse(error, "--backend: expected http://HOST:PORT or https://..., got " + url);
         o.backendUrl = url;
         return true;
     }},
    {"--clock-offset", nullptr, "SECONDS", false,
     "runs the game's wall clock ahead (negative: behind), up to a hundred years",
     [](Options& o, const Values& v, std::string& error) {
         errno = 0;
         char* end = nullptr;
         long long k = std::strtoll(v[0].c_str(), &end, 10);
         // The bound is 3162240000 seconds either way, more than 32 bits hold, hence long long
         // throughout. Unlike the seed, a minus sign is meaningful here.
         if (v[0].empty() || errno || *end || k > Options::kMaxClockOffset || k < -Options::kMaxClockOffset)
             return refuse(error, "--clock-offset: not a whole number of seconds within a hundred years: " + v[0]);
         o.clockOffset = k;
         return true;
     }},
    {"--offline", nullptr, nullptr, false, "no connection at all",
     [](Options& o, const Values&, std::string&) { return o.offline = true; }},
    {"--dev", nullptr, nullptr, false, "the developer's panel on the main menu (always there in a debug build)",
     [](Options& o, const Values&, std::string&) { return o.developerTools = true; }},
    {"--latest-version", nullptr, "TEXT", false, "the text the version check reads",
     [](Options& o, const Values& v, std::string&) {
         // Any text is taken, even an empty one: the optional keeps "given but empty" apart from
         // "not given".
         o.latestVersion = v[0];
         return true;
     }},
    {"--data-root", nullptr, "DIR", false,
     "the game's level tables (or KORVALIS_DATA_ROOT; default: ../share/korvalis beside the binary)",
     [](Options& o, const Values& v, std::string& error) {
         return nonEmptyName("--data-root", v[0], o.dataRoot, error, "empty folder name");
     }},
    {"--render-icon", nullptr, "SIZE FILE", false, "writes the game's icon, SIZE pixels square, to FILE and exits",
     [](Options& o, const Values& v, std::string& error) {
         if (!StateRegistry::parseInt(v[0], o.iconSize) || o.iconSize < IconPainter::kMinSize ||
             o.iconSize > IconPainter::kMaxSize)
             return refuse(error, "--render-icon: not a size from " + std::to_string(IconPainter::kMinSize) + " to " +
                                      std::to_string(IconPainter::kMaxSize) + " pixels: " + v[0]);
         // The second value exists because "SIZE FILE" has two words. A non-empty iconFile also
         // frees a headless command line from needing --seconds.
         o.iconFile = v[1];
         return true;
     },
     "--render-icon needs a size and a file"},
    {"--version", nullptr, nullptr, false, "prints the version and exits",
     [](Options& o, const Values&, std::string&) { return o.version = true; }},
    {"--help", "-h", nullptr, false, "prints this help and exits",
     [](Options& o, const Values&, std::string&) { return o.help = true; }},
};

// The number of values a flag takes: one per word of its argument.
std::size_t valueCount(const Flag& f) {
    // Counts spaces, so the argument text is part of the parsing: "SIZE FILE" gives 2 and
    // "ready|never|fail" gives 1. Words must be separated by exactly one space, and a space added
    // for looks would make the flag demand another value.
    if (!f.argument) return 0;
    std::size_t n = 1;
    for (const char* c = f.argument; *c; ++c) n += *c == ' ';
    return n;
}

std::string spelled(const Flag& f) {
    std::string s = f.name;
    if (f.argument) s += std::string(" ") + f.argument;
    return s;
}

// The help's lines stop before this column.
constexpr std::size_t kWidth = 100;

// `words` after `first` (already `indent` wide), wrapped into lines that continue at `indent`.
std::string wrapped(std::string first, const std::vector<std::string>& words, std::size_t indent) {
    // `lineEmpty` means that no word has been added to the current line yet, though it may already
    // hold `first` or the indent. It keeps a blank from being put before the line's first word.
    std::string text, line = std::move(first);
    bool lineEmpty = true;
    for (const std::string& w : words) {
        // The 1 is the joining blank. A line of 90 takes a word of 8 (99 columns) but not one of
        // 9. A word too long for any line is still put on a line of its own, not split.
        if (!lineEmpty && line.size() + 1 + w.size() >= kWidth) {
            text += line + "\n";
            line = std::string(indent, ' ');
            lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + w;
        lineEmpty = false;
    }
    return text + line + "\n";
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        auto end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        // Skips the empty pieces that leading or doubled spaces would give.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string buildUsage() {
    const std::string head = "usage: korvalis ";
    std::vector<std::string> items;
    // Each bracketed flag goes in as one item, spaces included, so a line break can't part a flag
    // from its argument.
    for (const Flag& f : kFlags) items.push_back("[" + spelled(f) + "]" + (f.repeats ? "..." : ""));
    return wrapped(head, items, head.size());
}

std::string buildHelp() {
    constexpr std::size_t kColumn = 30;  // where the help lines start
    std::string text = buildUsage() + "\n";
    for (const Flag& f : kFlags) {
        std::string left = "  " + spelled(f) + (f.alias ? std::string(", ") + f.alias : "");
        // Pads the flag to the help column: "  --headless" is 12 wide and gets 18 spaces. A
        // spelling of 30 or more gets two spaces, so it never runs into its help.
        left += left.size() < kColumn ? std::string(kColumn - left.size(), ' ') : "  ";
        text += wrapped(left, wordsOf(f.help), kColumn);
    }
    text += "\n" + wrapped("", wordsOf("Without --headless the same flags run in a window. A bad flag or value "
                                        "stops with a one-line error before anything is written."), 0);
    text += "\nExit codes:\n";
    // The indent of 5 matches two spaces, a one-digit code and two spaces; a two-digit code would
    // need a wider one.
    for (const ExitCodeLine& e : kExitCodes) text += wrapped("  " + std::to_string(e.code) + "  ", wordsOf(e.meaning), 5);
    return text;
}

}  // namespace

const char* usageText() {
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // for callers.
    static const std::string text = buildUsage();
    return text.c_str();
}

const char* helpText() {
    static const std::string text = buildHelp();
    return text.c_str();
}

std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error) {
    // Skips the program's name. The min covers an argc of 0, where argv + 1 would lie beyond the
    // end of the range.
    return parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), error);
}

// Stops at the first problem and returns nullopt, so the caller gets either a complete Options or
// one error. Flags are applied from left to right.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& given = args[i];
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (given == f.name || (f.alias && given == f.alias)) flag = &f;
        if (!flag) {
            error = "unknown flag " + given;
            return std::nullopt;
        }
        Values values;
        // Moves i along with the values. For "--render-icon 64 a.png" at i = 0 it takes args[1]
        // and args[2] and leaves i at 2, and the outer loop then steps to 3. The next argument is
        // taken whatever it looks like, which is how "--clock-offset -60" works; "--seed
        // --offline" is refused as a bad seed.
        for (std::size_t n = valueCount(*flag); values.size() < n; ++i) {
            if (i + 1 >= args.size()) {
                error = flag->missing ? flag->missing : given + " needs a value";
                return std::nullopt;
            }
            values.push_back(args[i + 1]);
        }
        if (!flag->apply(o, values, error)) return std::nullopt;
    }
    // Checked after the loop because --autoplay-level may come before or after the flag that
    // starts the campaign, and --autoplay-tries starts one too.
    if (o.autoplayCampaign && o.autoplayLevel > 0) {
        error = "--autoplay-level: a campaign plays every level in order, not level " + std::to_string(o.autoplayLevel);
        return std::nullopt;
    }
    // A campaign ends by itself; the other headless runs need their length.
    if (o.headless && !o.seconds && !o.autoplayCampaign && !o.help && !o.version && o.iconFile.empty()) {
        error = "--headless needs --seconds";
        return std::nullopt;
    }
    // A window's sound goes to the sound card as it plays.
    if (!o.audioOutFile.empty() && !o.headless) {
        error = "--audio-out needs --headless";
        return std::nullopt;
    }
    return o;
}
