// Fills a korvalis-server database with players in bulk for scripts/bench-server: the
// schema, then N players each holding a value of one statistic (many of them equal, some
// below zero), and the leaderboard's counts made from them.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Database.h"
#include "Leaderboard.h"
#include "Schema.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_server_fill DATABASE PLAYERS STATISTIC\n";
        return 2;
    }
    std::string error;
    auto db = ksrv::openDatabase(argv[1], error);
    if (!db) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::int64_t players = std::atoll(argv[2]);
    db->migrate(ksrv::schemaSteps());
    db->transaction([&](ksrv::Transaction& tx) {
        const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
        tx.execute(numbers + "INSERT INTO players (id, email, password_hash, display_name, created_at) "
                             "SELECT 'fill' || (10000000 + i), 'fill' || i || '@example.com', '-', 'f' || i, 0 FROM n",
                   {players - 1});
        tx.execute(numbers + "INSERT INTO player_statistics (player_id, stat_name, stat_value, reached_at) "
                             "SELECT 'fill' || (10000000 + i), ?, (i * 7919) % 100000 - 1000, i % 97 FROM n",
                   {players - 1, std::string(argv[3])});
        for (const std::string& sql : ksrv::recountStatistics()) tx.execute(sql);
    });
    std::cout << "filled " << players << " players\n";
    return 0;
}
