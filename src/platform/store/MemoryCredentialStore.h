#pragma once

#include <map>

#include "platform/store/CredentialStore.h"

namespace kv {

// Credential store that lives only as long as the object; for tests and headless runs.
class MemoryCredentialStore : public CredentialStore {
public:
    bool save(const std::string& key, const std::string& secret) override;
    std::optional<std::string> load(const std::string& key) const override;
    void remove(const std::string& key) override;

private:
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace kv
