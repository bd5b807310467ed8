/*
 * Fills a ".part" file in the target's own directory and renames it over the target only after
 * write, flush and close have all succeeded.
 */
#include "platform/core/WholeFile.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kv {

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    // The call stands before "&& ok" so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        error = "cannot write " + path + ": " + (ec ? ec.message() : std::string(std::strerror(errno)));
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace kv
