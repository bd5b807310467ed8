// The scripted-input parser (--input FILE) on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto actions = parseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (actions) {
        double last = 0;
        for (const InputAction& a : *actions) {
            // Sorted by time, never before the run begins.
            if (a.at < last) __builtin_trap();
            last = a.at;
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
