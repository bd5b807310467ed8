#include "support/TestDatabases.h"

#include <unistd.h>

#include <filesystem>

namespace {

std::optional<std::string> sqliteDatabase(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("korvalis-server-tests-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file.string();
}

}  // namespace

std::optional<std::string> testDatabase(const std::string& engine, const std::string& name) {
    if (engine == "sqlite") return sqliteDatabase(name);
    if (engine == "postgresql") {
        // A throwaway PostgreSQL database; not available in this build.
        return std::nullopt;
    }
    return std::nullopt;
}
