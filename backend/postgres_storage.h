#pragma once

#include "sql_storage.h"

#include <string>

namespace tamreen::backend {

// A district's storage: one PostgreSQL database shared by several servers
// (postgres_engine.h) and the rules of sql_storage.h over its SQL.
class PostgresStorage : public SqlStorage {
public:
    // Connects to `uri` and upgrades the schema (creating the tables when missing).
    explicit PostgresStorage(const std::string &uri);
};

} // namespace tamreen::backend
