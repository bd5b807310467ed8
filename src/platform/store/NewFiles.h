#pragma once
// A store's new file is made whole under a temporary name beside it and only then put in
// place, so that a crash while making it never leaves a short or empty file under the real
// name. The temporary name is "NAME.tmp-PID" (SQLite may add -wal, -shm or -journal to it).
#include <string>

namespace kv {

class NewFiles {
public:
    // The temporary name this process makes `path` under.
    static std::string temporaryName(const std::string& path);
    // Puts the finished file `temp` in place as `path`, unless `path` is there already: a hard
    // link where the file system has them (two processes racing keep the first one's file),
    // else a rename. `temp` is gone afterwards and the folder is synced. False with errno set
    // on failure; EEXIST when `path` was there first.
    static bool place(const std::string& temp, const std::string& path);
    // Removes what a process that is gone (killed while making `path`) left under its
    // temporary name.
    static void removeOrphans(const std::string& path);
};

}  // namespace kv
