#pragma once

#include "platform/store/PreferenceStore.h"

namespace kv {

// Preference store that lives only as long as the object; for tests and headless runs.
class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

    // While set, every write fails as a full disk would, so callers' failure paths can be tested.
    void setFailWrites(bool fail) { failWrites_ = fail; }

protected:
    bool persist(const std::string& key, const PreferenceValue& value, std::string& error) override;
    bool persistRemoval(const std::string& key, std::string& error) override;

private:
    bool failWrites_ = false;
};

}  // namespace kv
