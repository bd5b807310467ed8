/*
 * Serves typed reads from an in-memory map and sends changes through the persist hooks that a
 * derived store supplies. Outside a step, a changed value goes to storage first and into the map
 * only on success. Inside a step the map changes at once while journal() keeps the earlier values,
 * and the outermost commit() calls endStep(), which commits the batch or restores the map. The
 * first failure stays in stepError_ and stops further writes to storage until the step ends.
 */
#include "platform/store/PreferenceStore.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"

namespace kv {

namespace {

// Bitwise for floats, so that writing -0 over 0 (or one NaN over another) still reaches disk.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // The index is compared first, so int 1 and float 1 count as different and std::get below
    // cannot throw. Comparing bits also lets an unchanged NaN match itself, which == would not.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return bitCast<std::uint32_t>(*fa) == bitCast<std::uint32_t>(std::get<float>(b));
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

// T is deduced from the default, so for a key holding the float 1.5 getInt gets null from get_if
// and returns def; nothing is converted.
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
    lastWriteOk_ = !stepError_;
    if (it == values_.end()) return;
    std::string error;
    // Inside a step the value leaves memory even when storage refuses the removal, because
    // endStep() puts it back from the journal.
    if (depth_ > 0) {
        journal(key);
        if (batchReady() && !persistRemoval(key, error)) stepError_ = error;
        lastWriteOk_ = !stepError_;
    } else if (!persistRemoval(key, error)) {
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
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return shortestText(std::get<float>(value));
}

void PreferenceStore::adopt(const std::string& key, PreferenceValue value) {
    values_.insert_or_assign(key, std::move(value));
}

void PreferenceStore::write(const std::string& key, PreferenceValue value) {
    lastWriteOk_ = !stepError_;
    const auto it = values_.find(key);
    // Settings panels rewrite the same value every frame; what is already stored is already
    // durable, so only a change costs a disk sync.
    if (it == values_.end() || !sameValue(it->second, value)) {
        std::string error;
        if (depth_ > 0) {
            // The old value must be journalled before the map changes below. After a failure the
            // step's later writes still land in memory, but batchReady() keeps them from storage.
            journal(key);
            if (batchReady() && !persist(key, value, error)) stepError_ = error;
            lastWriteOk_ = !stepError_;
        } else if (!persist(key, value, error)) {
            fail("cannot store preference " + key + ": " + error);
            return;
        }
    }
    values_.insert_or_assign(key, value);
    // Reached for an unchanged value too, so the observer hears of a set that cost no disk write.
    emitWrite(key, value);
}

void PreferenceStore::emitWrite(const std::string& key, const PreferenceValue& value) {
    if (!writeObserver_) return;
    // A step's writes are announced once they are stored, in the order they were made.
    if (depth_ > 0) pendingWrites_.emplace_back(key, valueText(value));
    else writeObserver_(key, valueText(value));
}

// The batch opens on first need, so a step that changes nothing never starts one. If beginBatch()
// fails, batchOpen_ stays false and endStep() has nothing to roll back.
bool PreferenceStore::batchReady() {
    if (stepError_) return false;
    if (batchOpen_) return true;
    std::string error;
    batchOpen_ = beginBatch(error);
    if (!batchOpen_) stepError_ = error;
    return batchOpen_;
}

void PreferenceStore::journal(const std::string& key) {
    // Only the first touch counts: for a key at 1 set to 2 and then 3, before_ keeps 1. An empty
    // optional records that the key did not exist, so endStep() erases it on failure.
    if (before_.contains(key)) return;
    const auto it = values_.find(key);
    before_.emplace(key, it == values_.end() ? std::nullopt : std::optional<PreferenceValue>(it->second));
    touched_.push_back(key);
}

bool PreferenceStore::endStep() {
    std::string error;
    if (!stepError_ && batchOpen_ && !commitBatch(error)) stepError_ = error;
    const bool ok = !stepError_;
    if (!ok) {
        if (batchOpen_) rollbackBatch();
        for (auto& [key, old] : before_) {
            if (old) values_.insert_or_assign(key, std::move(*old));
            else values_.erase(key);
        }
    }
    std::string keys;
    for (const std::string& key : touched_) keys += (keys.empty() ? "" : ", ") + key;
    const std::string reason = stepError_.value_or("");
    const bool several = touched_.size() > 1;
    // The step's state is moved out and reset before an observer runs, so an observer that sets a
    // preference meets no leftovers of this step.
    auto writes = std::move(pendingWrites_);
    batchOpen_ = false;
    stepError_.reset();
    before_.clear();
    touched_.clear();
    pendingWrites_.clear();
    if (ok) {
        lastWriteOk_ = true;
        if (writeObserver_)
            for (const auto& [key, text] : writes) writeObserver_(key, text);
    } else {
        fail(std::string(several ? "cannot store preferences " : "cannot store preference ") +
             keys + ": " + reason + " (none of these changes was kept)");
    }
    return ok;
}

bool PreferenceStore::transaction(const std::function<void()>& change) {
    Step step(*this);
    change();
    return step.commit();
}

PreferenceStore::Step::Step(PreferenceStore& store) : store_(&store), uncaught_(std::uncaught_exceptions()) {
    ++store_->depth_;
}

PreferenceStore::Step::~Step() {
    // A step left by an exception is not finished: keep none of it.
    if (open_ && std::uncaught_exceptions() > uncaught_ && !store_->stepError_ && !store_->touched_.empty())
        store_->stepError_ = "the step was interrupted";
    if (open_) commit();
}

// A repeated call returns the first result without lowering depth_ again. With two steps open, the
// inner call takes depth_ from 2 to 1 and reports only whether an error is pending; the outer one
// reaches 0 and runs endStep().
bool PreferenceStore::Step::commit() {
    if (!open_) return result_;
    open_ = false;
    result_ = --store_->depth_ > 0 ? !store_->stepError_ : store_->endStep();
    return result_;
}

void PreferenceStore::fail(std::string message) {
    lastWriteOk_ = false;
    // Whoever ignores lastWriteOk() still finds the key and the reason in the log.
    Log::error(message);
    if (errorObserver_) errorObserver_(message);
}

}  // namespace kv
