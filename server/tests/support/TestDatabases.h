#pragma once
#include <optional>
#include <string>

// Where a test's fresh, empty database lives for an engine; nullopt when that engine
// cannot run here (the test then skips).
std::optional<std::string> testDatabase(const std::string& engine, const std::string& name);

// The running test's full name in lower-case letters, digits and underscores.
std::string currentTestName();
