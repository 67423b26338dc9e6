#include "postgres_engine.h"

#include "request_deadline.h"
#include "schema.h"
#include "storage.h"

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace tamreen::backend {
namespace {

// As many as the HTTP engine has workers doing database work at once, about; a
// request holds one only for the length of a statement.
constexpr int kMaxConnections = 16;
// The program waits 15 s for an answer; one request runs two or three statements.
constexpr int kStatementTimeoutMs = 4000;
// Our own wait is a little longer, for a database that cannot even say it gave up.
constexpr auto kWaitLimit = std::chrono::milliseconds(kStatementTimeoutMs + 2000);
constexpr const char kConnectTimeoutSeconds[] = "5";
// How long a read waits for a database that went away (a restart takes a second or two).
constexpr auto kReadPatience = std::chrono::milliseconds(5000);
// Serialises the schema upgrade of servers that start at the same moment.
constexpr int64_t kUpgradeLockKey = 0x74616d7265656e;

// The connection is gone (or in doubt): it is dropped, and the work may be tried
// again on a fresh one.
class ConnectionLost : public StorageError {
public:
    using StorageError::StorageError;
};

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A bound value, sent as text; PostgreSQL reads it as the type the statement needs.
struct Param {
    std::string text;
    bool null = false;
};

} // namespace

// One connection and the statements prepared on it.
class PgConnection : public SqlConnection {
public:
    explicit PgConnection(PGconn *conn) : m_conn(conn) {}
    ~PgConnection() override { PQfinish(m_conn); }
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    PGconn *conn() const { return m_conn; }
    bool healthy() const
    {
        return !m_broken && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
    }
    void markBroken() { m_broken = true; }

    // A prepared statement with bound values: no value is ever spliced into SQL.
    Result query(const char *sql, const std::vector<Param> &params)
    {
        auto it = m_prepared.find(sql);
        if (it == m_prepared.end()) {
            const std::string name = "s" + std::to_string(m_prepared.size());
            if (!PQsendPrepare(m_conn, name.c_str(), sql, static_cast<int>(params.size()), nullptr))
                sendFailed();
            finish("preparing a statement");
            it = m_prepared.emplace(sql, name).first;
        }
        std::vector<const char *> values;
        for (const auto &p : params)
            values.push_back(p.null ? nullptr : p.text.c_str());
        if (!PQsendQueryPrepared(m_conn, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0))
            sendFailed();
        return finish("running a statement");
    }

    std::unique_ptr<SqlStatement> prepare(const char *sql) override;
    void execute(const char *sql) override { run(sql); }

    // Fixed SQL without values (schema steps, transaction control); may hold
    // several statements.
    Result run(const char *sql)
    {
        if (!PQsendQuery(m_conn, sql))
            sendFailed();
        return finish("running fixed SQL");
    }

private:
    [[noreturn]] void sendFailed()
    {
        m_broken = true;
        throw ConnectionLost("sending to PostgreSQL: " + trimmed(PQerrorMessage(m_conn)));
    }

    // Waits for every result of what was sent, within kWaitLimit. A database that
    // does not answer in time costs the connection: it is closed rather than
    // cancelled, since a cancel request to a stalled server would wait as well, and
    // the server's statement_timeout ends the statement on its side.
    Result finish(const char *what)
    {
        const auto deadline = WaitLimit(kWaitLimit);
        Result kept;
        for (;;) {
            while (PQisBusy(m_conn)) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    m_broken = true;
                    throw StorageError(std::string(what) + ": PostgreSQL did not answer within " +
                                       std::to_string(kWaitLimit.count() / 1000) + " s");
                }
                pollfd p{PQsocket(m_conn), POLLIN, 0};
                const int rc = poll(&p, 1, static_cast<int>(left.count()));
                if (rc < 0 && errno != EINTR) {
                    m_broken = true;
                    throw ConnectionLost(std::string(what) + ": " + std::strerror(errno));
                }
                if (!PQconsumeInput(m_conn)) {
                    m_broken = true;
                    throw ConnectionLost(std::string(what) + ": " + trimmed(PQerrorMessage(m_conn)));
                }
            }
            Result r(PQgetResult(m_conn));
            if (!r)
                break;
            // The first failure is the one that tells; otherwise the last result.
            if (!kept || !isFailure(kept))
                kept = std::move(r);
        }
        if (!kept) {
            m_broken = true;
            throw ConnectionLost(std::string(what) + ": no answer from PostgreSQL: " + trimmed(PQerrorMessage(m_conn)));
        }
        if (isFailure(kept)) {
            const char *state = PQresultErrorField(kept.get(), PG_DIAG_SQLSTATE);
            const std::string message = std::string(what) + ": " + trimmed(PQresultErrorMessage(kept.get()));
            // Class 08 (connection), 57P01-57P03 (shut down, crash, not yet up).
            if (PQstatus(m_conn) != CONNECTION_OK || !state || std::strncmp(state, "08", 2) == 0 ||
                std::strncmp(state, "57P0", 4) == 0) {
                m_broken = true;
                throw ConnectionLost(message);
            }
            throw StorageError(message);
        }
        return kept;
    }

    static bool isFailure(const Result &r)
    {
        const auto status = PQresultStatus(r.get());
        return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
    }

    PGconn *m_conn;
    bool m_broken = false;
    std::map<const char *, std::string> m_prepared; // keyed by the literal's address
};


