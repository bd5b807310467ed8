#pragma once

#include <optional>
#include <string>

namespace kv {

// Secrets the game must be able to send back (the backend sign-in), so they are kept
// recoverable but never in the clear at rest. Main thread only.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // True once the secret is durably stored, replacing any earlier one under the key.
    virtual bool save(const std::string& key, const std::string& secret) = 0;
    // Absent when never saved, removed, or no longer readable as this store wrote it.
    virtual std::optional<std::string> load(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;
    // Sign-ins were kept here that can no longer be read (their key was lost or replaced):
    // they are gone, and the player has to sign in again.
    virtual bool signInLost() const { return false; }
};

}  // namespace kv
