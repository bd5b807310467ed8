// Opening a preference store file that is anything at all: a torn write, a file
// of another program, random bytes where a database should be.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include "platform/store/SqlitePreferenceStore.h"

namespace {
const std::string& storePath() {
    static const std::string path = "/tmp/korvalis-fuzz-store-" + std::to_string(::getpid()) + ".sqlite";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = storePath();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (auto store = kv::SqlitePreferenceStore::open(path, error)) {
        for (const std::string& key : store->keys()) {
            store->getInt(key);
            store->getFloat(key);
            store->getString(key);
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refused file always says why
    }
    for (const char* extra : {"", "-journal", "-wal", "-shm"}) std::remove((path + extra).c_str());
    return 0;
}
