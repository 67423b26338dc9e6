#pragma once

#include <string>

namespace tamreen::backend {

// What a --db (or --from, --to) value names. A PostgreSQL location is a URI whose
// scheme is postgresql or postgres in any case, or a libpq key=value string (it starts
// with a connection keyword and "="); only anything else is an SQLite file's path, so a
// misspelt connection string is never taken for a file name and created as one.
enum class DatabaseKind { Sqlite, Postgres };
DatabaseKind ClassifyDatabaseLocation(const std::string &location);

// Why a PostgreSQL location is refused before libpq sees it: it carries a password
// in any spelling (user:password@ in a URI, password= or PGPASSWORD= as a URI query
// parameter or a key=value keyword, whatever the case or percent-encoding). Empty when
// none is there. A password there would show in the process list and shell histories.
std::string DatabasePasswordProblem(const std::string &location);

// The location as libpq reads it: a URI's scheme in lower case (libpq knows only that
// spelling); anything else unchanged.
std::string PostgresConnectionString(const std::string &location);

} // namespace tamreen::backend
