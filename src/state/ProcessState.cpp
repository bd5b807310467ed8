#include "state/ProcessState.h"
#include <algorithm>
#include <vector>

namespace {
// Built on first use: holders add themselves while other files are still being initialised.
std::vector<ProcessState::Reset>& resets() {
    static std::vector<ProcessState::Reset> all;
    return all;
}
}  // namespace

bool ProcessState::add(Reset reset) {
    auto& all = resets();
    if (std::find(all.begin(), all.end(), reset) == all.end()) all.push_back(reset);
    return true;
}

void ProcessState::resetAll() {
    for (Reset r : resets()) r();
}
