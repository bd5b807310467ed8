#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/store/CredentialStore.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/SqliteStatement.h"

namespace kv {

// Credentials in an SQLite file, each sealed (encrypted and authenticated) under a random key
// held in a separate file readable by the owner only. A key file that is lost or replaced
// makes the old entries read as absent; it never makes them readable in the clear.
class FileCredentialStore : public CredentialStore {
public:
    static constexpr const char* kDatabaseFileName = "credentials.sqlite";
    static constexpr const char* kKeyFileName = "credentials.key";
    static constexpr std::size_t kKeySize = 32;

    // Creates both files when missing (the key file with mode 0600). Null plus a one-line
    // message when either cannot be used; a key file that is not a regular file of the user's
    // own with no access for anyone else (a symbolic link, a FIFO, a device, mode 0644, another
    // owner) is refused, and both files are left as they are.
    static std::unique_ptr<FileCredentialStore> open(const std::string& databasePath,
                                                     const std::string& keyPath,
                                                     std::string& error);
    // The checks open() makes of an existing key file, writing nothing: false plus the reason
    // when open() would refuse it. A missing key file passes.
    static bool keyUsable(const std::string& keyPath, std::string& error);
    ~FileCredentialStore() override;

    bool save(const std::string& key, const std::string& secret) override;
    std::optional<std::string> load(const std::string& key) const override;
    void remove(const std::string& key) override;
    bool signInLost() const override { return signInLost_; }

private:
    using Key = std::array<unsigned char, kKeySize>;

    FileCredentialStore(std::unique_ptr<SqliteDatabase> db, const Key& key, SqliteStatement upsert,
                        SqliteStatement select, SqliteStatement remove);

    void dropUnreadable();

    Key key_;
    // Declared before the statements so it outlives them.
    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement upsert_;
    mutable SqliteStatement select_;
    SqliteStatement remove_;
    bool signInLost_ = false;
};

}  // namespace kv
