/*
 * Gives a finished file its real name in one step and clears up after processes that died before
 * doing so. The caller writes under the name from temporaryName, then passes both names to place,
 * which refuses to replace an existing file. removeOrphans reads the process id back out of such
 * names, so the two must keep to the same format.
 */
#include "platform/store/NewFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kv {

namespace {
// "prefs.sqlite" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string parentDirectory(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string NewFiles::temporaryName(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

bool NewFiles::place(const std::string& temp, const std::string& path) {
    bool placed = ::link(temp.c_str(), path.c_str()) == 0;
    // Saved at once, because the unlink below may overwrite errno before the caller reads it.
    int placeErrno = errno;
    // A file system without hard links (the browser's): moved into place instead, which only
    // one process can race for there.
    if (!placed && (placeErrno == EMLINK || placeErrno == EPERM || placeErrno == ENOSYS || placeErrno == EOPNOTSUPP)) {
        struct stat st {};
        // rename would silently replace an existing file, so the name is looked up first; lstat
        // also counts a dangling symlink as taken.
        if (::lstat(path.c_str(), &st) == 0) {
            placeErrno = EEXIST;
        } else {
            placed = ::rename(temp.c_str(), path.c_str()) == 0;
            placeErrno = errno;
        }
    }
    ::unlink(temp.c_str());
    if (!placed) {
        errno = placeErrno;
        return false;
    }
    const int dir = ::open(parentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void NewFiles::removeOrphans(const std::string& path) {
    const std::string prefix = std::filesystem::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(parentDirectory(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string rest = name.substr(prefix.size());
        const std::size_t digitsEnd = rest.find_first_not_of("0123456789");
        const std::string digits = rest.substr(0, digitsEnd);
        // With the prefix cut off, "412-wal" splits into digits "412" and tail "-wal".
        const std::string tail = digitsEnd == std::string::npos ? "" : rest.substr(digitsEnd);
        // Nine digits at most keep the number within a 32-bit pid_t.
        if (digits.empty() || digits.size() > 9) continue;
        if (!tail.empty() && tail != "-wal" && tail != "-shm" && tail != "-journal") continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // does, under another user.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM) continue;  // still making it
        std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace kv
