#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ksrv {

// The server's tables, one numbered step per change; a database runs each step once.
const std::vector<std::pair<int, std::vector<std::string>>>& schemaSteps();

}  // namespace ksrv
