#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kv {

using PreferenceValue = std::variant<int, float, std::string>;

// Typed key-value store for the game's settings and progress. A key holds one value of one
// type; reading it as another type, or reading a missing key, yields the caller's default.
// Reads come from memory; a write reaches the backing storage before the call returns, and
// only then does the value become visible. Main thread only.
class PreferenceStore {
public:
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueText)>;
    using ErrorObserver = std::function<void(const std::string& message)>;

    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Sorted.
    std::vector<std::string> keys() const;

    // Called after each successful set (not for deletes), with the value as text.
    void setWriteObserver(WriteObserver observer);
    // Called with a one-line message when a set or delete could not be stored; the same
    // message, naming the key and the reason, is always logged as an error too.
    void setErrorObserver(ErrorObserver observer);
    // Whether the most recent set or delete was stored. A failed one leaves the key as it was.
    bool lastWriteOk() const { return lastWriteOk_; }

    // Text used for the write observer: decimal integer, shortest round-trip float, raw text.
    static std::string valueText(const PreferenceValue& value);

protected:
    PreferenceStore() = default;

    // Store one value or removal durably; false plus a reason when it did not happen.
    virtual bool persist(const std::string& key, const PreferenceValue& value,
                         std::string& error) = 0;
    virtual bool persistRemoval(const std::string& key, std::string& error) = 0;

    // Puts a value that the backing storage already holds into memory, without writing it.
    void adopt(const std::string& key, PreferenceValue value);

private:
    void write(const std::string& key, PreferenceValue value);
    void fail(std::string message);

    template <typename T>
    T read(const std::string& key, const T& def) const;

    std::map<std::string, PreferenceValue, std::less<>> values_;
    WriteObserver writeObserver_;
    ErrorObserver errorObserver_;
    bool lastWriteOk_ = true;
};

}  // namespace kv
