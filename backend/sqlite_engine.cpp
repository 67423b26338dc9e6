#include "sqlite_engine.h"

#include "schema.h"
#include "storage.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace tamreen::backend {
namespace {

constexpr int kMaxConnections = 8;
constexpr int kBusyTimeoutMs = 15000;

[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw StorageError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// A prepared statement in use: values are bound by position, and the statement is
// reset for its next use whatever happens.
class SqliteStatement : public SqlStatement {
public:
    SqliteStatement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~SqliteStatement() override
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    using SqlStatement::bind;
    SqlStatement &bind(int64_t v) override
    {
        check(sqlite3_bind_int64(m_stmt, ++m_next, v));
        return *this;
    }
    SqlStatement &bind(const std::string &v) override
    {
        check(sqlite3_bind_text(m_stmt, ++m_next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqlStatement &bindNullIfEmpty(const std::string &v) override
    {
        if (!v.empty())
            return bind(v);
        check(sqlite3_bind_null(m_stmt, ++m_next));
        return *this;
    }
    bool next() override
    {
        if (m_finished)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_finished = true;
        if (rc == SQLITE_DONE)
            return false;
        fail(m_db, "running a statement");
    }
    int64_t integer(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    std::string text(int column) const override
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    bool isNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(m_db, "binding a value");
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    int m_next = 0;
    bool m_finished = false;
};

} // namespace

// One connection and its prepared statements, reused for the connection's life.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(sqlite3 *db) : m_db(db) {}
    ~SqliteConnection() override
    {
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *db() const { return m_db; }

    std::unique_ptr<SqlStatement> prepare(const char *sql) override
    {
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                fail(m_db, "preparing a statement");
            it = m_statements.emplace(sql, stmt).first;
        }
        return std::make_unique<SqliteStatement>(m_db, it->second);
    }

    // Runs fixed SQL that may hold several statements (schema and transaction
    // control); no value is ever spliced into it.
    void execute(const char *sql) override
    {
        const char *rest = sql;
        while (rest && *rest) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, rest, -1, &stmt, &rest) != SQLITE_OK)
                fail(m_db, "preparing fixed SQL");
            if (!stmt)
                break; // only white space was left
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                fail(m_db, "running fixed SQL");
        }
    }

    // Ends a transaction without a word: after a failure the first error is the one
    // that tells.
    void rollBack() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db;
    std::map<const char *, sqlite3_stmt *> m_statements; // keyed by the literal's address
};

namespace {

// BEGIN IMMEDIATE takes the write lock up front (waiting under the busy time-out),
// so a transaction never fails half-way for want of it. Rolled back unless committed.
class Transaction {
public:
    Transaction(SqliteConnection &c, const char *begin) : m_c(c) { m_c.execute(begin); }
    ~Transaction()
    {
        if (!m_done)
            m_c.rollBack();
    }
    void commit()
    {
        m_c.execute("COMMIT");
        m_done = true;
    }

private:
    SqliteConnection &m_c;
    bool m_done = false;
};

} // namespace

class SqliteEngine::Lease {
public:
    Lease(SqliteEngine &owner, SqliteConnection *c) : m_owner(&owner), m_c(c) {}
    Lease(Lease &&other) noexcept : m_owner(other.m_owner), m_c(other.m_c) { other.m_c = nullptr; }
    ~Lease()
    {
        if (m_c)
            m_owner->release(m_c);
    }
    SqliteConnection &operator*() const { return *m_c; }
    SqliteConnection *operator->() const { return m_c; }

private:
    SqliteEngine *m_owner;
    SqliteConnection *m_c;
};

SqliteEngine::SqliteEngine(const std::string &fileName) : m_fileName(fileName)
{
    // Several commands may open a new file at the same moment (a teacher adding a
    // class from a script). Creating the file, switching it to WAL and writing the
    // schema can then meet a lock that SQLite reports at once instead of waiting
    // under the busy time-out, so those first steps are tried again for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<SqliteConnection> first;
        try {
            first = openConnection();
            // A file this server must not use is refused before anything is written to it.
            CheckSchemaVersion(*first, SqlDialect::Sqlite, fileName);
            // WAL is a property of the file; it stays once set.
            {
                const auto q = first->prepare("PRAGMA journal_mode=WAL");
                if (!q->next() || q->text(0) != "wal")
                    throw StorageError("cannot switch " + fileName + " to WAL mode");
            }
            {
                Transaction tx(*first, "BEGIN IMMEDIATE");
                UpgradeSchema(*first, SqlDialect::Sqlite, fileName);
                tx.commit();
            }
            struct stat st {};
            if (stat(fileName.c_str(), &st) != 0)
                throw StorageError("cannot stat " + fileName + ": " + std::strerror(errno));
            m_device = st.st_dev;
            m_inode = st.st_ino;
        } catch (const StorageError &e) {
            // The connection may be gone with the error, so its message tells.
            const std::string what = e.what();
            const bool locked = what.find("locked") != std::string::npos || what.find("busy") != std::string::npos;
            if (!locked || std::chrono::steady_clock::now() > deadline)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(200, 5 * attempt)));
            continue;
        }
        m_idle.push_back(first.get());
        m_all.push_back(std::move(first));
        return;
    }
}

