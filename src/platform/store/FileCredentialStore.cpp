#include "platform/store/FileCredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include "platform/core/Log.h"
#include "platform/store/NewFiles.h"

#include <vector>

namespace kv {

namespace {

// The key array goes to libsodium as bare bytes with no length, so the sizes must be equal.
static_assert(FileCredentialStore::kKeySize == crypto_secretbox_KEYBYTES);

// Run on each open, hence IF NOT EXISTS. The primary key is what lets the upsert replace an
// earlier row instead of adding a second.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS credentials ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " nonce BLOB NOT NULL,"
    " sealed BLOB NOT NULL)";

// Reads errno, so it must run before any other call that could change it, close() included.
std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Carries on through short transfers and interruptions; io is ::read or ::write.
template <typename Io, typename Byte>
bool transferAll(Io io, int fd, Byte* data, std::size_t size) {
    // If 32 bytes are wanted and 20 arrive, the next round asks for the other 12. A transfer of
    // zero bytes, such as the end of the file, counts as failure, so the loop cannot spin.
    while (size > 0) {
        const ssize_t n = io(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Missing is kept apart from Failed because it alone lets loadOrCreateKey() make a new key.
enum class KeyRead { Ok, Missing, Failed };

// What a refusal adds, so that nobody "fixes" it by deleting the credentials.
constexpr const char* kLeftAlone = "; the saved credentials are left untouched";

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The key is only used from a regular file of the user's own that nobody else can read or
// write. It is never read through a symbolic link, and opening it never waits (a FIFO put in
// its place would block a plain open until someone writes to it).
KeyRead readKey(const std::string& path, unsigned char* key, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Only a path that does not exist counts as missing; a file that is there but cannot be
        // opened must not lead to a new key.
        if (errno == ENOENT) return KeyRead::Missing;
        error = errno == ELOOP ? path + " is a symbolic link, and the key is never read through one" + kLeftAlone
                               : systemError(path);
        return KeyRead::Failed;
    }
    // The checks go through the open descriptor, so they describe the very file that is then read,
    // even if the path is changed in between.
    struct stat st {};
    KeyRead result = KeyRead::Failed;
    if (::fstat(fd, &st) != 0) {
        error = systemError(path);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file" + kLeftAlone;
    } else if (st.st_uid != ::geteuid()) {
        error = path + " belongs to another user (uid " + std::to_string(st.st_uid) + ")" + kLeftAlone;
    } else if ((st.st_mode & 077) != 0) {
        // The mask 077 covers the group's and others' bits: 0600 leaves 0 and passes, 0640 leaves
        // 040 and is refused.
        error = path + " can be read or changed by other users (mode " + octal(st.st_mode) +
                "); make it yours alone with chmod 600" + kLeftAlone;
    } else if (st.st_size != static_cast<off_t>(crypto_secretbox_KEYBYTES)) {
        error =
            path + ": not a key file of " + std::to_string(crypto_secretbox_KEYBYTES) + " bytes";
    } else if (!transferAll(::read, fd, key, crypto_secretbox_KEYBYTES)) {
        error = systemError(path);
    } else {
        result = KeyRead::Ok;
    }
    ::close(fd);
    return result;
}

// Written whole under a temporary name and linked into place, so a crash never leaves a short
// key file and two processes starting together end up with the same key.
bool createKey(const std::string& path, unsigned char* key, std::string& error) {
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    const std::string temp = NewFiles::temporaryName(path);
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = systemError(temp);
        return false;
    }
    const unsigned char* bytes = key;
    // Exactly 0600, whatever the umask took away: the owner must be able to read it back.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         transferAll(::write, fd, bytes, crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
    if (!written) error = systemError(temp);
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    if (NewFiles::place(temp, path)) return true;
    if (errno == EEXIST) return readKey(path, key, error) == KeyRead::Ok;
    error = systemError(path);
    return false;
}

bool loadOrCreateKey(const std::string& path, unsigned char* key, std::string& error) {
    switch (readKey(path, key, error)) {
        case KeyRead::Ok:
            return true;
        case KeyRead::Missing:
            return createKey(path, key, error);
        case KeyRead::Failed:
            return false;
    }
    return false;
}

}  // namespace

std::unique_ptr<FileCredentialStore> FileCredentialStore::open(const std::string& databasePath,
                                                               const std::string& keyPath,
                                                               std::string& error) {
    const std::string prefix = "cannot open credential store " + databasePath + ": ";
    if (sodium_init() < 0) {
        error = prefix + "crypto library unavailable";
        return nullptr;
    }
    Key key{};
    std::string reason;
    // A key file being made is written under its temporary name first; one left by a process
    // that is gone (killed while making it) holds key material nobody uses.
    NewFiles::removeOrphans(keyPath);
    if (!loadOrCreateKey(keyPath, key.data(), reason)) {
        error = prefix + reason;
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(databasePath, {"credentials", "key,nonce,sealed", kSchema}, reason);
    if (!db || !db->exec(kSchema, reason)) {
        sodium_memzero(key.data(), key.size());
        error = prefix + reason;
        return nullptr;
    }
    SqliteStatement upsert =
        db->prepare("INSERT OR REPLACE INTO credentials (key, nonce, sealed) VALUES (?1, ?2, ?3)");
    SqliteStatement select = db->prepare("SELECT nonce, sealed FROM credentials WHERE key = ?1");
    SqliteStatement remove = db->prepare("DELETE FROM credentials WHERE key = ?1");
    if (!upsert.prepared() || !select.prepared() || !remove.prepared()) {
        sodium_memzero(key.data(), key.size());
        error = prefix + db->errorMessage();
        return nullptr;
    }
    std::unique_ptr<FileCredentialStore> store(new FileCredentialStore(
        std::move(db), key, std::move(upsert), std::move(select), std::move(remove)));
    sodium_memzero(key.data(), key.size());
    store->dropUnreadable();
    return store;
}

bool FileCredentialStore::keyUsable(const std::string& keyPath, std::string& error) {
    if (sodium_init() < 0) {
        error = "crypto library unavailable";
        return false;
    }
    Key key{};
    const bool usable = readKey(keyPath, key.data(), error) != KeyRead::Failed;
    sodium_memzero(key.data(), key.size());
    return usable;
}

// Entries sealed under another key (the key file was deleted or replaced) can never be read
// again: they are removed, and the loss is said once, loudly, instead of a silent sign-out.
void FileCredentialStore::dropUnreadable() {
    SqliteStatement all = db_->prepare("SELECT key FROM credentials");
    std::vector<std::string> names;
    while (all.prepared() && all.step() == SQLITE_ROW) names.push_back(all.columnBytes(0));
    for (const std::string& name : names) {
        if (load(name)) continue;
        remove(name);
        signInLost_ = true;
    }
    if (signInLost_)
        Log::error("the saved sign-in cannot be read: its key file was lost or replaced; the player must sign in again");
}

FileCredentialStore::FileCredentialStore(std::unique_ptr<SqliteDatabase> db, const Key& key,
                                         SqliteStatement upsert, SqliteStatement select,
                                         SqliteStatement remove)
    : key_(key),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      select_(std::move(select)),
      remove_(std::move(remove)) {}

FileCredentialStore::~FileCredentialStore() {
    sodium_memzero(key_.data(), key_.size());
}

bool FileCredentialStore::save(const std::string& key, const std::string& secret) {
    unsigned char nonce[crypto_secretbox_NONCEBYTES];
    // Each save draws a new nonce, even for the same credential, because secretbox must not use
    // one twice under the same key. It is not secret and is stored beside the sealed bytes, since
    // load() needs it.
    randombytes_buf(nonce, sizeof nonce);
    // The sealed form is longer by the 16-byte authentication tag: a secret of 10 bytes takes 26.
    std::string sealed(secret.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data()),
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          nonce, key_.data());
    upsert_.bindText(1, key);
    upsert_.bindBlob(2, nonce, sizeof nonce);
    upsert_.bindBlob(3, sealed.data(), sealed.size());
    if (upsert_.execute()) return true;
    Log::error("cannot store credential " + key + ": " + upsert_.error());
    return false;
}

std::optional<std::string> FileCredentialStore::load(const std::string& key) const {
    select_.bindText(1, key);
    std::optional<std::string> secret;
    if (select_.step() == SQLITE_ROW) {
        const std::string nonce = select_.columnBytes(0);
        const std::string sealed = select_.columnBytes(1);
        // Checked before use: with fewer bytes than the tag, the subtraction below would wrap to a
        // huge size. Exactly 16 bytes is valid and stands for an empty secret.
        if (nonce.size() == crypto_secretbox_NONCEBYTES &&
            sealed.size() >= crypto_secretbox_MACBYTES) {
            std::string plain(sealed.size() - crypto_secretbox_MACBYTES, '\0');
            // The tag is verified before anything is decrypted, so a different key or changed
            // bytes give a non-zero result, and the caller gets nothing, just as for a credential
            // never saved.
            if (crypto_secretbox_open_easy(
                    reinterpret_cast<unsigned char*>(plain.data()),
                    reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(),
                    reinterpret_cast<const unsigned char*>(nonce.data()), key_.data()) == 0)
                secret = std::move(plain);
        }
    }
    // Reached on each path, found or not, so the statement can be bound again and does not keep a
    // read open on the database.
    select_.reset();
    return secret;
}

void FileCredentialStore::remove(const std::string& key) {
    // Removing a key that was never saved deletes no rows, which SQLite does not treat as an
    // error.
    remove_.bindText(1, key);
    // The caller cannot be told; the log names what is still on disk.
    if (!remove_.execute()) Log::error("cannot remove credential " + key + ": " + remove_.error());
}

}  // namespace kv
