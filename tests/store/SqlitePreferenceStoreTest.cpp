#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <utility>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempDir.h"

namespace {

using kv::PreferenceValue;
using kv::SqlitePreferenceStore;

// The check does not stop the test, because a fatal assertion cannot be used in a function that
// returns a value. Callers must test the result for null before using it.
std::unique_ptr<SqlitePreferenceStore> openOk(const std::string& path) {
    std::string error;
    auto store = SqlitePreferenceStore::open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Floats compare by bits so that -0 and NaN count.
bool identical(const kv::PreferenceStore& s, const std::string& key, const PreferenceValue& v) {
    // The default passed in differs from the expected value for each int (for 42 it is -43), so a
    // missing key cannot pass as a match.
    if (const int* i = std::get_if<int>(&v)) return s.getInt(key, ~*i) == *i;
    if (const float* f = std::get_if<float>(&v)) {
        // A missing key gives back this number, whose bits match none of the floats tested here.
        const float sentinel = 12345.0f;
        return std::bit_cast<std::uint32_t>(s.getFloat(key, sentinel)) ==
               std::bit_cast<std::uint32_t>(*f);
    }
    const std::string& text = std::get<std::string>(v);
    // One character longer than the expected text, so the default differs even when that text is
    // empty.
    return s.getString(key, text + "x") == text;
}

TEST(SqlitePreferenceStore, ReopenGivesBackEveryValueExactly) {
    TempDir dir;
    const std::string path = dir.file(SqlitePreferenceStore::kFileName);
    // Keys are edge cases as well as values: one is empty, and one holds a quote and SQL that
    // would break a statement built by pasting the key into it. The length 3 for "a\0b" is needed
    // because construction from the literal alone stops at the NUL.
    const std::vector<std::pair<std::string, PreferenceValue>> values = {
        {"intMin", std::numeric_limits<int>::min()},
        {"intMax", std::numeric_limits<int>::max()},
        {"musicVol", 0.7f},
        {"negativeZero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"empty", std::string()},
        {"accents", std::string("se ha reseteado con \xc3\xa9xito")},
        {"embeddedNul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'z')},
        {"", 42},
        {"it's'); DROP TABLE preferences; --", std::string("quoted")},
    };
    {
        auto s = openOk(path);
        ASSERT_TRUE(s);
        for (const auto& [key, value] : values) {
            // The init-capture gives the lambda an ordinary reference, as not every compiler lets
            // a lambda capture a structured binding directly.
            std::visit(
                [&, &key = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branches not taken are discarded for each type; with a plain if, setInt
                    // would also have to compile for a string.
                    if constexpr (std::is_same_v<T, int>)
                        s->setInt(key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        s->setFloat(key, v);
                    else
                        s->setString(key, v);
                },
                value);
            ASSERT_TRUE(s->lastWriteOk()) << key;
        }
        // Written and deleted in the same session, so the reopened store shows whether the
        // deletion lasted.
        s->setInt("deleted", 3);
        s->deleteKey("deleted");
        // Replacing 0 with -0 is a change and must reach the file.
        s->setFloat("zeroThenNegative", 0.0f);
        // The two zeros are equal under ==, so skipping unchanged values by that comparison would
        // lose this write.
        s->setFloat("zeroThenNegative", -0.0f);
    }
    auto s = openOk(path);
    ASSERT_TRUE(s);
    for (const auto& [key, value] : values)
        EXPECT_TRUE(identical(*s, key, value)) << "key '" << key << "'";
    EXPECT_FALSE(s->hasKey("deleted"));
    EXPECT_TRUE(identical(*s, "zeroThenNegative", -0.0f));
    // The extra key is zeroThenNegative: 13 listed values make 14 keys, and the deleted one adds
    // none.
    EXPECT_EQ(s->keys().size(), values.size() + 1);
}

TEST(SqlitePreferenceStore, UnusableFileGivesOneLineErrorAndIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> prepare;  // returns the path to open
        const char* reason;                                  // expected text after the path, or ""
    };
    const std::vector<Case> cases = {
        {"text file",
         [](const TempDir& d) {
             writeBytes(d.file("prefs.sqlite"), std::string(2000, 'x') + "not a database\n");
             return d.file("prefs.sqlite");
         },
         "file is not a database"},
        {"random bytes",
         [](const TempDir& d) {
             std::string bytes(8192, '\0');
             // A fixed formula gives the same bytes on every run. They begin 0, 138, whereas a
             // SQLite file begins with the text "SQLite format 3".
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7919 % 251);
             writeBytes(d.file("prefs.sqlite"), bytes);
             return d.file("prefs.sqlite");
         },
         "file is not a database"},
        {"damaged pages of a real store",
         [](const TempDir& d) {
             const std::string path = d.file("prefs.sqlite");
             {
                 // The inner scope destroys the store before its file is read back as bytes.
                 std::string error;
                 auto s = SqlitePreferenceStore::open(path, error);
                 for (int i = 0; i < 300; ++i)
                     s->setString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = readBytes(path);
             // Bytes 4096 to 12287 are overwritten and the first 4096 are kept, so the file still
             // starts like a real database and the damage lies further in.
             for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             writeBytes(path, bytes);
             return path;
         },
         ""},
        {"directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("prefs.sqlite"));
             return d.file("prefs.sqlite");
         },
         ""},
        {"missing directory", [](const TempDir& d) { return d.file("no/such/dir/prefs.sqlite"); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.prepare(dir);
        // A directory or a missing path leaves this empty, which skips the unchanged-bytes check
        // below.
        const std::string before = std::filesystem::is_regular_file(path) ? readBytes(path) : "";
        std::string error;
        EXPECT_EQ(SqlitePreferenceStore::open(path, error), nullptr);
        const std::string prefix = "cannot open preference store " + path + ": ";
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        EXPECT_GT(error.size(), prefix.size()) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // With an empty reason the wording is left open, and only the presence of some text after
        // the prefix is required.
        if (*c.reason) {
            EXPECT_EQ(error, prefix + c.reason);
        }
        if (!before.empty()) {
            EXPECT_EQ(readBytes(path), before);
        }
    }
}

// Each of these is found before anything is written: the files stay byte for byte as they were,
// and no journal or new store file is made.
TEST(SqlitePreferenceStore, FilesItCannotKeepOrThatAreNotItsOwnAreRefusedBeforeAnyWrite) {
    auto foreign = [](const char* sql) {
        return [sql](const TempDir& d) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(d.file("prefs.sqlite").c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        const char* reason;  // "" when the path itself is named instead
    };
    const std::vector<Case> cases = {
        {"shared-memory file is a folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("prefs.sqlite-shm")); }, ""},
        {"journal file is a folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("prefs.sqlite-wal")); }, ""},
        {"a symlink", [](const TempDir& d) {
             writeBytes(d.file("elsewhere.sqlite"), "");
             std::filesystem::create_symlink(d.file("elsewhere.sqlite"), d.file("prefs.sqlite"));
         }, ""},
        {"another program's database", foreign("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada');"),
         "not a file of this game (it holds the tables contacts)"},
        {"a preferences table of other columns", foreign("CREATE TABLE preferences (name TEXT, setting TEXT);"),
         "not a file of this game (its table preferences has the columns name,setting)"},
        // The game never leaves a file of its own without its table, so these stand for lost
        // progress (a copy cut short, a file emptied, a first session's journal gone).
        {"an empty file", [](const TempDir& d) { writeBytes(d.file("prefs.sqlite"), ""); },
         "it is empty (0 bytes): whatever it held is lost; move it away to start afresh, or put back a copy of it"},
        {"a database whose journal with the progress is gone", foreign("PRAGMA journal_mode=WAL;"),
         "it holds no saved data: whatever it held is lost; move it away to start afresh, or put back a copy of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            before.emplace_back(e.path().filename().string(), e.is_regular_file() ? readBytes(e.path().string()) : "");
        const std::string path = dir.file("prefs.sqlite");
        std::string error;
        EXPECT_EQ(SqlitePreferenceStore::open(path, error), nullptr);
        const std::string prefix = "cannot open preference store " + path + ": ";
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        if (*c.reason) {
            EXPECT_EQ(error, prefix + c.reason);
        } else {
            EXPECT_NE(error.find("prefs.sqlite", prefix.size()), std::string::npos) << "names the file at fault: " << error;
        }
        std::vector<std::pair<std::string, std::string>> after;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            after.emplace_back(e.path().filename().string(), e.is_regular_file() ? readBytes(e.path().string()) : "");
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

// A new store is made under a temporary name and put in place whole, its table in the file
// itself; what a start killed while making one left is removed at the next, and a process
// still making its own keeps it.
TEST(SqlitePreferenceStore, ANewFileIsPutInPlaceWholeAndOrphansOfAKilledStartAreRemoved) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    const std::string orphan = path + ".tmp-999999999";  // no such process
    const std::string live = path + ".tmp-" + std::to_string(::getpid() == 1 ? 2 : 1);
    for (const std::string& name : {orphan, orphan + "-journal", live}) writeBytes(name, "x");
    auto store = openOk(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_FALSE(std::filesystem::exists(orphan + "-journal"));
    EXPECT_TRUE(std::filesystem::exists(live));
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name.rfind("prefs.sqlite", 0) == 0 && name.find(".tmp-" + std::to_string(::getpid())) == std::string::npos)
            << "nothing of its own temporary name is left: " << name;
    }
    // Read by another connection, with no journal beside it: the table is in the file.
    std::filesystem::copy_file(path, dir.file("copy.sqlite"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.file("copy.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    store->setInt("level", 3);
    store.reset();
    EXPECT_EQ(openOk(path)->getInt("level"), 3);
}

TEST(SqlitePreferenceStore, RowsThisBuildCannotHaveWrittenReadAsMissing) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    { ASSERT_TRUE(openOk(path)); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The row 'fine' shows that kind 0 is read as an int. 4294967296 is 2 to the 32nd, which would
    // become 0 if cut down to 32 bits, so it must be dropped and not truncated.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO preferences VALUES ('tooBig', 0, 4294967296);"
                           "INSERT INTO preferences VALUES ('textAsInt', 0, 'seven');"
                           "INSERT INTO preferences VALUES ('unknownKind', 9, 1);"
                           "INSERT INTO preferences VALUES ('fine', 0, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto s = openOk(path);
    ASSERT_TRUE(s);
    // The three misfit rows must be absent from the key list too, and must not stop the store from
    // opening.
    EXPECT_EQ(s->keys(), std::vector<std::string>{"fine"});
    EXPECT_EQ(s->getInt("fine"), 7);
}

}  // namespace

// A full disk met while the journal's shared memory grows is reported by SQLite as a plain
// "disk I/O error"; the player is told the disk is full, whichever file ran out of room.
TEST(SqlitePreferenceStore, AFullDiskIsCalledSo) {
    struct Case {
        int code, systemErrno;
        const char* said;
    };
    const Case cases[] = {
        {SQLITE_IOERR_SHMSIZE, ENOSPC, "database or disk is full (no space left on device)"},
        {SQLITE_IOERR_WRITE, ENOSPC, "database or disk is full (no space left on device)"},
        {SQLITE_FULL, ENOSPC, "database or disk is full (no space left on device)"},
        {SQLITE_IOERR_WRITE, EIO, "disk I/O error"},
        {SQLITE_CANTOPEN, ENOSPC, "disk I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(kv::storeErrorText("disk I/O error", c.code, c.systemErrno), c.said);
    }
}
