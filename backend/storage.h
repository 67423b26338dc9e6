#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tamreen::backend {

constexpr int kSkillCount = 101; // skill numbers 0 to 100
constexpr int kMaxCount = 32767; // the client keeps counts in 16 bits

enum class CountKind { Correct = 0, Wrong = 1 };
using CountArray = std::array<int, kSkillCount>;

struct StudentAccount {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;
    int half = 1; // 1 or 2
};

struct TeacherAccount {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;
};

// One verdict as the child saw it: what the program sends beside the count.
struct AttemptDetails {
    std::string id;        // 32 lowercase hex digits made by the program; empty: none sent
    std::string exercise;  // the exercise as shown, plain text
    std::string entries;   // the entries in judging order, one per line
    int solutionSeen = 0;  // 0 none, 1 the steps, 2 the steps with the answer
};

// One stored attempt, for the report.
struct AttemptRow {
    int skill = 0;
    bool correct = false;
    std::string at; // server's local time, "YYYY-MM-DD HH:MM:SS"
    std::string exercise;
    std::string entries;
    int solutionSeen = 0;
};

// An upload as the program sends it, with the attempt beside it when there is one.
struct VerdictUpload {
    int64_t studentId = 0;
    CountKind kind = CountKind::Correct;
    int skill = 0;
    int count = 0; // the value of co0
    AttemptDetails attempt;
};

// What an upload came to (decided by DecideVerdict in attempt_rules.h).
enum class VerdictOutcome {
    Stored,  // the count went up by one; the attempt is kept
    Repeat,  // this verdict is stored already (a retry): nothing changed
    Refused  // the count is not the next one: nothing stored
};

// What the engine found, inside the upload's transaction, for the rules to judge.
struct StoredVerdictState {
    int count = 0;            // the stored count of that kind and skill
    bool attemptKnown = false; // an attempt with this id is stored for the student
};

// Who a teacher is in the school: a head sees the whole school, any other teacher
// the classes they teach.
struct TeacherScope {
    int64_t teacherId = 0;
    int64_t schoolId = 0;
    bool head = false;
};

// Per week and skill: answers and correct ones, for the progress lines.
struct WeekTally {
    int half = 1; // the student's half: a skill number means another skill in each half
    int skill = 0;
    std::string week; // Monday of the week, "YYYY-MM-DD"
    int correct = 0;
    int answers = 0;
};

// A wrong entry of a skill and how many children gave it.
struct FrequentWrongEntry {
    int half = 1;
    int skill = 0;
    std::string entries;
    int children = 0;
};

// One stored count of one student, for the report.
struct CountRow {
    int skill = 0;
    int correct = 0;
    int wrong = 0;
    std::string updatedAt; // server's local time, "YYYY-MM-DD HH:MM:SS", empty when unknown
};

struct StudentReport {
    std::string name;
    int half = 1;
    std::vector<CountRow> counts; // by skill number, only skills with a stored count
    int64_t id = 0;               // the student's own page in the report is found by it
    std::string className;        // the class's name (empty where it has none)
};

struct DatabaseContents {
    struct Student {
        std::string name, passwordHash;
        int half = 1;
        std::string school, className; // empty: the database's default class
    };
    struct Teacher {
        std::string name, passwordHash;
        std::string school; // empty: the default school
        bool head = false;
        std::vector<std::string> classes;
    };
    struct Attempt {
        std::string student;
        int skill = 0;
        bool correct = false;
        std::string atUtc;
        AttemptDetails details;
    };
    struct Class {
        std::string school, name, code;
    };
    struct Count {
        std::string student; // by name: the ids of two databases differ
        CountKind kind = CountKind::Correct;
        int skill = 0, value = 0;
        std::string updatedAtUtc; // "YYYY-MM-DD HH:MM:SS" in UTC, empty when unknown
    };
    std::vector<Student> students;
    std::vector<Teacher> teachers;
    std::vector<Count> counts;
    std::vector<Class> classes;
    std::vector<Attempt> attempts;
    std::vector<std::pair<std::string, std::string>> settings; // the message of the day among them
};

