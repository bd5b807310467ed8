#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/store/CredentialStore.h"

namespace kv {

// Credentials in the desktop's keyring (the freedesktop Secret Service on the session bus),
// in its default collection. Each entry is filed under a scope (the game's data folder), so
// two data folders on one desktop keep separate sign-ins. Main thread only.
class SecretServiceCredentialStore : public CredentialStore {
public:
    // How long start-up waits for the keyring to answer before it does without it.
    static constexpr std::chrono::milliseconds kProbeLimit{800};

    // Null plus a one-line reason when no session bus, no keyring service or no unlocked
    // default collection answers within `limit`; it never waits longer than that.
    static std::unique_ptr<SecretServiceCredentialStore> open(const std::string& scope,
                                                              std::chrono::milliseconds limit,
                                                              std::string& error);

    bool save(const std::string& key, const std::string& secret) override;
    std::optional<std::string> load(const std::string& key) const override;
    void remove(const std::string& key) override;

private:
    explicit SecretServiceCredentialStore(std::string scope) : scope_(std::move(scope)) {}
    std::string scope_;
};

}  // namespace kv