namespace {

// A statement's values are gathered as they are bound and sent with it at the first
// next(); its rows are then read from the result.
class PgStatement : public SqlStatement {
public:
    PgStatement(PgConnection &c, const char *sql) : m_c(c), m_sql(sql) {}
    using SqlStatement::bind;
    SqlStatement &bind(int64_t v) override
    {
        m_params.push_back({std::to_string(v), false});
        return *this;
    }
    SqlStatement &bind(const std::string &v) override
    {
        m_params.push_back({v, false});
        return *this;
    }
    SqlStatement &bindNullIfEmpty(const std::string &v) override
    {
        m_params.push_back({v, v.empty()});
        return *this;
    }
    bool next() override
    {
        if (!m_result) {
            m_result = m_c.query(m_sql, m_params);
            m_row = -1;
        }
        if (m_row < PQntuples(m_result.get()))
            ++m_row;
        return m_row < PQntuples(m_result.get());
    }
    int64_t integer(int column) const override
    {
        return std::strtoll(PQgetvalue(m_result.get(), m_row, column), nullptr, 10);
    }
    std::string text(int column) const override
    {
        return std::string(PQgetvalue(m_result.get(), m_row, column),
                           static_cast<size_t>(PQgetlength(m_result.get(), m_row, column)));
    }
    bool isNull(int column) const override { return PQgetisnull(m_result.get(), m_row, column) != 0; }

private:
    PgConnection &m_c;
    const char *m_sql;
    std::vector<Param> m_params;
    Result m_result;
    int m_row = -1;
};

} // namespace

std::unique_ptr<SqlStatement> PgConnection::prepare(const char *sql)
{
    return std::make_unique<PgStatement>(*this, sql);
}

