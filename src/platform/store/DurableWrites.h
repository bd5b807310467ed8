#pragma once
// Called once a write to a store's file is committed. On the desktop the file is on
// disk by then and nothing more is needed; where the files live in memory and are
// copied to lasting storage (the browser), the host installs what starts that copy.
#include <functional>

namespace kv {

class DurableWrites {
public:
    static void committed();
    // Null: nothing to do after a commit (the desktop).
    static void install(std::function<void()> afterCommit);
};

}  // namespace kv
