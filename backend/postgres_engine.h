#pragma once

// PostgreSQL's connections, pool and transactions: the engine part of the district's
// storage (its SQL is in postgres_storage.cpp).

#include "group_commit.h"
#include "sql_engine.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tamreen::backend {

class PgConnection;

// The reason a postgresql:// URI is refused, or empty. A password in the URI is
// refused: it belongs in PGPASSWORD, PGPASSFILE or ~/.pgpass, where libpq finds it.
std::string PostgresLocationProblem(const std::string &uri);

// Several servers share one database. Each keeps a small pool of connections; a
// connection that breaks (the database restarted) is dropped and a fresh one made on
// the next request, so the server heals by itself. Every statement runs under a time
// limit, on the database's side (statement_timeout) and on ours (a wait that gives
// up), so a slow or stalled database gives an error, never a hung worker. A change
// returns only once PostgreSQL has committed it (synchronous_commit on).
class PostgresEngine : public SqlEngine {
public:
    // Connects, refuses a database that is not UTF-8, of another program or of a newer
    // release, and upgrades its schema (servers starting together do it once).
    explicit PostgresEngine(const std::string &uri);
    ~PostgresEngine() override;

    // A read waits up to 5 s for a database that went away; a write is tried once more
    // on a fresh connection (with SqlRepeat::Allowed), and otherwise fails.
    void run(SqlWork kind, const std::function<void(SqlConnection &)> &work,
             SqlRepeat repeat = SqlRepeat::Allowed) override;

private:
    class Lease;
    Lease acquire();
    void release(std::unique_ptr<PgConnection> connection, bool healthy);
    std::unique_ptr<PgConnection> openConnection();
    void runOnce(PgConnection &c, SqlWork kind, const std::function<void(SqlConnection &)> &work);
    void runGrouped(const std::function<void(SqlConnection &)> &work);

    std::string m_uri;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    int m_open = 0; // connections in use or idle

    GroupCommit m_groups; // the grouped writes
};

} // namespace tamreen::backend
