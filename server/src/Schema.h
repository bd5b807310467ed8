#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ksrv {

// The server's tables, one numbered step per change; a database runs each step once.
const std::vector<std::pair<int, std::vector<std::string>>>& schemaSteps();

class Transaction;
// Every table of the database with a player_id column, read from the database itself:
// deleting a player clears each of them, tables added later included.
std::vector<std::string> tablesWithPlayerColumn(Transaction& tx, const std::string& engine);

}  // namespace ksrv
