/*
 * Checks that a credential store returns what it was given and that the file-backed one keeps it
 * sealed on disk. One typed suite runs the same contract on the memory and the file store; the
 * other tests work on the file store, which pairs an SQLite database with a separate key file in a
 * fresh temporary directory. They mostly save, close the store, change a file and open again. Two
 * outcomes are kept apart: files that cannot be used make open fail with a one-line error, while
 * entries that no longer unseal read as absent and are reported through signInLost.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/FileCredentialStore.h"
#include "platform/store/MemoryCredentialStore.h"
#include "store/LoggedErrors.h"
#include "store/TempDir.h"

namespace {

using kv::FileCredentialStore;

// Returns null after recording the reason when the store does not open, so callers assert the
// result before they use it. An ASSERT cannot be used here because the function returns a value.
std::unique_ptr<FileCredentialStore> openIn(const TempDir& dir) {
    std::string error;
    auto store = FileCredentialStore::open(dir.file(FileCredentialStore::kDatabaseFileName),
                                           dir.file(FileCredentialStore::kKeyFileName), error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Each kind gives the typed suite one way to make a store. Another implementation joins the
// contract with a struct like this and a place in StoreKinds.
struct MemoryKind {
    static std::unique_ptr<kv::CredentialStore> make(const TempDir&) {
        return std::make_unique<kv::MemoryCredentialStore>();
    }
};

struct FileKind {
    static std::unique_ptr<kv::CredentialStore> make(const TempDir& dir) { return openIn(dir); }
};

template <typename Kind>
class CredentialStoreContract : public ::testing::Test {
protected:
    // Declared before the store, so the directory exists when the store is made and is destroyed
    // only after the store has closed its files.
    TempDir dir;
    std::unique_ptr<kv::CredentialStore> store = Kind::make(dir);
};

using StoreKinds = ::testing::Types<MemoryKind, FileKind>;
TYPED_TEST_SUITE(CredentialStoreContract, StoreKinds);

// The contract for both kinds: a second save replaces the first, removing a key that was not saved
// does no harm, and an entry saved empty is still an entry, distinct from one that is absent.
TYPED_TEST(CredentialStoreContract, SaveReplaceLoadRemove) {
    // The fixture is a template, so its members are found only through this->.
    kv::CredentialStore& s = *this->store;
    EXPECT_EQ(s.load("passwordUsuario"), std::nullopt);
    EXPECT_TRUE(s.save("correoUsuario", "jugador@example.com"));
    EXPECT_TRUE(s.save("passwordUsuario", "first"));
    // The explicit length of 7 keeps the zero byte and what follows it. Built from the literal
    // alone, the string would end after the first two letters and the test would not notice a
    // store that cuts there.
    EXPECT_TRUE(s.save("passwordUsuario", std::string("se\0cond", 7)));
    EXPECT_EQ(s.load("correoUsuario"), "jugador@example.com");
    EXPECT_EQ(s.load("passwordUsuario"), std::string("se\0cond", 7));
    s.remove("passwordUsuario");
    s.remove("never-saved");
    EXPECT_EQ(s.load("passwordUsuario"), std::nullopt);
    EXPECT_EQ(s.load("correoUsuario"), "jugador@example.com");
    EXPECT_TRUE(s.save("empty", ""));
    EXPECT_EQ(s.load("empty"), "");
}

// Every file the store has in the directory, as it is on disk right now.
std::string allBytes(const TempDir& dir) {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        bytes += readBytes(entry.path());
    return bytes;
}

// Looks at the files twice, because a secret could sit in the journal while the store is open and
// in the database once it has closed. Reading both values back after reopening shows that they
// were sealed and not just dropped.
TEST(FileCredentialStore, SecretsNeverReachDiskInTheClearAndSurviveReopen) {
    TempDir dir;
    const std::string email = "jugador.secreto@example.com";
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // the next letter, a, is one.
    const std::string password =
        "Contrase\xc3\xb1"
        "a-9f3k2LmQ";
    {
        auto s = openIn(dir);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->save("correoUsuario", email));
        ASSERT_TRUE(s->save("passwordUsuario", password));
        const std::string open = allBytes(dir);  // write-ahead journal still holds the pages
        EXPECT_EQ(open.find(email), std::string::npos);
        EXPECT_EQ(open.find(password), std::string::npos);
    }
    const std::string closed = allBytes(dir);
    EXPECT_EQ(closed.find(email), std::string::npos);
    EXPECT_EQ(closed.find(password), std::string::npos);

    auto s = openIn(dir);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->load("correoUsuario"), email);
    EXPECT_EQ(s->load("passwordUsuario"), password);
}

// A second connection holds the database's write lock, so both the save and the remove fail for a
// cause outside the store. The messages must name the key and the reason but not the value.
TEST(FileCredentialStore, AFailedWriteIsLoggedWithTheKeyButNeverTheSecret) {
    TempDir dir;
    auto s = openIn(dir);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->save("passwordUsuario", "old-secret"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(FileCredentialStore::kDatabaseFileName).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take no lock until its first
    // statement, and the save would succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const std::vector<std::string> errors = loggedErrors([&] {
        EXPECT_FALSE(s->save("passwordUsuario", "new-secret"));
        // remove gives the caller no result to check here, so the log is what tells that it
        // failed.
        s->remove("passwordUsuario");
    });
    // The lock is released before the last load, and rolling back makes sure that the second
    // connection changed nothing.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "cannot store credential passwordUsuario: database is locked");
    EXPECT_EQ(errors[1], "cannot remove credential passwordUsuario: database is locked");
    EXPECT_EQ(s->load("passwordUsuario"), "old-secret") << "a failed remove leaves the entry";
}

TEST(FileCredentialStore, KeyFileIsOwnerOnlyWhateverTheUmask) {
    // 0277 would leave the owner unable to read the key back.
    for (const mode_t mask : {mode_t{0}, mode_t{0277}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempDir dir;
        // The umask belongs to the whole process. It is put back right after the open and before
        // the next assertion, so a failure cannot leave the later tests running with it.
        const mode_t previous = umask(mask);
        auto s = openIn(dir);
        umask(previous);
        ASSERT_TRUE(s);
        struct stat st {};
        ASSERT_EQ(stat(dir.file(FileCredentialStore::kKeyFileName).c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for anyone else.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(static_cast<std::size_t>(st.st_size), FileCredentialStore::kKeySize);
        s.reset();
        EXPECT_TRUE(openIn(dir)) << "the key it made opens again";
    }
}

// A key file others could have read, or that is not plainly the user's own file, is refused
// without blocking, and nothing is lost: once it is put right, the saved credential reads again.
TEST(FileCredentialStore, KeyFilesOthersCouldReadOrThatAreNotPlainFilesAreRefusedAndNothingIsLost) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Changes the key file after the store has closed. The cases that put something else in
        // its place first move the key aside under the suffix .real, so that it can be put back
        // afterwards.
        std::function<bool(const std::string& key)> spoil;  // false: cannot be set up here
        std::string says;
    };
    const std::vector<Case> cases = {
        {"readable by the group", [](const std::string& k) { return chmod(k.c_str(), 0640) == 0; }, "mode 0640"},
        {"readable by everyone", [](const std::string& k) { return chmod(k.c_str(), 0644) == 0; }, "mode 0644"},
        {"a symbolic link to the key",
         [](const std::string& k) {
             fs::rename(k, k + ".real");
             return symlink((k + ".real").c_str(), k.c_str()) == 0;
         },
         "symbolic link"},
        {"a dangling symbolic link",
         [](const std::string& k) {
             fs::rename(k, k + ".real");
             return symlink((k + ".nowhere").c_str(), k.c_str()) == 0;
         },
         "symbolic link"},
        {"a FIFO", [](const std::string& k) {
             // Opening a FIFO for reading normally waits for a writer. None comes here, so a store
             // that opened the path in the plain way would hang the test.
             fs::rename(k, k + ".real");
             return mkfifo(k.c_str(), 0600) == 0;
         },
         "not a regular file"},
        {"another user's file", [](const std::string& k) { return chown(k.c_str(), 4242, 4242) == 0; },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string key = dir.file(FileCredentialStore::kKeyFileName);
        const std::string db = dir.file(FileCredentialStore::kDatabaseFileName);
        {
            auto s = openIn(dir);
            ASSERT_TRUE(s);
            ASSERT_TRUE(s->save("passwordUsuario", "secret"));
        }
        // Read after the store has closed, so the comparison further down shows that the refused
        // open left the database as it was.
        const std::string sealed = readBytes(db);
        // Giving a file to another user needs privileges that an ordinary account lacks. The case
        // is then reported as skipped and not as passed or failed.
        if (!c.spoil(key)) {
            std::cout << "skipped: " << c.name << " cannot be set up by this user\n";
            continue;
        }
        std::string error;
        EXPECT_EQ(FileCredentialStore::open(db, key, error), nullptr);
        // The message has to name the file, give the cause and say that nothing was touched, in
        // one line, so that the user can put the key right by hand.
        EXPECT_NE(error.find(key), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("left untouched"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(readBytes(db), sealed);

        // symlink_status looks at the entry itself without following links. A .real file exists
        // only in the cases that moved the key. There the link or FIFO is removed first and the
        // key takes its old name again.
        if (fs::exists(fs::symlink_status(key + ".real"))) {
            fs::remove(key);
            fs::rename(key + ".real", key);
        }
        // Mode and owner are restored for every case, though only some changed them. The saved
        // secret must then read back, which proves that the refusal did not replace the key.
        chmod(key.c_str(), 0600);
        if (chown(key.c_str(), geteuid(), getegid()) != 0) continue;
        auto again = openIn(dir);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->load("passwordUsuario"), "secret");
    }
}

// Returns nothing because ASSERT works only in void functions. It uses a connection of its own,
// and the cases call it after the store has closed.
void execSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Unlike an unusable key file, damage of this kind does not stop the store from opening. Damage to
// one row loses that entry alone, while a replaced or lost key loses both, which is what
// emailSurvives tells apart.
TEST(FileCredentialStore, TamperedOrUndecryptableEntriesReadAsAbsent) {
    const std::string db = FileCredentialStore::kDatabaseFileName;
    const std::string keyFile = FileCredentialStore::kKeyFileName;
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> tamper;
        bool emailSurvives;
    };
    const std::vector<Case> cases = {
        {"flipped ciphertext byte",
         [&](const TempDir& d) {
             // SQLite counts from 1, so this keeps bytes 1 to 3, puts ff in place of the fourth
             // and continues from the fifth. The length stays the same, so a length check alone
             // would not catch it.
             execSql(d.file(db),
                     "UPDATE credentials SET sealed = "
                     "substr(sealed, 1, 3) || x'ff' || substr(sealed, 5) WHERE key = "
                     "'passwordUsuario'");
         },
         true},
        {"other nonce",
         [&](const TempDir& d) {
             execSql(d.file(db),
                     "UPDATE credentials SET nonce = zeroblob(24) WHERE key = 'passwordUsuario'");
         },
         true},
        {"truncated",
         [&](const TempDir& d) {
             // Two bytes are far too few for sealed data, so this must be handled before any
             // attempt to unseal it.
             execSql(d.file(db),
                     "UPDATE credentials SET sealed = x'0102' WHERE key = 'passwordUsuario'");
         },
         true},
        {"text instead of sealed data",
         [&](const TempDir& d) {
             execSql(d.file(db),
                     "UPDATE credentials SET sealed = 'hunter2hunter2hunter2' WHERE key = "
                     "'passwordUsuario'");
         },
         true},
        {"key file replaced",
         [&](const TempDir& d) { writeBytes(d.file(keyFile), std::string(32, '\x11')); }, false},
        {"key file lost", [&](const TempDir& d) { std::filesystem::remove(d.file(keyFile)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto s = openIn(dir);
            ASSERT_TRUE(s);
            ASSERT_TRUE(s->save("correoUsuario", "jugador@example.com"));
            ASSERT_TRUE(s->save("passwordUsuario", "hunter2"));
        }
        c.tamper(dir);
        auto s = openIn(dir);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->load("passwordUsuario"), std::nullopt);
        EXPECT_EQ(s->load("correoUsuario").has_value(), c.emailSurvives);
        // Holds in every case, also where the e-mail still reads: one lost entry is enough for the
        // player to be told.
        EXPECT_TRUE(s->signInLost()) << "said, not a silent sign-out";
        // The store has to be usable after the loss, so that the player can sign in again over the
        // damaged entry.
        ASSERT_TRUE(s->save("passwordUsuario", "fresh"));
        EXPECT_EQ(s->load("passwordUsuario"), "fresh");
    }
}

// The number at the end of the temporary name is a process id. One whose process no longer runs is
// cleaned up, while one whose process is alive must stay, since that process may still be about to
// finish its key.
TEST(FileCredentialStore, AKeyFileLeftHalfMadeByAProcessThatIsGoneIsRemovedAtOpen) {
    TempDir dir;
    const std::string orphan = dir.file("credentials.key.tmp-999999999");  // no such process
    // Process 1 exists on a running system. If the test itself has that id, 2 is used, so that the
    // file does not seem to be its own.
    const std::string live = dir.file("credentials.key.tmp-" + std::to_string(::getpid() == 1 ? 2 : 1));
    writeBytes(orphan, std::string(32, '\x42'));
    writeBytes(live, std::string(32, '\x43'));  // a process still making its key keeps it
    auto s = openIn(dir);
    ASSERT_TRUE(s);
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_FALSE(s->signInLost()) << "nothing was sealed yet";
}

// A check before opening: a missing key counts as usable, since open makes one, but the check
// itself must not create it. An existing file that others can read is refused for the same reason
// as at open.
TEST(FileCredentialStore, KeyUsableChecksAnExistingKeyFileAndWritesNothing) {
    TempDir dir;
    std::string error;
    EXPECT_TRUE(FileCredentialStore::keyUsable(dir.file("credentials.key"), error)) << "a missing key is made later";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    writeBytes(dir.file("credentials.key"), std::string(32, '\x01'));
    std::filesystem::permissions(dir.file("credentials.key"), std::filesystem::perms(0644));
    EXPECT_FALSE(FileCredentialStore::keyUsable(dir.file("credentials.key"), error));
    EXPECT_NE(error.find("mode 0644"), std::string::npos) << error;
}

// Each case prepares files that cannot be opened as a store. Open must return null with a single
// line that names the database, whichever of the two files is at fault.
TEST(FileCredentialStore, UnusableFilesGiveOneLineErrorAndNoStore) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> prepare;
    };
    const std::vector<Case> cases = {
        {"short key file", [](const TempDir& d) { writeBytes(d.file("credentials.key"), "abc"); }},
        {"key path is a directory",
         [](const TempDir& d) { std::filesystem::create_directory(d.file("credentials.key")); }},
        {"database is not a database",
         [](const TempDir& d) {
             writeBytes(d.file("credentials.sqlite"), std::string(4096, 'q'));
         }},
        // The store makes its database whole, so an empty one stands for a sign-in lost.
        {"database is empty", [](const TempDir& d) { writeBytes(d.file("credentials.sqlite"), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        // Only a regular file is read, since one case makes a directory at this path and others
        // have no key at all. In those cases there is nothing to compare afterwards.
        const std::string keyBefore = std::filesystem::is_regular_file(dir.file("credentials.key"))
                                          ? readBytes(dir.file("credentials.key"))
                                          : "";
        std::string error;
        EXPECT_EQ(FileCredentialStore::open(dir.file("credentials.sqlite"),
                                            dir.file("credentials.key"), error),
                  nullptr);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with this text. What follows it depends on the case.
        EXPECT_EQ(
            error.rfind("cannot open credential store " + dir.file("credentials.sqlite") + ": ", 0),
            0u)
            << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // An existing key is never replaced: that would make every saved entry unreadable.
        if (!keyBefore.empty()) {
            EXPECT_EQ(readBytes(dir.file("credentials.key")), keyBefore);
        }
    }
}

}  // namespace
