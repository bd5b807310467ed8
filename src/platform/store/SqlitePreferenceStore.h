#pragma once

#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/SqliteStatement.h"

namespace kv {

// Preference store kept in an SQLite file. Each set or delete is its own committed,
// synced transaction, so a crash at any moment leaves the last acknowledged value of every key;
// a step is one transaction, so a crash leaves all of it or none of it.
// The whole content is read into memory at open; reads never touch the file.
class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Creates the file when missing. Null plus a one-line message when the file is unreadable,
    // read-only, corrupt or not a database.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, std::string& error);

protected:
    bool persist(const std::string& key, const PreferenceValue& value, std::string& error) override;
    bool persistRemoval(const std::string& key, std::string& error) override;
    bool beginBatch(std::string& error) override;
    bool commitBatch(std::string& error) override;
    void rollbackBatch() override;

private:
    SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> db, SqliteStatement upsert,
                          SqliteStatement remove);
    bool load(std::string& error);

    // Declared before the statements so it outlives them.
    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement upsert_;
    SqliteStatement remove_;
};

}  // namespace kv
