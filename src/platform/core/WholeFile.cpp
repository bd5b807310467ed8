#include "platform/core/WholeFile.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {
bool failed(std::string& error, const std::string& path, const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    // Only a regular file is replaced: never a device, a folder, a pipe or a symlink's target.
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return failed(error, path, "it is not a regular file");

    // A temporary file of a fresh name beside the target (a rename does not cross folders),
    // made by this call alone: no existing file or symlink of that name is ever opened.
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string tmp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return failed(error, path, std::strerror(errno));

    bool ok = writeAll(fd, bytes);
    int code = ok ? 0 : errno;
    // Readable by others, as a file the user makes usually is (a temporary file starts private).
    if (ok && ::fchmod(fd, 0644) != 0) ok = false, code = errno;
    if (ok && ::fsync(fd) != 0) ok = false, code = errno;
    if (::close(fd) != 0 && ok) ok = false, code = errno;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, code = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        return failed(error, path, std::strerror(code ? code : EIO));
    }
    return true;
}

}  // namespace kv
