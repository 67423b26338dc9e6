#pragma once

#include "sql_storage.h"

#include <string>

namespace tamreen::backend {

// A school's storage: one SQLite file (sqlite_engine.h) and the rules of sql_storage.h
// over its SQL.
class SqliteStorage : public SqlStorage {
public:
    // Opens (creating when missing, upgrading when older) the file `fileName`.
    explicit SqliteStorage(const std::string &fileName);
};

} // namespace tamreen::backend
