#pragma once

// The schema of both engines, in one place: its version, the steps that bring an
// older database up to it, and the procedure that reads, refuses or upgrades.

#include "sql_engine.h"

#include <string>

namespace tamreen::backend {

// The schema this build writes. Older databases are upgraded step by step on opening;
// a newer one is refused, so an old server never damages a newer school's data.
constexpr int kSchemaVersion = 5;

// Whose SQL: picks an engine's text of each step.
enum class SqlDialect { Sqlite, Postgres };

// The version of the open database: 0 when it holds no table at all, -1 when it holds
// tables but no version (another program's). `label` names the database in messages.
int ReadSchemaVersion(SqlConnection &c, SqlDialect dialect, const std::string &label);

// ReadSchemaVersion, refusing (StorageError) a database of another program or of a
// newer release before anything is written to it.
int CheckSchemaVersion(SqlConnection &c, SqlDialect dialect, const std::string &label);

// Brings the database to kSchemaVersion and returns the version it had. Runs within
// a transaction that keeps every other writer out (another server upgrading at the
// same moment waits, then finds the work done).
int UpgradeSchema(SqlConnection &c, SqlDialect dialect, const std::string &label);

} // namespace tamreen::backend
