/*
 * Reports writes as stored without storing them anywhere, since the base class already holds the
 * values in memory.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace kv {

namespace {

// The error is set only together with a false result.
bool simulatedWrite(bool fail, std::string& error) {
    if (fail) error = "database or disk is full";
    return !fail;
}

}  // namespace

bool MemoryPreferenceStore::persist(const std::string&, const PreferenceValue&,
                                    std::string& error) {
    return simulatedWrite(failWrites_, error);
}

bool MemoryPreferenceStore::persistRemoval(const std::string&, std::string& error) {
    return simulatedWrite(failWrites_, error);
}

}  // namespace kv
