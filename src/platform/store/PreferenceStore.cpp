#include "platform/store/PreferenceStore.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"

namespace kv {

namespace {

// Bitwise for floats, so that writing -0 over 0 (or one NaN over another) still reaches disk.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

void PreferenceStore::setInt(const std::string& key, int value) {
    write(key, value);
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    write(key, value);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

template <typename T>
T PreferenceStore::read(const std::string& key, const T& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

int PreferenceStore::getInt(const std::string& key, int def) const {
    return read(key, def);
}

float PreferenceStore::getFloat(const std::string& key, float def) const {
    return read(key, def);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
    return read(key, def);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferenceStore::deleteKey(const std::string& key) {
    const auto it = values_.find(key);
    lastWriteOk_ = true;
    if (it == values_.end()) return;
    std::string error;
    if (!persistRemoval(key, error)) {
        fail("cannot delete preference " + key + ": " + error);
        return;
    }
    values_.erase(it);
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

void PreferenceStore::setWriteObserver(WriteObserver observer) {
    writeObserver_ = std::move(observer);
}

void PreferenceStore::setErrorObserver(ErrorObserver observer) {
    errorObserver_ = std::move(observer);
}

std::string PreferenceStore::valueText(const PreferenceValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    char buffer[32];
    const char* end =
        std::holds_alternative<int>(value)
            ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value)).ptr
            : std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

void PreferenceStore::adopt(const std::string& key, PreferenceValue value) {
    values_.insert_or_assign(key, std::move(value));
}

void PreferenceStore::write(const std::string& key, PreferenceValue value) {
    lastWriteOk_ = true;
    const auto it = values_.find(key);
    // Settings panels rewrite the same value every frame; what is already stored is already
    // durable, so only a change costs a disk sync.
    if (it == values_.end() || !sameValue(it->second, value)) {
        std::string error;
        if (!persist(key, value, error)) {
            fail("cannot store preference " + key + ": " + error);
            return;
        }
    }
    const std::string text = writeObserver_ ? valueText(value) : std::string();
    values_.insert_or_assign(it, key, std::move(value));
    if (writeObserver_) writeObserver_(key, text);
}

void PreferenceStore::fail(std::string message) {
    lastWriteOk_ = false;
    // Whoever ignores lastWriteOk() still finds the key and the reason in the log.
    Log::error(message);
    if (errorObserver_) errorObserver_(message);
}

}  // namespace kv
