#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kv {

using PreferenceValue = std::variant<int, float, std::string>;

// Typed key-value store for the game's settings and progress. A key holds one value of one
// type; reading it as another type, or reading a missing key, yields the caller's default.
// Reads come from memory; a write reaches the backing storage before the call returns, and
// only then does the value become visible. Main thread only.
//
// Several writes that belong together form a step: inside it every set and delete is seen by
// reads at once, and all of them reach the backing storage in one commit when the outermost step
// ends, or none does. A step nested in another joins the outer one.
class PreferenceStore {
public:
    // Opens a step for its lifetime; ends it (committing, when outermost) on destruction.
    class Step {
    public:
        explicit Step(PreferenceStore& store);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // Ends the step now. True when everything written in it is stored (for a nested step:
        // nothing has failed so far; the outermost one decides). False means the step's writes
        // were undone, in memory as on disk, and the error was reported.
        bool commit();

    private:
        PreferenceStore* store_;
        bool open_ = true;
        bool result_ = false;
        int uncaught_;  // exceptions in flight when the step opened
    };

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
    // Whether the most recent set or delete was stored (inside a step: nothing has failed yet).
    // A failed one leaves the key as it was.
    bool lastWriteOk() const { return lastWriteOk_; }

    // Runs `change` as one step; its result is the step's commit().
    bool transaction(const std::function<void()>& change);
    bool inStep() const { return depth_ > 0; }

    // Text used for the write observer: decimal integer, shortest round-trip float, raw text.
    static std::string valueText(const PreferenceValue& value);

protected:
    PreferenceStore() = default;

    // Store one value or removal durably; false plus a reason when it did not happen.
    virtual bool persist(const std::string& key, const PreferenceValue& value,
                         std::string& error) = 0;
    virtual bool persistRemoval(const std::string& key, std::string& error) = 0;
    // A step's writes between begin and commit become durable together at the commit; rollback
    // forgets them. Stores whose every write is already all-or-nothing keep these defaults.
    virtual bool beginBatch(std::string&) { return true; }
    virtual bool commitBatch(std::string&) { return true; }
    virtual void rollbackBatch() {}

    // Puts a value that the backing storage already holds into memory, without writing it.
    void adopt(const std::string& key, PreferenceValue value);

private:
    void write(const std::string& key, PreferenceValue value);
    void fail(std::string message);
    // Inside a step: opens the batch at the first write that reaches storage; false once the
    // step has failed, so that nothing more is sent.
    bool batchReady();
    // Remembers a key's value from before the step, the first time the step touches it.
    void journal(const std::string& key);
    bool endStep();
    void emitWrite(const std::string& key, const PreferenceValue& value);

    template <typename T>
    T read(const std::string& key, const T& def) const;

    std::map<std::string, PreferenceValue, std::less<>> values_;
    WriteObserver writeObserver_;
    ErrorObserver errorObserver_;
    bool lastWriteOk_ = true;

    int depth_ = 0;
    bool batchOpen_ = false;
    std::optional<std::string> stepError_;  // the first failure of the open step
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> before_;
    std::vector<std::string> touched_;  // the step's changed keys, in the order written
    std::vector<std::pair<std::string, std::string>> pendingWrites_;  // for the observer
};

}  // namespace kv