namespace {

// Rolled back unless committed. "OK" to a caller only ever follows commit(), which
// returns once COMMIT itself has returned.
class Transaction {
public:
    explicit Transaction(PgConnection &c, const char *begin = "BEGIN") : m_c(c) { m_c.run(begin); }
    ~Transaction()
    {
        if (m_done)
            return;
        try {
            m_c.run("ROLLBACK");
        } catch (...) {
            m_c.markBroken();
        }
    }
    void commit()
    {
        const Result r = m_c.run("COMMIT");
        m_done = true;
        // COMMIT of a transaction that failed earlier answers ROLLBACK, not an error.
        if (std::strcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
            throw StorageError("the transaction was rolled back");
    }

private:
    PgConnection &m_c;
    bool m_done = false;
};

} // namespace

std::string PostgresLocationProblem(const std::string &uri)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(uri.c_str(), &error);
    if (!options) {
        const std::string reason = error ? trimmed(error) : "out of memory";
        PQfreemem(error);
        return "cannot read the PostgreSQL URI: " + reason;
    }
    bool password = false;
    for (const PQconninfoOption *o = options; o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val)
            password = true;
    PQconninfoFree(options);
    if (password)
        return "the PostgreSQL URI carries a password: anyone could read it in the process list; "
               "give it in PGPASSWORD, PGPASSFILE or ~/.pgpass instead";
    return {};
}

class PostgresEngine::Lease {
public:
    Lease(PostgresEngine &owner, std::unique_ptr<PgConnection> c, bool fresh)
        : m_owner(&owner), m_c(std::move(c)), m_fresh(fresh)
    {
    }
    Lease(Lease &&other) noexcept = default;
    ~Lease()
    {
        if (m_c) {
            const bool healthy = m_c->healthy();
            m_owner->release(std::move(m_c), healthy);
        }
    }
    PgConnection &operator*() const { return *m_c; }
    PgConnection *operator->() const { return m_c.get(); }
    bool fresh() const { return m_fresh; }

private:
    PostgresEngine *m_owner;
    std::unique_ptr<PgConnection> m_c;
    bool m_fresh;
};

PostgresEngine::PostgresEngine(const std::string &uri) : m_uri(uri)
{
    if (const auto problem = PostgresLocationProblem(uri); !problem.empty())
        throw StorageError(problem);
    // Not tried again: a first attempt that broke off may have committed.
    auto lease = acquire();
    PgConnection &c = *lease;
    Transaction tx(c);
    c.prepare("SELECT pg_advisory_xact_lock($1)")->bind(kUpgradeLockKey).run();
    {
        const auto q = c.prepare("SELECT current_setting('server_encoding')");
        q->next();
        const std::string encoding = q->text(0);
        if (encoding != "UTF8")
            throw StorageError("the PostgreSQL database has the encoding " + encoding +
                               "; the server needs one made with ENCODING 'UTF8'");
    }
    UpgradeSchema(c, SqlDialect::Postgres, "the PostgreSQL database");
    tx.commit();
}

PostgresEngine::~PostgresEngine() = default;

std::unique_ptr<PgConnection> PostgresEngine::openConnection()
{
    // Values from the URI override these defaults (the database name comes last).
    const char *const keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char *const values[] = {kConnectTimeoutSeconds, "tamreen-server", m_uri.c_str(), nullptr};
    PGconn *raw = PQconnectdbParams(keys, values, 1);
    if (!raw)
        throw StorageError("cannot connect to PostgreSQL: out of memory");
    auto c = std::make_unique<PgConnection>(raw);
    if (PQstatus(raw) != CONNECTION_OK)
        throw ConnectionLost("cannot connect to PostgreSQL: " + trimmed(PQerrorMessage(raw)));
    // Each statement is bounded on the server's side; an answer is durable once given.
    static const std::string session = "SET statement_timeout = " + std::to_string(kStatementTimeoutMs) +
        "; SET lock_timeout = " + std::to_string(kStatementTimeoutMs) +
        "; SET idle_in_transaction_session_timeout = 60000; SET synchronous_commit = on;"
        " SET client_encoding = 'UTF8'";
    c->run(session.c_str());
    return c;
}

