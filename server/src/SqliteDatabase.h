#pragma once
#include "Database.h"

namespace ksrv {

// A SQLite file in write-ahead-log mode; each transaction takes a connection of its own.
std::unique_ptr<Database> openSqlite(const std::string& path, std::string& error);

}  // namespace ksrv