struct ImportSummary {
    size_t students = 0, teachers = 0, counts = 0, settings = 0, attempts = 0;
    size_t settingsKept = 0; // already in the target, left as they were (merge)
};

// One of a student's last verdicts of a skill.
struct RecentVerdict {
    bool correct = false;
    int solutionSeen = 0;
    bool operator==(const RecentVerdict &) const = default;
};

// Raised for any failure of the engine (disk full, corrupt file, newer schema);
// the message is for the operator, never for a page.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The open database is no longer the file at its path (removed or replaced while
// serving): whatever is written from now on would reach no file anyone reads. Every
// later write fails the same way until the server is started again.
class StorageGone : public StorageError {
public:
    using StorageError::StorageError;
};

// What a request for a name came to. Names are compared in their NFC form; an
// account stored before that rule is still found under its name as stored.
enum class NameClaim {
    Created,
    Updated,
    Taken,    // the name exists (createStudent only)
    LooksLike // another account's name looks the same (same confusable skeleton)
};

// Everything the handlers need from a database. Every method is safe to call from
// many threads at once; a method that changes data returns only when the change is
// durable on disk in the file at the database's path (StorageGone otherwise).
class Storage {
public:
    virtual ~Storage() = default;

    // By the NFC form of `name`, then by `name` as it stands.
    virtual std::optional<StudentAccount> findStudent(const std::string &name) = 0;
    // Created, Taken or LooksLike (nothing changes then). `name` is stored in NFC.
    virtual NameClaim createStudent(const std::string &name, const std::string &passwordHash, int half) = 0;
    // Creates (Created, LooksLike) or replaces the password and half (Updated).
    virtual NameClaim putStudent(const std::string &name, const std::string &passwordHash, int half) = 0;

    virtual std::optional<TeacherAccount> findTeacher(const std::string &name) = 0;
    virtual NameClaim putTeacher(const std::string &name, const std::string &passwordHash) = 0;

    virtual CountArray counts(int64_t studentId, CountKind kind) = 0;
    // Sets a count as it stands, outside the upload rules (seeding, tools).
    virtual void storeCount(int64_t studentId, CountKind kind, int skill, int value) = 0;

    // --- The item log and the counts the server can trust ---
    // One upload, in one transaction with its attempt: the engine reads the stored
    // count and whether the attempt is known, DecideVerdict judges, and the engine
    // writes what it decided. Durable before it returns, like storeCount.
    virtual VerdictOutcome storeVerdict(const VerdictUpload &upload) = 0;
    // The last `limit` verdicts of one skill of a student, oldest first, each with how
    // much of the worked solution the child had seen (0 none, 1 the steps, 2 with the
    // answer): an answer after the answer was shown is no sign of mastery.
    virtual std::vector<RecentVerdict> recentVerdicts(int64_t studentId, int skill, int limit) = 0;
    // Both counts of a skill (every skill when skill < 0) set to 0; returns how many
    // counts were lowered. The only way a count goes down.
    virtual int resetCounts(int64_t studentId, int skill) = 0;
    // Removes the student with every count and attempt; false when there was none.
    virtual bool deleteStudent(int64_t studentId) = 0;
    // Deletes at most `limit` attempts older than `days` days; how many went.
    virtual int pruneAttempts(int days, int limit) = 0;

    // --- Schools and classes ---
    // The school of that name (made when missing); the default school for "".
    virtual int64_t school(const std::string &name) = 0;
    // The class of that name in the school (made, with a new code, when missing).
    virtual int64_t schoolClass(int64_t schoolId, const std::string &name) = 0;
    // A class by name over all schools (several: ambiguous), id and school id.
    virtual std::vector<std::pair<int64_t, int64_t>> findClasses(const std::string &name) = 0;
    virtual std::string classCode(int64_t classId) = 0;
    virtual std::optional<int64_t> classByCode(const std::string &code) = 0;
    virtual int64_t defaultClass() = 0;
    virtual void setStudentClass(int64_t studentId, int64_t classId) = 0;
    // The teacher's school and role; with `classes`, the classes taught are replaced.
    virtual void setTeacherPlace(int64_t teacherId, int64_t schoolId, bool head,
                                 const std::optional<std::vector<int64_t>> &classes) = 0;
    virtual TeacherScope teacherScope(int64_t teacherId) = 0;

