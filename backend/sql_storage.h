#pragma once

// The storage rules, written once over an engine's statements (sql_engine.h): the
// name claim with its look-alike check, the account lookup, the report fold, the
// copy of a whole school. An engine brings a SqlEngine and a SqlStatements; adding a
// rule is a method here, adding a statement is a field below filled in by each
// engine's *_storage.cpp.

#include "sql_engine.h"
#include "storage.h"

#include <memory>
#include <optional>
#include <string>

namespace tamreen::backend {

// The statements of one kind of account. Both tables have id, name, password_hash
// and skeleton; only students have a half.
struct AccountStatements {
    // Run first in a claim, to keep other writers (other servers) out of the table
    // until it commits; empty where the engine's Exclusive transaction does so already.
    const char *lock;
    // id, name, password_hash, half (0 for a teacher) of the account of a name.
    const char *find;
    // A row when an account of a skeleton exists.
    const char *skeletonTaken;
    // Students: password_hash, half, id. Teachers: password_hash, id.
    const char *update;
    // Students: name, password_hash, half, skeleton. Teachers: name, password_hash,
    // skeleton.
    const char *insert;
    // A row when an account has a name or (second value) a skeleton: an import's clash.
    const char *clash;
};

// Every statement the rules run, in one engine's SQL. Times leave the database as
// seconds since 1970 (UTC) or NULL; times for a copy as "YYYY-MM-DD HH:MM:SS" in UTC.
struct SqlStatements {
    AccountStatements students, teachers;
    // As students.insert, answering the new id.
    const char *insertStudentReturningId;

    // skill, value of a student's counts of a kind (student, kind).
    const char *counts;
    // student, kind, skill, value: set whole, with the time of now.
    const char *storeCount;

    // value of a key.
    const char *setting;
    // key, value: set whole.
    const char *setSetting;

    // The report: id, name, half of every student, first half before second, by
    // name (in byte order), then by id...
    const char *reportStudents;
    // ...and student_id, skill, kind, value, time of every count, in any order.
    const char *reportCounts;
    // The same for one student, by id.
    const char *studentOfReport;
    const char *countsOfStudent;

    // A copy of everything: name, password_hash, half of the students by id; name,
    // password_hash of the teachers by id; student's name, kind, skill, value, UTC
    // time text ('' when unknown) of the counts; key, value of the settings by key.
    const char *exportStudents;
    const char *exportTeachers;
    const char *exportCounts;
    const char *exportSettings;

    // Taking in a copy: the number of students there; the tables locked against other
    // writers (empty where Exclusive does so already); a count with its UTC time text
    // (student id, kind, skill, value, time or NULL); a setting, answering its key when
    // written (replacing an existing one, or keeping it for a merge).
    const char *studentCount;
    const char *lockAccounts;
    const char *importCount;
    const char *importSetting;
    const char *mergeSetting;

    // Known places: a row when (role, account, place) was seen at a time (seconds) or
    // later; one sign-in recorded (role, account, place, time), the later time staying
    // when servers meet; an account's places not seen since a time forgotten (role,
    // account, time).
    const char *placeKnown;
    const char *rememberPlace;
    const char *forgetPlaces;
};

class SqlStorage : public Storage {
public:
    SqlStorage(std::unique_ptr<SqlEngine> engine, const SqlStatements &statements);
    ~SqlStorage() override;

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
    ImportSummary importAll(const DatabaseContents &contents, bool merge) override;

private:
    // Creates, updates (when `mayUpdate`) or refuses one account, in one transaction
    // that keeps other writers out, so two look-alike names cannot both pass.
    NameClaim claim(const AccountStatements &sql, const std::string &name, const std::string &passwordHash,
                    std::optional<int> half, bool mayUpdate);

    std::unique_ptr<SqlEngine> m_engine;
    const SqlStatements &m_sql;
};

} // namespace tamreen::backend
