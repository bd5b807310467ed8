#include "support/TestDatabases.h"

#include <unistd.h>

#include <filesystem>

#include "support/PostgresCluster.h"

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
        // A fresh database on the program's throwaway cluster; skipped only where
        // PostgreSQL is not installed at all.
        if (!ksrv::test::PostgresCluster::findPrograms()) return std::nullopt;
        return ksrv::test::sharedPostgresCluster().createDatabase(name);
    }
    return std::nullopt;
}
