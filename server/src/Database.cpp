#include "Database.h"
#include "PostgresDatabase.h"

namespace ksrv {

DatabaseError::DatabaseError(const std::string& what, bool uniqueViolation)
    : std::runtime_error(what), uniqueViolation(uniqueViolation) {}

std::unique_ptr<Database> openDatabase(const std::string& where, std::string& error) {
    if (where.starts_with("postgresql://") || where.starts_with("postgres://"))
        return PostgresDatabase::open(where, error);
    error = "SQLite is not built in";
    return nullptr;
}

}  // namespace ksrv
