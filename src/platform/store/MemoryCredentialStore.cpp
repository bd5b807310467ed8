/*
 * Keeps secrets in an in-process map: save overwrites any earlier secret, load returns a copy or
 * nullopt, and removing an absent key does nothing.
 */
#include "platform/store/MemoryCredentialStore.h"

namespace kv {

bool MemoryCredentialStore::save(const std::string& key, const std::string& secret) {
    secrets_.insert_or_assign(key, secret);
    return true;
}

std::optional<std::string> MemoryCredentialStore::load(const std::string& key) const {
    const auto it = secrets_.find(key);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

void MemoryCredentialStore::remove(const std::string& key) {
    secrets_.erase(key);
}

}  // namespace kv
