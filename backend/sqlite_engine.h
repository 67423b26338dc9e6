#pragma once

// SQLite's connections, pool and transactions: the engine part of the school's
// storage (its SQL is in sqlite_storage.cpp).

#include "group_commit.h"
#include "sql_engine.h"

#include <sys/types.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tamreen::backend {

class SqliteConnection;

// A school's file opened only to be read out: never created, written, switched to WAL
// or upgraded. Without a write-ahead log beside it the file holds everything and is
// opened immutable (a read-only connection would still leave an empty log and its
// index beside it); with one (a server has it open), read-only through that index.
// StorageError for a missing, empty or unreadable file.
std::unique_ptr<SqlConnection> OpenSqliteFileToRead(const std::string &fileName);

// SQLite in WAL mode with synchronous=FULL: a change is on disk before its unit
// returns. A small pool of connections lets readers run beside the one writer; the
// busy time-out makes writers (other processes too) wait for each other instead of
// failing. Grouped writes arriving together are committed together, one sync for all.
// Every write is answered only while the open file is still the one at the path.
class SqliteEngine : public SqlEngine {
public:
    // Opens the file (creating it when missing), refuses one of another program or of a
    // newer release, switches it to WAL and upgrades its schema.
    explicit SqliteEngine(const std::string &fileName);
    ~SqliteEngine() override;

    void run(SqlWork kind, const std::function<void(SqlConnection &)> &work,
             SqlRepeat repeat = SqlRepeat::Allowed) override;

private:
    class Lease;
    Lease acquire();
    void release(SqliteConnection *connection);
    std::unique_ptr<SqliteConnection> openConnection();
    void runGrouped(const std::function<void(SqlConnection &)> &work);
    // Throws StorageGone once the open file is not the one at the path any more.
    void requireSameFile();

    std::string m_fileName;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<SqliteConnection>> m_all;
    std::vector<SqliteConnection *> m_idle;

    // The file opened, by device and inode, and whether it has been lost since.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::mutex m_lostMutex;
    std::string m_lostReason; // empty while the file is the one at the path

    GroupCommit m_groups; // the grouped writes
};

} // namespace tamreen::backend
