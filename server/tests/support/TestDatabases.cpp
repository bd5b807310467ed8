#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "support/PostgresCluster.h"

namespace {

// A file of its own in this run's temporary folder.
std::optional<std::string> sqliteDatabase(const std::string& name) {
    namespace fs = std::filesystem;
    // This run's folder, removed when the test program ends.
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("korvalis-server-tests-" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } run;
    const fs::path& folder = run.path;
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file.string();
}

// A fresh database on the program's throwaway cluster; skipped only where PostgreSQL
// is not installed at all.
std::optional<std::string> postgresqlDatabase(const std::string& name) {
    if (!ksrv::test::PostgresCluster::findPrograms()) return std::nullopt;
    return ksrv::test::sharedPostgresCluster().createDatabase(name);
}

}  // namespace

std::optional<std::string> testDatabase(const std::string& engine, const std::string& name) {
    if (engine == "sqlite") return sqliteDatabase(name);
    if (engine == "postgresql") return postgresqlDatabase(name);
    return std::nullopt;
}

std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        c = std::isalnum(byte) ? static_cast<char>(std::tolower(byte)) : '_';
    }
    return name;
}
