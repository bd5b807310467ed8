/*
 * Keeps one hook for the whole process; committed() runs it if set, and install() replaces the
 * earlier one.
 */
#include "platform/store/DurableWrites.h"

namespace kv {

namespace {
std::function<void()>& afterCommit() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void DurableWrites::committed() {
    if (auto& hook = afterCommit()) hook();
}

void DurableWrites::install(std::function<void()> hook) { afterCommit() = std::move(hook); }

}  // namespace kv
