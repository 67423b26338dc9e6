#pragma once

// The storage rules, written once over an engine's statements (sql_engine.h): the
// name claim with its look-alike check, the account lookup, the report fold, the
// copy of a whole school, the verdict with its attempt, what a teacher may see. An engine brings a SqlEngine and a SqlStatements; adding a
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
    // Run with the name after an insert of a new account (empty when nothing is): a
    // new teacher teaches the default class until told otherwise.
    const char *afterInsert;
};

// Every statement the rules run, in one engine's SQL. Times leave the database as
// seconds since 1970 (UTC) or NULL; times for a copy as "YYYY-MM-DD HH:MM:SS" in UTC.
struct SqlStatements {
    AccountStatements students, teachers;
    // name, password_hash, half, skeleton, class id of a copied student, answering its id.
    const char *insertStudentReturningId;

    // skill, value of a student's counts of a kind (student, kind).
    const char *counts;
    // student, kind, skill, value: set whole, with the time of now.
    const char *storeCount;

    // value of a key.
    const char *setting;
    // key, value: set whole.
    const char *setSetting;

    // The report: id, name, half, class name ('' without one) of every student, first
    // half before second, by name (in byte order), then by id...
    const char *reportStudents;
    // ...and student_id, skill, kind, value, time of every count, in any order.
    const char *reportCounts;
    // The same for one student, by id.
    const char *studentOfReport;
    const char *countsOfStudent;

    // A copy of everything: name, password_hash, half, school name, class name of the
    // students by id; id, name, password_hash, school name, head (1 or 0) of the
    // teachers by id, and teacher id, class name of the classes they teach; school
    // name, class name, code of the classes by id; student's name, kind, skill, value,
    // UTC time text ('' when unknown) of the counts; student's name, skill, correct (1
    // or 0), UTC time text, attempt id (''), exercise, entries, solution_seen of the
    // attempts by id; key, value of the settings by key.
    const char *exportStudents;
    const char *exportTeachers;
    const char *exportTeacherClasses;
    const char *exportClasses;
    const char *exportCounts;
    const char *exportAttempts;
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
    // A copied school: its id and how many students it has (name); one made (name),
    // answering its id; a row when a class code is in use (code); a class made or
    // found (school id, name, code), answering its id; a teacher (name, password_hash,
    // skeleton, school id, head 1 or 0), answering its id; an attempt (student id,
    // skill, UTC time text, correct 1 or 0, attempt id or NULL, exercise, entries,
    // solution_seen); the weekly sums and wrong entries of the students that have none
    // yet, made from their attempts (fixed SQL).
    const char *importSchool;
    const char *insertSchoolReturningId;
    const char *classCodeTaken;
    const char *importClass;
    const char *importTeacher;
    const char *importAttempt;
    const char *summarizeImportedAttempts;

    // Known places: a row when (role, account, place) was seen at a time (seconds) or
    // later; one sign-in recorded (role, account, place, time), the later time staying
    // when servers meet; an account's places not seen since a time forgotten (role,
    // account, time).
    const char *placeKnown;
    const char *rememberPlace;
    const char *forgetPlaces;

    // An upload: the stored count (student, kind, skill), locking its row where the
    // engine must keep other servers off it until the commit; a row when an attempt id
    // is stored for the student (student, attempt id); the count set (student, kind,
    // skill, value, then the value it must still have), answering a row only when it
    // was set; the attempt appended (student, skill, correct 1 or 0, attempt id or NULL,
    // exercise, entries, solution_seen), nothing when its id is stored already; its
    // week's sums grown (student, skill, correct 1 or 0); a wrong entry's last time
    // (student, skill, entries).
    const char *verdictCount;
    const char *attemptKnown;
    const char *setVerdictCount;
    const char *appendAttempt;
    const char *addToWeek;
    const char *noteWrongEntry;
    // correct (1 or 0) of a skill's latest attempts, newest first (student, skill, limit).
    const char *recentVerdicts;
    // Both counts of one skill, or all (skill < 0), set to 0 (student, skill), a row for
    // each that was above 0.
    const char *resetCounts;
    // A student and everything of theirs (student id each); the last answers a row when
    // the student was there.
    const char *deleteStudentAttempts;
    const char *deleteStudentWeeks;
    const char *deleteStudentWrongEntries;
    const char *deleteStudentCounts;
    const char *deleteStudentPlaces;
    const char *deleteStudent;
    // At most a number of attempts older than some days (days, limit), a row for each;
    // the week sums and wrong entries older than that (days).
    const char *pruneAttempts;
    const char *pruneWeeks;
    const char *pruneWrongEntries;

    // Schools and classes. The id of the default school (the first); a school made
    // when missing (name); its id (name); a class made, with its code, when missing
    // (school id, name, code); its id (school id, name); id, school id of the classes
    // of a name; the code of a class (id); the class of a code; the default class (the
    // first of the default school); a student's class set (class id, student id).
    const char *defaultSchool;
    const char *insertSchool;
    const char *schoolByName;
    const char *insertClass;
    const char *classByName;
    const char *classesNamed;
    const char *classCode;
    const char *classByCode;
    const char *defaultClass;
    const char *setStudentClass;
    // A teacher's school and role (school id, head 1 or 0, teacher id); the classes
    // taught forgotten (teacher id); one added (teacher id, class id); school id (0
    // without one) and head (1 or 0) of a teacher (id).
    const char *setTeacherPlace;
    const char *clearTeacherClasses;
    const char *addTeacherClass;
    const char *teacherScope;

    // What a teacher sees, each taking first the scope: head (1 or 0), school id,
    // teacher id. The report's students as reportStudents; a row when a student (4th
    // value) is in the scope.
    const char *scopedReportStudents;
    const char *studentInScope;
    // skill, correct (1 or 0), time (seconds), exercise, entries, solution_seen of the
    // latest attempts of each skill (student, number per skill), by skill, newest first.
    const char *studentAttempts;
    // half, skill, week ("YYYY-MM-DD", its Monday), correct, answers of the weeks since
    // some days back: of one student (student, days), by skill and week; of everyone in
    // the scope (scope, days), summed, by half, skill and week.
    const char *studentWeeks;
    const char *scopeWeeks;
    // half, skill, entries, children: the wrong entries of the scope since some days
    // back (scope, days), one row per half, skill and entries.
    const char *scopeWrongEntries;
    // The weekly sums and wrong entries made anew from every attempt (fixed SQL).
    const char *rebuildAttemptSummaries;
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

    VerdictOutcome storeVerdict(const VerdictUpload &upload) override;
    std::vector<RecentVerdict> recentVerdicts(int64_t studentId, int skill, int limit) override;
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

private:
    // Creates, updates (when `mayUpdate`) or refuses one account, in one transaction
    // that keeps other writers out, so two look-alike names cannot both pass.
    NameClaim claim(const AccountStatements &sql, const std::string &name, const std::string &passwordHash,
                    std::optional<int> half, bool mayUpdate);

    std::unique_ptr<SqlEngine> m_engine;
    const SqlStatements &m_sql;
};

} // namespace tamreen::backend
