#pragma once
// Reads a whole file that came from outside the game: only a regular file, and
// only up to a size, so a folder, a device (/dev/zero), a pipe that never ends or
// a file of gigabytes fails at once with a reason instead of hanging or eating memory.
#include <cstddef>
#include <string>

namespace kv {

// False with a short reason ("not a regular file", "larger than 1048576 bytes", ...).
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace kv
