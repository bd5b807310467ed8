#include "Schema.h"

#include "Database.h"
#include "Leaderboard.h"

namespace ksrv {

// Written once for every engine: BIGINT and TEXT, ids made by the server.
const std::vector<std::pair<int, std::vector<std::string>>>& schemaSteps() {
    static const std::vector<std::pair<int, std::vector<std::string>>> steps = {
        {1,
         {
             "CREATE TABLE server_secrets (name TEXT PRIMARY KEY, secret TEXT NOT NULL)",
             "CREATE TABLE players (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, "
             "password_hash TEXT NOT NULL, display_name TEXT, display_name_key TEXT UNIQUE, "
             "created_at BIGINT NOT NULL)",
             "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
             "expires_at BIGINT NOT NULL)",
             "CREATE INDEX sessions_player ON sessions (player_id)",
             "CREATE TABLE device_tokens (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
             "expires_at BIGINT NOT NULL)",
             "CREATE INDEX device_tokens_player ON device_tokens (player_id)",
             "CREATE TABLE player_data (player_id TEXT NOT NULL, data_key TEXT NOT NULL, "
             "data_value TEXT NOT NULL, PRIMARY KEY (player_id, data_key))",
             "CREATE TABLE player_statistics (player_id TEXT NOT NULL, stat_name TEXT NOT NULL, "
             "stat_value BIGINT NOT NULL, reached_at BIGINT NOT NULL, PRIMARY KEY (player_id, stat_name))",
             "CREATE INDEX player_statistics_rank ON player_statistics (stat_name, stat_value, reached_at, player_id)",
             "CREATE TABLE login_failures (id TEXT PRIMARY KEY, email TEXT NOT NULL, address TEXT NOT NULL, "
             "failed_at BIGINT NOT NULL)",
             "CREATE INDEX login_failures_email ON login_failures (email, failed_at)",
             "CREATE INDEX login_failures_address ON login_failures (address, failed_at)",
             "CREATE TABLE recovery_tokens (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
             "expires_at BIGINT NOT NULL, used BIGINT NOT NULL)",
             "CREATE INDEX recovery_tokens_player ON recovery_tokens (player_id)",
             "CREATE TABLE recovery_requests (id TEXT PRIMARY KEY, email TEXT NOT NULL, asked_at BIGINT NOT NULL)",
             "CREATE INDEX recovery_requests_email ON recovery_requests (email, asked_at)",
         }},
        {2,
         {
             // Failed log-ins stay counted against their address after a right password
             // forgives them for the e-mail.
             "ALTER TABLE login_failures ADD COLUMN counts_for_email BIGINT NOT NULL DEFAULT 1",
             // Rows that attempts lock while they check and count failures: a fixed set of
             // buckets of e-mails and of addresses.
             "CREATE TABLE login_locks (name TEXT PRIMARY KEY, taken_at BIGINT NOT NULL)",
         }},
        // The open social network's client API: registered apps, sign-in codes, tokens, posts.
        {3,
         {
             "CREATE TABLE social_apps (client_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL, "
             "website TEXT NOT NULL, redirect_uris TEXT NOT NULL, scopes TEXT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE TABLE social_codes (code_hash TEXT PRIMARY KEY, client_id TEXT NOT NULL, player_id TEXT NOT NULL, "
             "redirect_uri TEXT NOT NULL, scopes TEXT NOT NULL, challenge TEXT NOT NULL, expires_at BIGINT NOT NULL, "
             "used BIGINT NOT NULL)",
             "CREATE TABLE social_tokens (token_hash TEXT PRIMARY KEY, client_id TEXT NOT NULL, "
             "player_id TEXT NOT NULL, scopes TEXT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE INDEX social_tokens_player ON social_tokens (player_id)",
             "CREATE TABLE social_statuses (id BIGINT PRIMARY KEY, player_id TEXT NOT NULL, content TEXT NOT NULL, "
             "visibility TEXT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE INDEX social_statuses_player ON social_statuses (player_id)",
         }},
        {4,
         {
             // Bumped by a new password and by sign-outs of every device: a log-in that
             // checked the old password finds it moved and gets nothing.
             "ALTER TABLE players ADD COLUMN credential_gen BIGINT NOT NULL DEFAULT 0",
             "CREATE INDEX login_failures_pair ON login_failures (email, address, failed_at)",
             // Things an address did that are limited per hour: registrations, apps, recovery mails.
             "CREATE TABLE address_events (id TEXT PRIMARY KEY, kind TEXT NOT NULL, address TEXT NOT NULL, "
             "happened_at BIGINT NOT NULL)",
             "CREATE INDEX address_events_kind ON address_events (kind, address, happened_at)",
         }},
        {5,
         {
             // The token a sign-in code gave, ended when the code is shown again.
             "ALTER TABLE social_codes ADD COLUMN token_hash TEXT NOT NULL DEFAULT ''",
             // Posts sent with an Idempotency-Key, so a retried one is not posted twice.
             "CREATE TABLE social_post_keys (player_id TEXT NOT NULL, post_key TEXT NOT NULL, "
             "status_id BIGINT NOT NULL, created_at BIGINT NOT NULL, PRIMARY KEY (player_id, post_key))",
         }},
        {6,
         {
             // The leaderboards' order, read forwards or backwards without a sort.
             "DROP INDEX player_statistics_rank",
             "CREATE INDEX player_statistics_order ON player_statistics (stat_name, stat_value, reached_at DESC, "
             "player_id DESC)",
             // How many players hold each statistic, counted per range of values.
             "CREATE TABLE statistic_counts (stat_name TEXT NOT NULL, level BIGINT NOT NULL, bucket BIGINT NOT NULL, "
             "players BIGINT NOT NULL, PRIMARY KEY (stat_name, level, bucket))",
         }},
        {7,
         {
             // Failed log-ins past any window are cleared by their time.
             "CREATE INDEX login_failures_time ON login_failures (failed_at)",
             // A player's spent tickets and tokens, cleared at each log-in, found without
             // reading the live ones.
             "DROP INDEX sessions_player",
             "CREATE INDEX sessions_player ON sessions (player_id, expires_at)",
             "DROP INDEX device_tokens_player",
             "CREATE INDEX device_tokens_player ON device_tokens (player_id, expires_at)",
         }},
    };
    // The step that made the counts ends by counting the statistics already held.
    static const auto withCounts = [] {
        auto all = steps;
        for (auto& [version, statements] : all)
            if (version == 6)
                for (const std::string& sql : recountStatistics()) statements.push_back(sql);
        return all;
    }();
    return withCounts;
}

std::vector<std::string> tablesWithPlayerColumn(Transaction& tx, const std::string& engine) {
    const auto rows =
        engine == "sqlite"
            ? tx.query("SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                       "WHERE m.type = 'table' AND c.name = 'player_id' ORDER BY m.name")
            : tx.query("SELECT table_name FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND column_name = 'player_id' ORDER BY table_name");
    std::vector<std::string> tables;
    for (const auto& row : rows) tables.push_back(textOf(row[0]));
    return tables;
}

}  // namespace ksrv
