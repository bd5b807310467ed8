#pragma once
// Faults of the stores' files on demand, for the tests that show what a crash or a full disk
// leaves behind. Read from the environment once, at the first store opened:
//   KORVALIS_CRASH_AT_WRITE=N  the process ends (_exit with kCrashExitCode) just before its
//                              N-th write or sync of a store file, counting from 1
//   KORVALIS_DISK_BYTES=B      the disk takes B more bytes of store writes; every write past
//                              them fails as on a full disk
// With neither set, the stores use SQLite's own file layer untouched.

namespace kv::StoreFaults {

constexpr int kCrashExitCode = 86;

// The file layer to open store databases with: null for SQLite's default.
const char* vfsName();

}  // namespace kv::StoreFaults
