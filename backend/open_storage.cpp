// The one factory above both engines: the --db value picks the engine.

#include "storage.h"

#include "database_location.h"
#include "sqlite_storage.h"
#ifdef TAMREEN_WITH_POSTGRESQL
#include "postgres_engine.h"
#include "postgres_storage.h"
#endif

namespace tamreen::backend {

bool IsPostgresLocation(const std::string &location)
{
    return ClassifyDatabaseLocation(location) == DatabaseKind::Postgres;
}

// An empty answer means no objection. A file name only has to be non-empty here; a PostgreSQL URI
// goes through two further checks.
std::string StorageLocationProblem(const std::string &location)
{
    if (location.empty())
        return "the database is empty: give a file name or a postgresql:// URI";
    if (!IsPostgresLocation(location))
        return {};
    // Asked before the build check, so a URI refused for its password gets that reason even in a
    // build without PostgreSQL.
    if (auto password = DatabasePasswordProblem(location); !password.empty())
        return password;
#ifdef TAMREEN_WITH_POSTGRESQL
    return PostgresLocationProblem(PostgresConnectionString(location));
#else
    return "this tamreen-server was built without PostgreSQL (libpq-dev)";
#endif
}

std::unique_ptr<Storage> OpenStorage(const std::string &location)
{
    if (const auto problem = StorageLocationProblem(location); !problem.empty())
        throw StorageError(problem);
#ifdef TAMREEN_WITH_POSTGRESQL
    if (IsPostgresLocation(location))
        return std::make_unique<PostgresStorage>(PostgresConnectionString(location));
#endif
    return std::make_unique<SqliteStorage>(location);
}

} // namespace tamreen::backend
