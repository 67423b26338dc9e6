#pragma once

// What the storage rules (sql_storage.h) need from a database engine: a connection
// that prepares statements, and a runner that gives a unit of work a connection and
// its transaction. An engine is this and its SQL (the SqlStatements of its
// *_storage.cpp), nothing else.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tamreen::backend {

// One prepared statement in use. Values are bound by position, in the order of the
// statement's placeholders ("?" in SQLite, "$1", "$2" ... in PostgreSQL); no value is
// ever spliced into SQL.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    virtual SqlStatement &bind(int64_t value) = 0;
    virtual SqlStatement &bind(const std::string &value) = 0;
    // NULL for an empty text (a time that was never recorded).
    virtual SqlStatement &bindNullIfEmpty(const std::string &value) = 0;
    SqlStatement &bind(int value) { return bind(static_cast<int64_t>(value)); }

    // Runs the statement at the first call; true while there is a row to read.
    virtual bool next() = 0;
    virtual int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;

    // Runs it to its end, for a statement whose rows nobody reads.
    void run()
    {
        while (next()) {
        }
    }
};

// A connection, as the rules see it, for the length of one unit of work.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // `sql` must outlive the engine (a literal, or a member of a static
    // SqlStatements): it stays prepared on the connection, found by its address.
    virtual std::unique_ptr<SqlStatement> prepare(const char *sql) = 0;
    // Fixed SQL without values, possibly several statements (schema steps, locks).
    virtual void execute(const char *sql) = 0;
};

// What a unit of work does, which decides its transaction and how the engine may
// try it again.
enum class SqlWork {
    Read,      // statements that only read, each on its own
    Snapshot,  // reads that must see one state of the database
    Write,     // one statement that changes data, committed on its own
    Grouped,   // like Write; the engine may commit it together with other Grouped
               // writes arriving at the same moment (one sync for all of them)
    Exclusive, // reads and writes, all or nothing, other writers kept out meanwhile
};

// Whether the engine may run the work a second time when its connection breaks. A
// work that sets values whole may; one whose second run would meet its own first
// (an import) may not.
enum class SqlRepeat { Allowed, Never };

// The transaction runner of one engine. Every method is safe to call from many
// threads at once.
class SqlEngine {
public:
    virtual ~SqlEngine() = default;
    // Runs `work` on a connection of the pool, as one unit of the kind given, and
    // returns once it is committed (durable, and for a file: in the file at its path)
    // or throws StorageError (rolled back). `work` may run more than once with
    // SqlRepeat::Allowed; every run but the last ended in a rollback.
    virtual void run(SqlWork kind, const std::function<void(SqlConnection &)> &work,
                     SqlRepeat repeat = SqlRepeat::Allowed) = 0;
};

} // namespace tamreen::backend
