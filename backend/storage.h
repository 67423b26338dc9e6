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
};

struct DatabaseContents {
    struct Student {
        std::string name, passwordHash;
        int half = 1;
    };
    struct Teacher {
        std::string name, passwordHash;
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
    std::vector<std::pair<std::string, std::string>> settings; // the message of the day among them
};

struct ImportSummary {
    size_t students = 0, teachers = 0, counts = 0, settings = 0;
    size_t settingsKept = 0; // already in the target, left as they were (merge)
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
    virtual void storeCount(int64_t studentId, CountKind kind, int skill, int value) = 0;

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
