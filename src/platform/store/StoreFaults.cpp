/*
 * Puts a thin layer in front of SQLite's default VFS that can end the process or report a full
 * disk at a chosen point. vfsName() runs install() once, which reads the limits and registers the
 * layer only when one is set. Each file opened through it gets a FaultFile whose methods forward
 * to the real file, with xWrite and xSync applying the limits first. The counters are shared by
 * all these files, so a limit covers database and journal together.
 */
#include "platform/store/StoreFaults.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace kv::StoreFaults {

namespace {

constexpr const char* kVfsName = "korvalis-faults";

struct Settings {
    long long crashAtWrite = 0;  // 0: never
    // Zero is a real limit here, a disk that takes nothing, so "unlimited" needs a negative value.
    long long diskBytes = -1;    // -1: unlimited
    bool any() const { return crashAtWrite > 0 || diskBytes >= 0; }
};

// Unset, empty, negative or partly numeric text gives the fallback: "12" yields 12, while "12k"
// and "-3" yield `absent`.
long long envNumber(const char* name, long long absent) {
    const char* text = std::getenv(name);
    if (!text || !*text) return absent;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return *end == '\0' && value >= 0 ? value : absent;
}

Settings settings;
std::atomic<long long> writesSeen{0};
std::atomic<long long> bytesWritten{0};
// Also tells whether the layer is in use: null makes vfsName() answer null.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultVfs;

// Our file record, with the real layer's record right behind it.
struct FaultFile {
    // Must stay first: SQLite holds only a sqlite3_file pointer, and the casts to FaultFile need
    // both to share one address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f)->real;
}

void countWrite() {
    // With a limit of 3, two calls pass and the third exits before anything is forwarded. _exit
    // skips destructors and exit handlers, so no orderly close tidies the files.
    if (settings.crashAtWrite > 0 && ++writesSeen >= settings.crashAtWrite) _exit(kCrashExitCode);
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    countWrite();
    // The total counts bytes sent, not file size, so rewriting a page counts again and truncating
    // gives nothing back. With a limit of 100, a write of 60 passes and one of 50 brings the total
    // to 110 and is refused whole. The total keeps that 110, so later writes fail too.
    if (settings.diskBytes >= 0 && (bytesWritten += amount) > settings.diskBytes) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    countWrite();
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// No memory-mapped access: every byte goes through xRead and xWrite.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null page with SQLITE_OK makes SQLite fall back to xRead.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,           xClose,   xRead,       xWrite,           xTruncate,
    xSync,       xFileSize, xLock,      xUnlock,          xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
    xShmBarrier, xShmUnmap, xFetch,     xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Cleared first, so that a real open that fails early leaves null here and the check below
    // does not see leftover memory.
    f->real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    // SQLite closes what has methods, even after a failed open.
    file->pMethods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
}

void install() {
    settings.crashAtWrite = envNumber("KORVALIS_CRASH_AT_WRITE", 0);
    settings.diskBytes = envNumber("KORVALIS_DISK_BYTES", -1);
    if (!settings.any()) return;
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) return;
    // Everything but opening files is the real layer's own.
    faultVfs = *realVfs;
    faultVfs.iVersion = realVfs->iVersion;
    // SQLite allocates this many bytes per file, and xOpen places the real record directly after
    // ours, so the size must cover both.
    faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
    faultVfs.zName = kVfsName;
    faultVfs.pNext = nullptr;
    faultVfs.xOpen = xOpen;
    // The 0 keeps this layer from becoming the default; only connections that ask for it by name
    // use it. If registering fails, the stores fall back to the default layer.
    if (sqlite3_vfs_register(&faultVfs, 0) != SQLITE_OK) realVfs = nullptr;
}

}  // namespace

const char* vfsName() {
    static std::once_flag once;
    std::call_once(once, install);
    return realVfs ? kVfsName : nullptr;
}

}  // namespace kv::StoreFaults
