// The throwaway cluster the tests and the load benchmark run on: reachable from this
// machine only, never run as root, and nothing of it left once it goes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "PostgresDatabase.h"
#include "support/PostgresCluster.h"

namespace {

TEST(PostgresCluster, ListensOnLoopbackOnlyAndLeavesNothingBehind) {
    if (!ksrv::test::PostgresCluster::findPrograms()) GTEST_SKIP() << "PostgreSQL is not installed";
    std::string error;
    auto cluster = ksrv::test::PostgresCluster::start(error);
    ASSERT_TRUE(cluster) << error;
    const std::string folder = cluster->folder();
    const std::string url = cluster->createDatabase("settings");
    auto db = ksrv::PostgresDatabase::open(url, error);
    ASSERT_TRUE(db) << error;
    db->transaction([&](ksrv::Transaction& tx) {
        EXPECT_EQ(tx.query("SHOW listen_addresses")[0][0], ksrv::SqlValue(std::string("127.0.0.1")));
        EXPECT_EQ(tx.query("SHOW unix_socket_directories")[0][0], ksrv::SqlValue(folder + "/sockets"));
    });
    struct stat data {};
    ASSERT_EQ(stat((folder + "/data").c_str(), &data), 0);
    if (geteuid() == 0) {
        EXPECT_NE(data.st_uid, 0u) << "the database runs as root";
    }

    db.reset();
    cluster.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(ksrv::PostgresDatabase::open(url, error), nullptr) << "the cluster still answers";
}

TEST(PostgresCluster, StartingClearsOnlyTheFoldersOfClustersLongGone) {
    if (!ksrv::test::PostgresCluster::findPrograms()) GTEST_SKIP() << "PostgreSQL is not installed";
    namespace fs = std::filesystem;
    const fs::path temp = fs::temp_directory_path();
    const std::string tag = std::to_string(getpid());
    const fs::path gone = temp / ("korvalis-pg-gone" + tag), running = temp / ("korvalis-pg-running" + tag),
                   young = temp / ("korvalis-pg-young" + tag);
    for (const fs::path& f : {gone, running, young}) fs::create_directories(f / "data");
    std::ofstream(running / "data" / "postmaster.pid") << getpid() << "\n";  // a live process
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(gone, longAgo);
    fs::last_write_time(running, longAgo);

    std::string error;
    auto cluster = ksrv::test::PostgresCluster::start(error);
    ASSERT_TRUE(cluster) << error;
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(young));
    for (const fs::path& f : {gone, running, young}) fs::remove_all(f);
}

}  // namespace
