#pragma once

#include "storage.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tamreen::backend {

class PgConnection;

// The reason a postgresql:// URI is refused, or empty. A password in the URI is
// refused: it belongs in PGPASSWORD, PGPASSFILE or ~/.pgpass, where libpq finds it.
std::string PostgresLocationProblem(const std::string &uri);

// PostgreSQL for a district: several servers share one database. Each server keeps
// a small pool of connections; a connection that breaks (the database restarted)
// is dropped and a fresh one made on the next request, so the server heals by
// itself. Every statement runs under a time limit, on the database's side
// (statement_timeout) and on ours (a wait that gives up and cancels), so a slow or
// stalled database gives an error answer, never a hung worker. A change returns
// only once PostgreSQL has committed it (synchronous_commit on).
class PostgresStorage : public Storage {
public:
    explicit PostgresStorage(const std::string &uri);
    ~PostgresStorage() override;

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
    ImportSummary importAll(const DatabaseContents &contents, bool merge) override;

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

    // The version found in the database before it was upgraded (0 for a new one).
    int versionFound() const { return m_versionFound; }

private:
    class Lease;
    Lease acquire();
    void release(std::unique_ptr<PgConnection> connection, bool healthy);
    std::unique_ptr<PgConnection> openConnection();
    // Runs `work` on a pooled connection. When the connection turns out to be dead
    // (the database restarted since it was last used), the work runs again on a
    // fresh one: every use of it here is a single statement or a whole transaction,
    // and every write sets values whole, so running it twice changes nothing more.
    template <typename Work>
    auto withConnection(Work &&work, bool reading = true);
    void upgrade();

    std::string m_uri;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    int m_open = 0; // connections in use or idle
    int m_versionFound = 0;
};

} // namespace tamreen::backend