PostgresEngine::Lease PostgresEngine::acquire()
{
    std::unique_lock lock(m_mutex);
    const auto deadline = WaitLimit(kWaitLimit);
    for (;;) {
        if (!m_idle.empty()) {
            auto c = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(c), false);
        }
        if (m_open < kMaxConnections) {
            ++m_open;
            lock.unlock();
            try {
                return Lease(*this, openConnection(), true);
            } catch (...) {
                lock.lock();
                --m_open;
                m_available.notify_one();
                throw;
            }
        }
        if (m_available.wait_until(lock, deadline) == std::cv_status::timeout && m_idle.empty() &&
            m_open >= kMaxConnections)
            throw StorageError("every connection to PostgreSQL is busy");
    }
}

void PostgresEngine::release(std::unique_ptr<PgConnection> c, bool healthy)
{
    {
        std::lock_guard lock(m_mutex);
        if (healthy) {
            m_idle.push_back(std::move(c));
        } else {
            --m_open;
            // The others were opened before the same break, most likely.
            m_open -= static_cast<int>(m_idle.size());
            m_idle.clear();
        }
    }
    m_available.notify_all();
}

void PostgresEngine::runOnce(PgConnection &c, SqlWork kind, const std::function<void(SqlConnection &)> &work)
{
    switch (kind) {
    case SqlWork::Read:
    case SqlWork::Write:
    case SqlWork::Grouped: // alone: a group is run as one Exclusive unit (runGrouped)
        // One statement, committed on its own before it returns: servers writing the
        // same row meet in ON CONFLICT, and the later write wins whole.
        work(c);
        return;
    case SqlWork::Snapshot: {
        Transaction tx(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        work(c);
        tx.commit();
        return;
    }
    case SqlWork::Exclusive: {
        // The work's first statement locks what it must keep other servers out of.
        Transaction tx(c);
        work(c);
        tx.commit();
        return;
    }
    }
}

void PostgresEngine::run(SqlWork kind, const std::function<void(SqlConnection &)> &work, SqlRepeat repeat)
{
    if (kind == SqlWork::Grouped && repeat == SqlRepeat::Allowed) {
        runGrouped(work);
        return;
    }
    if (repeat == SqlRepeat::Never) {
        auto lease = acquire();
        runOnce(*lease, kind, work);
        return;
    }
    // When the connection turns out to be dead (the database restarted since it was
    // last used), the work runs again on a fresh one: every unit allowed to repeat is a
    // single statement or a whole transaction, and every write sets values whole, so
    // running it twice changes nothing more. A read waits a little for a database that
    // is restarting, so that the counts a child's screen shows come back as stored; a
    // write is tried once more only.
    const bool reading = kind == SqlWork::Read || kind == SqlWork::Snapshot;
    const auto deadline = WaitLimit(reading ? kReadPatience : std::chrono::milliseconds(0));
    for (int attempt = 0;; ++attempt) {
        bool retry = false;
        try {
            auto lease = acquire();
            const bool fresh = lease.fresh();
            try {
                runOnce(*lease, kind, work);
                return;
            } catch (const ConnectionLost &) {
                retry = reading ? std::chrono::steady_clock::now() < deadline : attempt == 0 && !fresh;
                if (!retry)
                    throw;
            }
        } catch (const ConnectionLost &) {
            // Not even a fresh connection could be made.
            if (!retry && (!reading || std::chrono::steady_clock::now() >= deadline))
                throw;
        }
        if (reading)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(500, 50 * (attempt + 1))));
    }
}

void PostgresEngine::runGrouped(const std::function<void(SqlConnection &)> &work)
{
    // As on SQLite: one transaction and one WAL flush for the writes that arrive
    // together (synchronous_commit on); a write still waiting when its request's time
    // is up is refused, never committed after the child was told it failed.
    m_groups.run(
        work,
        [this](const std::vector<const GroupCommit::Work *> &works) {
            // One transaction, tried once more on a fresh connection when the pooled one
            // turns out dead: every grouped write sets its values whole.
            run(SqlWork::Exclusive, [&](SqlConnection &c) {
                for (const GroupCommit::Work *w : works)
                    (*w)(c);
            });
        },
        WaitLimit(kWaitLimit));
}

} // namespace tamreen::backend
