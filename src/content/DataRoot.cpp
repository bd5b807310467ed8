/*
 * Settles which folder the level tables are read from. here() collects the candidates of this
 * process, locate() chooses among them without storing anything, and folder() remembers the choice
 * in a string it shares with use(). A call to use() replaces the remembered folder, so it belongs
 * before the first read.
 */
#include "content/DataRoot.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <algorithm>

#ifndef KORVALIS_SOURCE_DATA_DIR
// A relative fallback, resolved against the working directory.
#define KORVALIS_SOURCE_DATA_DIR "data"
#endif
#ifndef KORVALIS_BUILD_DIR
#define KORVALIS_BUILD_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool holdsData(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / DataRoot::kMarkerFile, ec);
}

// True when `inner` is `outer` or lies under it, both resolved.
bool within(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    fs::path b = fs::weakly_canonical(outer, ec);
    // An empty outer path has no components to mismatch and would contain everything, so it is
    // refused.
    if (ec || b.empty()) return false;
    // Compares whole path components: /a/build/bin lies within /a/build, but /a/build2 does not,
    // as a plain string prefix test would claim.
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

std::string& chosen() {
    // Built on first call, so it is ready even for code that runs during static initialisation.
    static std::string folder;
    return folder;
}

}  // namespace

std::string DataRoot::sourceTreeData() { return KORVALIS_SOURCE_DATA_DIR; }
std::string DataRoot::buildTree() { return KORVALIS_BUILD_DIR; }

DataRoot::Places DataRoot::here(const std::string& given) {
    Places p;
    p.given = given;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(kEnvironment); env && *env) p.environment = env;
    std::error_code ec;
    // Linux's link to the running executable. If it cannot be read, binary stays empty and locate
    // skips the places that depend on it.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) p.binary = exe.string();
    return p;
}

std::optional<std::string> DataRoot::locate(const Places& places, std::string& error) {
    // An override is taken as given: a developer pointing at a folder means it.
    if (!places.given.empty()) {
        // A bad override ends the search here rather than falling through, so a mistyped folder
        // cannot quietly load other data.
        if (isFolder(places.given)) return places.given;
        error = "--data-root: no folder " + places.given;
        return std::nullopt;
    }
    if (!places.environment.empty()) {
        if (isFolder(places.environment)) return places.environment;
        error = std::string(kEnvironment) + ": no folder " + places.environment;
        return std::nullopt;
    }
    std::string tried;
    if (!places.binary.empty()) {
        fs::path bin = fs::path(places.binary).parent_path();
        fs::path installed = bin.parent_path() / "share" / "korvalis";
        if (holdsData(installed)) return installed.lexically_normal().string();
        tried = installed.lexically_normal().string();
        // Only a binary of the build folder reads the source tree: an installed
        // copy must never depend on where it was built.
        if (!buildTree().empty() && within(bin, buildTree())) {
            if (holdsData(sourceTreeData())) return sourceTreeData();
            tried += ", " + sourceTreeData();
        }
    }
    error = "cannot find the game's data (" + std::string(kMarkerFile) + " and the other level tables)";
    if (!tried.empty()) error += " in " + tried;
    error += "; reinstall the game, or name the folder with --data-root or " + std::string(kEnvironment);
    return std::nullopt;
}

void DataRoot::use(std::string folder) { chosen() = std::move(folder); }

const std::string& DataRoot::folder() {
    std::string& f = chosen();
    // Searches only while nothing is remembered; afterwards a changed environment has no effect.
    // The returned reference is to the shared string, so a later use() changes what its holders
    // see.
    if (f.empty()) {
        std::string error;
        f = locate(here(""), error).value_or(sourceTreeData());
    }
    return f;
}
