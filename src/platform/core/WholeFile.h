#pragma once
// Writes a whole file through a temporary file beside it and a rename, so a
// reader (or the next run after a crash) sees the old file or the new one,
// never half of one. The temporary file has a fresh name made by the call, and
// a target that is not a regular file (a device, a folder, a symlink) is refused.
#include <string>
#include <string_view>

namespace kv {

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace kv
