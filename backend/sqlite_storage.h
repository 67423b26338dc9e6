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
    DatabaseContents exportAll() override;

    VerdictOutcome storeVerdict(const VerdictUpload &upload) override;
    std::vector<bool> recentVerdicts(int64_t studentId, int skill, int limit) override;
    int resetCounts(int64_t studentId, int skill) override;
    bool deleteStudent(int64_t studentId) override;
    int pruneAttempts(int days, int limit) override;
    int64_t school(const std::string &name) override;
    int64_t schoolClass(int64_t schoolId, const std::string &name) override;
    std::vector<std::pair<int64_t, int64_t>> findClasses(const std::string &name) override;
    std::string classCode(int64_t classId) override;
    std::optional<int64_t> classByCode(const std::string &code) override;
    int64_t defaultClass() override;
    void setStudentClass(int64_t studentId, int64_t classId) override;
    void setTeacherPlace(int64_t teacherId, int64_t schoolId, bool head,
                         const std::optional<std::vector<int64_t>> &classes) override;
    TeacherScope teacherScope(int64_t teacherId) override;
    std::vector<StudentReport> report(const TeacherScope &scope) override;
    std::optional<StudentReport> studentReport(const TeacherScope &scope, int64_t studentId) override;
    std::vector<AttemptRow> studentAttempts(int64_t studentId, int perSkill) override;
    std::vector<WeekTally> weeklyTallies(const TeacherScope &scope, int64_t studentId) override;
    std::vector<FrequentWrongEntry> frequentWrongEntries(const TeacherScope &scope, int perSkill) override;
    void rebuildAttemptSummaries() override;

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
    void fillClassCodes(SqliteConnection &connection);
    // Runs one upload (or a raw count) through the group commit.
    VerdictOutcome commitWrite(const VerdictUpload &upload, bool raw);
    std::vector<StudentReport> reportWhere(const TeacherScope *scope);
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
        const VerdictUpload *upload;
        bool raw; // storeCount: the value as it stands, no rules, no attempt
        VerdictOutcome outcome = VerdictOutcome::Refused;
        bool done = false;
        std::exception_ptr error;
    };
    std::mutex m_commitMutex;
    std::condition_variable m_committed;
    std::vector<PendingCount *> m_pending;
    bool m_committing = false;
};

} // namespace tamreen::backend