SqliteEngine::~SqliteEngine() = default;

std::unique_ptr<SqliteConnection> SqliteEngine::openConnection()
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(m_fileName.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open " + m_fileName + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw StorageError(message);
    }
    auto c = std::make_unique<SqliteConnection>(db);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    c->execute("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    // Reading the schema proves the file is a database at all.
    c->prepare("SELECT count(*) FROM sqlite_master")->next();
    return c;
}

std::unique_ptr<SqlConnection> OpenSqliteFileToRead(const std::string &fileName)
{
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0)
        throw StorageError(fileName + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode) || st.st_size == 0)
        throw StorageError(fileName + " is empty or not a file: it holds no school");
    struct stat wal {};
    const bool hasLog = stat((fileName + "-wal").c_str(), &wal) == 0;
    std::string uri = "file:";
    for (const char ch : fileName) {
        if (ch == '%' || ch == '?' || ch == '#')
            uri += ch == '%' ? "%25" : ch == '?' ? "%3F" : "%23";
        else
            uri += ch;
    }
    uri += hasLog ? "?mode=ro" : "?mode=ro&immutable=1";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        std::string message = "cannot open " + fileName + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw StorageError(message);
    }
    auto c = std::make_unique<SqliteConnection>(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    c->execute("PRAGMA query_only=1");
    return c;
}

void SqliteEngine::requireSameFile()
{
    std::lock_guard lock(m_lostMutex);
    if (m_lostReason.empty()) {
        struct stat st {};
        if (stat(m_fileName.c_str(), &st) != 0)
            m_lostReason = m_fileName + " is gone (" + std::strerror(errno) + ")";
        else if (st.st_dev != m_device || st.st_ino != m_inode)
            m_lostReason = m_fileName + " has been replaced by another file";
        else
            return;
        m_lostReason += " since the server opened it: nothing is stored until the server is started again";
    }
    throw StorageGone(m_lostReason);
}

SqliteEngine::Lease SqliteEngine::acquire()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_idle.empty()) {
            auto *c = m_idle.back();
            m_idle.pop_back();
            return Lease(*this, c);
        }
        if (m_all.size() < kMaxConnections) {
            lock.unlock();
            auto fresh = openConnection();
            lock.lock();
            auto *c = fresh.get();
            m_all.push_back(std::move(fresh));
            return Lease(*this, c);
        }
        m_available.wait(lock);
    }
}

void SqliteEngine::release(SqliteConnection *c)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(c);
    }
    m_available.notify_one();
}

void SqliteEngine::run(SqlWork kind, const std::function<void(SqlConnection &)> &work, SqlRepeat)
{
    // A unit never runs twice here: SQLite has no connection to lose.
    switch (kind) {
    case SqlWork::Read: {
        auto c = acquire();
        work(*c);
        return;
    }
    case SqlWork::Snapshot: {
        // One read transaction: one snapshot, whatever is written meanwhile.
        auto c = acquire();
        Transaction tx(*c, "BEGIN");
        work(*c);
        tx.commit();
        return;
    }
    case SqlWork::Write: {
        requireSameFile();
        {
            auto c = acquire();
            work(*c);
        }
        requireSameFile();
        return;
    }
    case SqlWork::Grouped:
        requireSameFile();
        runGrouped(work);
        return;
    case SqlWork::Exclusive: {
        requireSameFile();
        bool changed;
        {
            auto c = acquire();
            Transaction tx(*c, "BEGIN IMMEDIATE");
            const auto before = sqlite3_total_changes64(c->db());
            work(*c);
            changed = sqlite3_total_changes64(c->db()) != before;
            tx.commit();
        }
        // A unit that changed nothing (a name refused) needs no proof that it reached
        // the file.
        if (changed)
            requireSameFile();
        return;
    }
    }
}

void SqliteEngine::runGrouped(const std::function<void(SqlConnection &)> &work)
{
    // One sync for the writes that arrive together; each caller hears of its write only
    // once the group is committed (synchronous=FULL) to the file at the path.
    m_groups.run(work, [this](const std::vector<const GroupCommit::Work *> &works) {
        auto c = acquire();
        Transaction tx(*c, "BEGIN IMMEDIATE");
        for (const GroupCommit::Work *w : works)
            (*w)(*c);
        tx.commit();
        // Committed, but to the file at the path? Only then may anyone hear "OK".
        requireSameFile();
    });
}

} // namespace tamreen::backend
