#pragma once

#include "storage.h"

#include <condition_variable>
#include <sys/types.h>

#include <exception>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace tamreen::backend {

// The schema this build writes. Older files are upgraded step by step on opening;
// a newer file is refused, so an old server never damages a newer school's data.
constexpr int kSchemaVersion = 4;

class SqliteConnection;


// SQLite in WAL mode with synchronous=FULL: a change is on disk before its method
// returns. A small pool of connections lets readers run beside the one writer;
// the busy time-out makes writers wait for each other instead of failing.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::string &fileName);
    ~SqliteStorage() override;

    std::optional<StudentAccount> findStudent(const std::string &name) override;
    NameClaim createStudent(const std::string &name, const std::string &passwordHash, int half) override;
    NameClaim putStudent(const std::string &name, const std::string &passwordHash, int half) override;
    std::optional<TeacherAccount> findTeacher(const std::string &name) override;
    NameClaim putTeacher(const std::string &name, const std::string &passwordHash) override;
    CountArray counts(int64_t studentId, CountKind kind) override;
    void storeCount(int64_t studentId, CountKind kind, int skill, int value) override;
    std::string messageOfDay() override;
    void setMessageOfDay(const std::string &text) override;
    std::optional<std::string> setting(const std::string &key) override;
    void setSetting(const std::string &key, const std::string &value) override;
    std::vector<StudentReport> report() override;
    std::optional<StudentReport> studentReport(int64_t studentId) override;
    bool placeKnown(char role, int64_t account, const std::string &place, int64_t since) override;
    void rememberPlace(char role, int64_t account, const std::string &place, int64_t now,
                       int64_t forgetBefore) override;
    DatabaseContents exportAll() override;

    // The version found in the file before it was upgraded (0 for a new file).
    int versionFound() const { return m_versionFound; }

private:
    class Lease;
    Lease acquire();
    void release(SqliteConnection *connection);
    std::unique_ptr<SqliteConnection> openConnection();
    int readVersion(SqliteConnection &connection);
    void checkVersion(SqliteConnection &connection);
    void upgrade(SqliteConnection &connection);
    void fillSkeletons(SqliteConnection &connection);
    // Throws StorageGone once the open file is not the one at the path any more.
    void requireSameFile();

    std::string m_fileName;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<SqliteConnection>> m_all;
    std::vector<SqliteConnection *> m_idle;
    int m_versionFound = 0;

    // The file opened, by device and inode, and whether it has been lost since.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::mutex m_lostMutex;
    std::string m_lostReason; // empty while the file is the one at the path

    // Uploads waiting for the next group commit (see storeCount).
    struct PendingCount {
        int64_t studentId;
        CountKind kind;
        int skill;
        int value;
        bool done = false;
        std::exception_ptr error;
    };
    std::mutex m_commitMutex;
    std::condition_variable m_committed;
    std::vector<PendingCount *> m_pending;
    bool m_committing = false;
};

} // namespace tamreen::backend