    // --- The report, scoped to what a teacher may see ---
    virtual std::vector<StudentReport> report(const TeacherScope &scope) = 0;
    // nullopt for an unknown id and for a student outside the scope.
    virtual std::optional<StudentReport> studentReport(const TeacherScope &scope, int64_t studentId) = 0;
    // The latest `perSkill` attempts of each skill of the student, newest first.
    virtual std::vector<AttemptRow> studentAttempts(int64_t studentId, int perSkill) = 0;
    // Weekly tallies: of one student (studentId > 0) or of everyone in the scope.
    virtual std::vector<WeekTally> weeklyTallies(const TeacherScope &scope, int64_t studentId) = 0;
    // Per skill, the wrong entries given by the most children in the scope (at most `perSkill`).
    virtual std::vector<FrequentWrongEntry> frequentWrongEntries(const TeacherScope &scope, int perSkill) = 0;
    // The weekly sums and wrong entries made again from the attempts (after attempts
    // were written other than by uploads: a copy from another database, a tool).
    virtual void rebuildAttemptSummaries() = 0;

    virtual std::string messageOfDay() = 0;
    virtual void setMessageOfDay(const std::string &text) = 0;

    virtual std::optional<std::string> setting(const std::string &key) = 0;
    virtual void setSetting(const std::string &key, const std::string &value) = 0;

    // Every student, first half before second, by name.
    virtual std::vector<StudentReport> report() = 0;
    // One student, as report() gives it; nullopt for an unknown id.
    virtual std::optional<StudentReport> studentReport(int64_t studentId) = 0;

    // Where accounts signed in from (see KnownPlaces): `role` 's' or 't', the
    // account's id, its place, times in seconds since the epoch. Whether the pair
    // signed in at `since` or later:
    virtual bool placeKnown(char role, int64_t account, const std::string &place, int64_t since) = 0;
    // Records a sign-in at `now`, and forgets the account's places not seen since
    // `forgetBefore`.
    virtual void rememberPlace(char role, int64_t account, const std::string &place, int64_t now,
                               int64_t forgetBefore) = 0;

    // Everything a database holds, for moving a school to another database.
    virtual DatabaseContents exportAll() = 0;
    // Copies `contents` in one transaction: all of it or nothing. Without `merge` a
    // database that already holds students is refused; with it, a name already there
    // (two children of different schools may share one) refuses the whole copy, and
    // the settings already there (the message of the day) stay.
    virtual ImportSummary importAll(const DatabaseContents &contents, bool merge) = 0;
};

// Opens (creating when missing, upgrading when older) the database at `location`:
// a PostgreSQL URI or key=value string (database_location.h), or else the name of an
// SQLite file. Defined in open_storage.cpp, the one file that knows both engines.
std::unique_ptr<Storage> OpenStorage(const std::string &location);

// Why `location` cannot be used as it stands (empty when it can): a PostgreSQL
// location that carries a password in any spelling, which would show in the process
// list and in shell histories, or one that libpq cannot read.
std::string StorageLocationProblem(const std::string &location);

bool IsPostgresLocation(const std::string &location);

// Everything a school's SQLite file holds, read without writing a byte to it (opened
// read-only: never created, upgraded or given a schema). A missing or empty file, a
// file of another program or of a newer release is refused with StorageError. Texts
// are read at most kMaxSourceTextBytes long (longer ones come cut, so the rules
// refuse them without the whole of a huge value in memory).
constexpr int kMaxSourceTextBytes = 4096;
DatabaseContents ReadSqliteFile(const std::string &fileName);

} // namespace tamreen::backend
