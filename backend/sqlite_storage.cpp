#include "sqlite_storage.h"

#include "attempt_rules.h"
#include "names.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>
#include <thread>

namespace tamreen::backend {
namespace {

constexpr int kMaxConnections = 8;
constexpr int kBusyTimeoutMs = 15000;
constexpr const char kMessageKey[] = "message_of_day";

// Each step brings the schema from version i to i + 1. Steps are never edited once
// released; a change of schema is a new step at the end.
const char *const kUpgradeSteps[] = {
    // 0 -> 1: students, their counts, settings.
    "CREATE TABLE students ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL UNIQUE,"
    "  password_hash TEXT NOT NULL,"
    "  half INTEGER NOT NULL CHECK (half IN (1, 2)));"
    "CREATE TABLE counts ("
    "  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    "  skill INTEGER NOT NULL CHECK (skill BETWEEN 0 AND 100),"
    "  value INTEGER NOT NULL CHECK (value BETWEEN 0 AND 32767),"
    "  PRIMARY KEY (student_id, kind, skill)) WITHOUT ROWID;"
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 1 -> 2: teachers for the report, and when each count last changed.
    "CREATE TABLE teachers ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL UNIQUE,"
    "  password_hash TEXT NOT NULL);"
    "ALTER TABLE counts ADD COLUMN updated_at TEXT;",
    // 2 -> 3: each name's confusable skeleton, so that a look-alike of a stored name
    // is refused (filled for the existing rows by fillSkeletons).
    "ALTER TABLE students ADD COLUMN skeleton TEXT;"
    "ALTER TABLE teachers ADD COLUMN skeleton TEXT;"
    "CREATE INDEX students_by_skeleton ON students(skeleton);"
    "CREATE INDEX teachers_by_skeleton ON teachers(skeleton);",
    // 3 -> 4: schools and classes (what was there forms one school with one class,
    // whose teachers teach it), and the item log: one attempt per verdict, appended.
    // fillClassCodes gives the first class its sign-up code.
    "CREATE TABLE schools (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE classes ("
    "  id INTEGER PRIMARY KEY,"
    "  school_id INTEGER NOT NULL REFERENCES schools(id),"
    "  name TEXT NOT NULL,"
    "  code TEXT NOT NULL,"
    "  UNIQUE (school_id, name));"
    "CREATE INDEX classes_by_code ON classes(code);"
    "INSERT INTO schools (id, name) VALUES (1, 'المدرسة');"
    "INSERT INTO classes (id, school_id, name, code) VALUES (1, 1, 'الصف', '');"
    "ALTER TABLE students ADD COLUMN class_id INTEGER REFERENCES classes(id);"
    "UPDATE students SET class_id = 1;"
    "CREATE INDEX students_by_class ON students(class_id);"
    "ALTER TABLE teachers ADD COLUMN school_id INTEGER REFERENCES schools(id);"
    "ALTER TABLE teachers ADD COLUMN head INTEGER NOT NULL DEFAULT 0;"
    "UPDATE teachers SET school_id = 1;"
    "CREATE TABLE teacher_classes ("
    "  teacher_id INTEGER NOT NULL REFERENCES teachers(id) ON DELETE CASCADE,"
    "  class_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,"
    "  PRIMARY KEY (teacher_id, class_id)) WITHOUT ROWID;"
    "INSERT INTO teacher_classes (teacher_id, class_id) SELECT id, 1 FROM teachers;"
    "CREATE TABLE attempts ("
    "  id INTEGER PRIMARY KEY,"
    "  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  skill INTEGER NOT NULL CHECK (skill BETWEEN 0 AND 100),"
    "  at TEXT NOT NULL,"
    "  correct INTEGER NOT NULL CHECK (correct IN (0, 1)),"
    "  attempt_id TEXT,"
    "  exercise TEXT NOT NULL DEFAULT '',"
    "  entries TEXT NOT NULL DEFAULT '',"
    "  solution_seen INTEGER NOT NULL DEFAULT 0 CHECK (solution_seen BETWEEN 0 AND 2));"
    "CREATE INDEX attempts_by_student_skill_time ON attempts(student_id, skill, at);"
    "CREATE UNIQUE INDEX attempts_by_attempt_id ON attempts(student_id, attempt_id);"
    "CREATE INDEX attempts_by_time ON attempts(at);"
    // What the overview adds up, kept beside the log in the upload's transaction, so
    // that a class's year of attempts is never scanned for a page: answers per student,
    // skill and week (Monday, the server's time zone), and each wrong entry's last time.
    "CREATE TABLE attempt_weeks ("
    "  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  skill INTEGER NOT NULL,"
    "  week TEXT NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  answers INTEGER NOT NULL,"
    "  PRIMARY KEY (student_id, skill, week)) WITHOUT ROWID;"
    "CREATE INDEX attempt_weeks_by_week ON attempt_weeks(week);"
    "CREATE TABLE wrong_entries ("
    "  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  skill INTEGER NOT NULL,"
    "  entries TEXT NOT NULL,"
    "  last_at TEXT NOT NULL,"
    "  PRIMARY KEY (student_id, skill, entries)) WITHOUT ROWID;"
    "CREATE INDEX wrong_entries_by_time ON wrong_entries(last_at);",
};
static_assert(sizeof(kUpgradeSteps) / sizeof(kUpgradeSteps[0]) == kSchemaVersion);

[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw StorageError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

// One connection and its prepared statements, reused for the connection's life.
class SqliteConnection {
public:
    explicit SqliteConnection(sqlite3 *db) : m_db(db) {}
    ~SqliteConnection()
    {
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *db() const { return m_db; }

    sqlite3_stmt *statement(const char *sql)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            fail(m_db, "preparing a statement");
        m_statements.emplace(sql, stmt);
        return stmt;
    }

    // Runs fixed SQL that may hold several statements (schema and transaction
    // control); no value is ever spliced into it.
    void run(const char *sql)
    {
        const char *rest = sql;
        while (rest && *rest) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, rest, -1, &stmt, &rest) != SQLITE_OK)
                fail(m_db, "preparing fixed SQL");
            if (!stmt)
                break; // only white space was left
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                fail(m_db, "running fixed SQL");
        }
    }

private:
    sqlite3 *m_db;
    std::map<const char *, sqlite3_stmt *> m_statements; // keyed by the literal's address
};

namespace {

// A prepared statement in use: values are bound by position, and the statement is
// reset for its next use whatever happens.
class Query {
public:
    Query(SqliteConnection &c, const char *sql) : m_db(c.db()), m_stmt(c.statement(sql)) {}
    ~Query()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Query &bind(int64_t v)
    {
        check(sqlite3_bind_int64(m_stmt, ++m_next, v));
        return *this;
    }
    Query &bind(const std::string &v)
    {
        check(sqlite3_bind_text(m_stmt, ++m_next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // true while there is a row.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(m_db, "running a statement");
    }
    void run()
    {
        while (step()) {
        }
    }
    int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::string text(int column) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    Query &bindNull()
    {
        check(sqlite3_bind_null(m_stmt, ++m_next));
        return *this;
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(m_db, "binding a value");
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    int m_next = 0;
};

// BEGIN IMMEDIATE takes the write lock up front (waiting under the busy time-out),
// so a transaction never fails half-way for want of it.
class WriteTransaction {
public:
    explicit WriteTransaction(SqliteConnection &c) : m_c(c) { m_c.run("BEGIN IMMEDIATE"); }
    ~WriteTransaction()
    {
        if (!m_done)
            sqlite3_exec(m_c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        m_c.run("COMMIT");
        m_done = true;
    }

private:
    SqliteConnection &m_c;
    bool m_done = false;
};

} // namespace

class SqliteStorage::Lease {
public:
    Lease(SqliteStorage &owner, SqliteConnection *c) : m_owner(&owner), m_c(c) {}
    Lease(Lease &&other) noexcept : m_owner(other.m_owner), m_c(other.m_c) { other.m_c = nullptr; }
    ~Lease()
    {
        if (m_c)
            m_owner->release(m_c);
    }
    SqliteConnection &operator*() const { return *m_c; }
    SqliteConnection *operator->() const { return m_c; }

private:
    SqliteStorage *m_owner;
    SqliteConnection *m_c;
};

SqliteStorage::SqliteStorage(const std::string &fileName) : m_fileName(fileName)
{
    // Several commands may open a new file at the same moment (a teacher adding a
    // class from a script). Creating the file, switching it to WAL and writing the
    // schema can then meet a lock that SQLite reports at once instead of waiting
    // under the busy time-out, so those first steps are tried again for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<SqliteConnection> first;
        try {
            first = openConnection();
            // A file this server must not use is refused before anything is written to it.
            checkVersion(*first);
            // WAL is a property of the file; it stays once set.
            {
                Query q(*first, "PRAGMA journal_mode=WAL");
                if (!q.step() || q.text(0) != "wal")
                    throw StorageError("cannot switch " + fileName + " to WAL mode");
            }
            upgrade(*first);
            struct stat st {};
            if (stat(fileName.c_str(), &st) != 0)
                throw StorageError("cannot stat " + fileName + ": " + std::strerror(errno));
            m_device = st.st_dev;
            m_inode = st.st_ino;
        } catch (const StorageError &e) {
            // The connection may be gone with the error, so its message tells.
            const std::string what = e.what();
            const bool locked = what.find("locked") != std::string::npos || what.find("busy") != std::string::npos;
            if (!locked || std::chrono::steady_clock::now() > deadline)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(200, 5 * attempt)));
            continue;
        }
        m_idle.push_back(first.get());
        m_all.push_back(std::move(first));
        return;
    }
}

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteConnection> SqliteStorage::openConnection()
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(m_fileName.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open " + m_fileName + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw StorageError(message);
    }
    auto c = std::make_unique<SqliteConnection>(db);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    c->run("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    // Reading the schema proves the file is a database at all.
    Query probe(*c, "SELECT count(*) FROM sqlite_master");
    probe.step();
    return c;
}

// The schema version of the file: 0 for an empty file, -1 for a file without a
// version table (made by some other program).
int SqliteStorage::readVersion(SqliteConnection &c)
{
    // One statement, one snapshot: another process may create the schema between
    // two separate reads, and its tables without their version would look foreign.
    bool hasVersionTable;
    bool hasOtherTables;
    {
        Query q(c, "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'),"
                   " (SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%')");
        q.step();
        hasVersionTable = q.integer(0) > 0;
        hasOtherTables = q.integer(1) > 0;
    }
    if (!hasVersionTable)
        return hasOtherTables ? -1 : 0;
    Query q(c, "SELECT version FROM schema_version");
    if (!q.step())
        throw StorageError(m_fileName + ": the schema version is missing");
    return static_cast<int>(q.integer(0));
}

void SqliteStorage::checkVersion(SqliteConnection &c)
{
    const int version = readVersion(c);
    if (version < 0)
        throw StorageError(m_fileName + " is a database of some other program");
    if (version > kSchemaVersion)
        throw StorageError(m_fileName + " has schema version " + std::to_string(version) +
                           ", newer than this server knows (" + std::to_string(kSchemaVersion) +
                           "); use a newer tamreen-server");
}

void SqliteStorage::upgrade(SqliteConnection &c)
{
    WriteTransaction tx(c);
    // Read again under the write lock: another process may have upgraded meanwhile.
    checkVersion(c);
    const int version = readVersion(c);
    m_versionFound = version;
    if (version == kSchemaVersion)
        return;
    if (version == 0)
        c.run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
              "DELETE FROM schema_version;"
              "INSERT INTO schema_version (version) VALUES (0);");
    for (int v = version; v < kSchemaVersion; ++v)
        c.run(kUpgradeSteps[v]);
    fillSkeletons(c);
    fillClassCodes(c);
    Query(c, "UPDATE schema_version SET version = ?").bind(kSchemaVersion).run();
    tx.commit();
}

void SqliteStorage::fillSkeletons(SqliteConnection &c)
{
    for (const bool teacher : {false, true}) {
        std::vector<std::pair<int64_t, std::string>> rows;
        {
            Query q(c, teacher ? "SELECT id, name FROM teachers WHERE skeleton IS NULL"
                               : "SELECT id, name FROM students WHERE skeleton IS NULL");
            while (q.step())
                rows.emplace_back(q.integer(0), q.text(1));
        }
        for (const auto &[id, name] : rows)
            Query(c, teacher ? "UPDATE teachers SET skeleton = ? WHERE id = ?"
                             : "UPDATE students SET skeleton = ? WHERE id = ?")
                .bind(NameSkeleton(name)).bind(id).run();
    }
}

void SqliteStorage::requireSameFile()
{
    std::lock_guard lock(m_lostMutex);
    if (m_lostReason.empty()) {
        struct stat st {};
        if (stat(m_fileName.c_str(), &st) != 0)
            m_lostReason = m_fileName + " is gone (" + std::strerror(errno) + ")";
        else if (st.st_dev != m_device || st.st_ino != m_inode)
            m_lostReason = m_fileName + " has been replaced by another file";
        else
            return;
        m_lostReason += " since the server opened it: nothing is stored until the server is started again";
    }
    throw StorageGone(m_lostReason);
}

SqliteStorage::Lease SqliteStorage::acquire()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_idle.empty()) {
            auto *c = m_idle.back();
            m_idle.pop_back();
            return Lease(*this, c);
        }
        if (m_all.size() < kMaxConnections) {
            lock.unlock();
            auto fresh = openConnection();
            lock.lock();
            auto *c = fresh.get();
            m_all.push_back(std::move(fresh));
            return Lease(*this, c);
        }
        m_available.wait(lock);
    }
}

void SqliteStorage::release(SqliteConnection *c)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(c);
    }
    m_available.notify_one();
}

namespace {

// The statements of one kind of account. Both tables have id, name,
// password_hash and skeleton; only students have a half.
struct AccountSql {
    const char *findByName;
    const char *findBySkeleton;
    const char *update;
    const char *insert;
};

const AccountSql kStudentSql{
    "SELECT id, name, password_hash, half FROM students WHERE name = ?",
    "SELECT 1 FROM students WHERE skeleton = ? LIMIT 1",
    "UPDATE students SET password_hash = ?, half = ? WHERE id = ?",
    // A new student joins the default class (the first class of the first school).
    "INSERT INTO students (name, password_hash, half, skeleton, class_id) VALUES (?, ?, ?, ?,"
    " (SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)))",
};
const AccountSql kTeacherSql{
    "SELECT id, name, password_hash, 0 FROM teachers WHERE name = ?",
    "SELECT 1 FROM teachers WHERE skeleton = ? LIMIT 1",
    "UPDATE teachers SET password_hash = ? WHERE id = ?",
    // A new teacher is of the default school and teaches its default class, until
    // told otherwise (add-teacher --school/--class/--head).
    "INSERT INTO teachers (name, password_hash, skeleton, school_id) VALUES (?, ?, ?, (SELECT min(id) FROM schools))",
};

struct FoundAccount {
    int64_t id;
    std::string name;
    std::string passwordHash;
    int half;
};

// The NFC form first, then the name as it stands (stored before names were normalised).
std::optional<FoundAccount> findAccount(SqliteConnection &c, const AccountSql &sql, const std::string &name)
{
    const std::string nfc = NormalizeName(name);
    for (const std::string *candidate : {&nfc, &name}) {
        if (candidate == &name && name == nfc)
            break;
        Query q(c, sql.findByName);
        q.bind(*candidate);
        if (q.step())
            return FoundAccount{q.integer(0), q.text(1), q.text(2), static_cast<int>(q.integer(3))};
    }
    return std::nullopt;
}

bool skeletonTaken(SqliteConnection &c, const AccountSql &sql, const std::string &skeleton)
{
    Query q(c, sql.findBySkeleton);
    q.bind(skeleton);
    return q.step();
}

} // namespace

std::optional<StudentAccount> SqliteStorage::findStudent(const std::string &name)
{
    auto c = acquire();
    const auto found = findAccount(*c, kStudentSql, name);
    if (!found)
        return std::nullopt;
    return StudentAccount{found->id, found->name, found->passwordHash, found->half};
}

NameClaim SqliteStorage::createStudent(const std::string &name, const std::string &passwordHash, int half)
{
    requireSameFile();
    const std::string nfc = NormalizeName(name);
    const std::string skeleton = NameSkeleton(nfc);
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        if (findAccount(*c, kStudentSql, name))
            return NameClaim::Taken;
        if (skeletonTaken(*c, kStudentSql, skeleton))
            return NameClaim::LooksLike;
        Query(*c, kStudentSql.insert).bind(nfc).bind(passwordHash).bind(half).bind(skeleton).run();
        tx.commit();
    }
    requireSameFile();
    return NameClaim::Created;
}

NameClaim SqliteStorage::putStudent(const std::string &name, const std::string &passwordHash, int half)
{
    requireSameFile();
    const std::string nfc = NormalizeName(name);
    const std::string skeleton = NameSkeleton(nfc);
    NameClaim claim;
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        if (const auto found = findAccount(*c, kStudentSql, name)) {
            Query(*c, kStudentSql.update).bind(passwordHash).bind(half).bind(found->id).run();
            claim = NameClaim::Updated;
        } else if (skeletonTaken(*c, kStudentSql, skeleton)) {
            return NameClaim::LooksLike;
        } else {
            Query(*c, kStudentSql.insert).bind(nfc).bind(passwordHash).bind(half).bind(skeleton).run();
            claim = NameClaim::Created;
        }
        tx.commit();
    }
    requireSameFile();
    return claim;
}

std::optional<TeacherAccount> SqliteStorage::findTeacher(const std::string &name)
{
    auto c = acquire();
    const auto found = findAccount(*c, kTeacherSql, name);
    if (!found)
        return std::nullopt;
    return TeacherAccount{found->id, found->name, found->passwordHash};
}

NameClaim SqliteStorage::putTeacher(const std::string &name, const std::string &passwordHash)
{
    requireSameFile();
    const std::string nfc = NormalizeName(name);
    const std::string skeleton = NameSkeleton(nfc);
    NameClaim claim;
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        if (const auto found = findAccount(*c, kTeacherSql, name)) {
            Query(*c, kTeacherSql.update).bind(passwordHash).bind(found->id).run();
            claim = NameClaim::Updated;
        } else if (skeletonTaken(*c, kTeacherSql, skeleton)) {
            return NameClaim::LooksLike;
        } else {
            Query(*c, kTeacherSql.insert).bind(nfc).bind(passwordHash).bind(skeleton).run();
            Query(*c, "INSERT INTO teacher_classes (teacher_id, class_id) SELECT ?, min(id) FROM classes"
                      " WHERE school_id = (SELECT min(id) FROM schools)")
                .bind(static_cast<int64_t>(sqlite3_last_insert_rowid(c->db()))).run();
            claim = NameClaim::Created;
        }
        tx.commit();
    }
    requireSameFile();
    return claim;
}

CountArray SqliteStorage::counts(int64_t studentId, CountKind kind)
{
    CountArray result{};
    auto c = acquire();
    Query q(*c, "SELECT skill, value FROM counts WHERE student_id = ? AND kind = ?");
    q.bind(studentId).bind(static_cast<int64_t>(kind));
    while (q.step()) {
        const auto skill = q.integer(0);
        if (skill >= 0 && skill < kSkillCount)
            result[static_cast<size_t>(skill)] = static_cast<int>(q.integer(1));
    }
    return result;
}

void SqliteStorage::storeCount(int64_t studentId, CountKind kind, int skill, int value)
{
    VerdictUpload raw{studentId, kind, skill, value, {}};
    commitWrite(raw, true);
}

VerdictOutcome SqliteStorage::storeVerdict(const VerdictUpload &upload) { return commitWrite(upload, false); }

namespace {

// One upload inside the group's transaction: read what is stored, let the rules
// decide, write the count and the attempt together.
VerdictOutcome writeVerdict(SqliteConnection &c, const VerdictUpload &u, bool raw)
{
    VerdictDecision d;
    if (raw) {
        d = {VerdictOutcome::Stored, u.count, false};
    } else {
        StoredVerdictState state;
        {
            Query q(c, "SELECT value FROM counts WHERE student_id = ? AND kind = ? AND skill = ?");
            q.bind(u.studentId).bind(static_cast<int64_t>(u.kind)).bind(u.skill);
            if (q.step())
                state.count = static_cast<int>(q.integer(0));
        }
        if (!u.attempt.id.empty()) {
            Query q(c, "SELECT 1 FROM attempts WHERE student_id = ? AND attempt_id = ?");
            q.bind(u.studentId).bind(u.attempt.id);
            state.attemptKnown = q.step();
        }
        d = DecideVerdict(u, state);
        if (d.outcome != VerdictOutcome::Stored)
            return d.outcome;
    }
    Query(c, "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
             " VALUES (?, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
             " ON CONFLICT (student_id, kind, skill) DO UPDATE"
             " SET value = excluded.value, updated_at = excluded.updated_at")
        .bind(u.studentId).bind(static_cast<int64_t>(u.kind)).bind(u.skill).bind(d.newCount).run();
    if (d.keepAttempt) {
        Query q(c, "INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)"
                   " VALUES (?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'), ?, ?, ?, ?, ?)");
        q.bind(u.studentId).bind(u.skill).bind(u.kind == CountKind::Correct ? 1 : 0);
        if (u.attempt.id.empty())
            q.bindNull();
        else
            q.bind(u.attempt.id);
        q.bind(u.attempt.exercise).bind(u.attempt.entries).bind(u.attempt.solutionSeen).run();
        const int64_t right = u.kind == CountKind::Correct ? 1 : 0;
        Query(c, "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
                 " VALUES (?, ?, date('now', 'localtime', 'weekday 0', '-6 days'), ?, 1)"
                 " ON CONFLICT (student_id, skill, week) DO UPDATE"
                 " SET correct = correct + excluded.correct, answers = answers + 1")
            .bind(u.studentId).bind(u.skill).bind(right).run();
        if (!right && !u.attempt.entries.empty())
            Query(c, "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
                     " VALUES (?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
                     " ON CONFLICT (student_id, skill, entries) DO UPDATE SET last_at = excluded.last_at")
                .bind(u.studentId).bind(u.skill).bind(u.attempt.entries).run();
    }
    return d.outcome;
}

} // namespace

VerdictOutcome SqliteStorage::commitWrite(const VerdictUpload &upload, bool raw)
{
    // Group commit: uploads that arrive while another batch is being written wait
    // and go to disk together in the next transaction, one sync for all of them.
    // Each caller returns only once the transaction holding its write is committed
    // (synchronous=FULL), so an "OK" still means the count is on disk. Within the
    // batch each upload sees the ones before it, so two at once still add two.
    requireSameFile();
    PendingCount mine{&upload, raw, VerdictOutcome::Refused, false, nullptr};
    std::unique_lock lock(m_commitMutex);
    m_pending.push_back(&mine);
    while (!mine.done) {
        if (m_committing) {
            m_committed.wait(lock);
            continue;
        }
        m_committing = true;
        std::vector<PendingCount *> batch;
        batch.swap(m_pending);
        lock.unlock();
        std::exception_ptr error;
        try {
            auto c = acquire();
            WriteTransaction transaction(*c);
            for (PendingCount *p : batch)
                p->outcome = writeVerdict(*c, *p->upload, p->raw);
            transaction.commit();
            // Committed, but to the file at the path? Only then may anyone hear "OK".
            requireSameFile();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        for (PendingCount *p : batch) {
            p->error = error;
            p->done = true;
        }
        m_committing = false;
        m_committed.notify_all();
    }
    if (mine.error)
        std::rethrow_exception(mine.error);
    return mine.outcome;
}

std::string SqliteStorage::messageOfDay()
{
    return setting(kMessageKey).value_or(std::string());
}

void SqliteStorage::setMessageOfDay(const std::string &text)
{
    setSetting(kMessageKey, text);
}

std::optional<std::string> SqliteStorage::setting(const std::string &key)
{
    auto c = acquire();
    Query q(*c, "SELECT value FROM settings WHERE key = ?");
    q.bind(key);
    if (!q.step())
        return std::nullopt;
    return q.text(0);
}

void SqliteStorage::setSetting(const std::string &key, const std::string &value)
{
    requireSameFile();
    {
        auto c = acquire();
        Query(*c, "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .bind(key).bind(value).run();
    }
    requireSameFile();
}

namespace {

// Rows of students joined with their counts, ordered by student then skill, into
// one StudentReport per student.
std::vector<StudentReport> readStudentReports(Query &q)
{
    std::vector<StudentReport> students;
    int64_t currentId = -1;
    while (q.step()) {
        const int64_t id = q.integer(0);
        if (id != currentId) {
            currentId = id;
            students.push_back({q.text(1), static_cast<int>(q.integer(2)), {}, id, {}});
        }
        if (q.isNull(3))
            continue;
        auto &rows = students.back().counts;
        const int skill = static_cast<int>(q.integer(3));
        if (rows.empty() || rows.back().skill != skill)
            rows.push_back({skill, 0, 0, {}});
        auto &row = rows.back();
        (q.integer(4) == 0 ? row.correct : row.wrong) = static_cast<int>(q.integer(5));
        const std::string when = q.text(6);
        if (when > row.updatedAt)
            row.updatedAt = when;
    }
    return students;
}

} // namespace

std::vector<StudentReport> SqliteStorage::report() { return reportWhere(nullptr); }

// ---------------------------------------------------------------------------------
// Schools, classes, the item log and the scoped report: this engine's SQL.
// ---------------------------------------------------------------------------------

namespace {

// The students a teacher may see: a head the whole school, any other teacher the
// classes taught. Binds head, school id, teacher id, in this order.
#define TAMREEN_SCOPE_CLASSES                                                                                         \
    " (SELECT c.id FROM classes c WHERE (? = 1 AND c.school_id = ?)"                                                  \
    " OR c.id IN (SELECT tc.class_id FROM teacher_classes tc WHERE tc.teacher_id = ?))"

void bindScope(Query &q, const TeacherScope &scope)
{
    q.bind(scope.head ? 1 : 0).bind(scope.schoolId).bind(scope.teacherId);
}

} // namespace

std::vector<StudentReport> SqliteStorage::reportWhere(const TeacherScope *scope)
{
    auto c = acquire();
    // Two statements in one read transaction see one snapshot. Sorting only the
    // students and reading the counts in their key's order spares SQLite a sort of
    // every count of the school.
    c->run("BEGIN");
    struct EndRead {
        SqliteConnection &c;
        ~EndRead() { sqlite3_exec(c.db(), "COMMIT", nullptr, nullptr, nullptr); }
    } endRead{*c};

    std::vector<StudentReport> students;
    std::unordered_map<int64_t, size_t> byId;
    {
        Query q(*c, scope ? "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                            " LEFT JOIN classes k ON k.id = s.class_id"
                            " WHERE s.class_id IN" TAMREEN_SCOPE_CLASSES " ORDER BY s.half, s.name, s.id"
                          : "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                            " LEFT JOIN classes k ON k.id = s.class_id ORDER BY s.half, s.name, s.id");
        if (scope)
            bindScope(q, *scope);
        while (q.step()) {
            byId.emplace(q.integer(0), students.size());
            students.push_back({q.text(1), static_cast<int>(q.integer(2)), {}, q.integer(0), q.text(3)});
        }
    }
    // Times are stored in UTC and shown in the server's own time zone.
    Query q(*c, "SELECT student_id, skill, kind, value, datetime(updated_at, 'localtime') FROM counts");
    while (q.step()) {
        const auto it = byId.find(q.integer(0));
        if (it == byId.end())
            continue;
        auto &rows = students[it->second].counts;
        const int skill = static_cast<int>(q.integer(1));
        auto row = std::find_if(rows.begin(), rows.end(), [&](const CountRow &r) { return r.skill == skill; });
        if (row == rows.end())
            row = rows.insert(rows.end(), CountRow{skill, 0, 0, {}});
        (q.integer(2) == 0 ? row->correct : row->wrong) = static_cast<int>(q.integer(3));
        const std::string when = q.text(4);
        if (when > row->updatedAt)
            row->updatedAt = when;
    }
    for (auto &s : students)
        std::sort(s.counts.begin(), s.counts.end(), [](const CountRow &a, const CountRow &b) { return a.skill < b.skill; });
    return students;
}

std::vector<StudentReport> SqliteStorage::report(const TeacherScope &scope) { return reportWhere(&scope); }

std::optional<StudentReport> SqliteStorage::studentReport(const TeacherScope &scope, int64_t studentId)
{
    {
        auto c = acquire();
        Query q(*c, "SELECT 1 FROM students s WHERE s.id = ? AND s.class_id IN" TAMREEN_SCOPE_CLASSES);
        q.bind(studentId);
        bindScope(q, scope);
        if (!q.step())
            return std::nullopt;
    }
    return studentReport(studentId);
}

std::vector<bool> SqliteStorage::recentVerdicts(int64_t studentId, int skill, int limit)
{
    auto c = acquire();
    Query q(*c, "SELECT correct FROM attempts WHERE student_id = ? AND skill = ? ORDER BY at DESC, id DESC LIMIT ?");
    q.bind(studentId).bind(skill).bind(limit);
    std::vector<bool> out;
    while (q.step())
        out.push_back(q.integer(0) == 1);
    std::reverse(out.begin(), out.end());
    return out;
}

int SqliteStorage::resetCounts(int64_t studentId, int skill)
{
    requireSameFile();
    int changed;
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        Query q(*c, "UPDATE counts SET value = 0, updated_at = strftime('%Y-%m-%d %H:%M:%S', 'now')"
                    " WHERE student_id = ? AND (? < 0 OR skill = ?) AND value > 0");
        q.bind(studentId).bind(skill).bind(skill).run();
        changed = sqlite3_changes(c->db());
        tx.commit();
    }
    requireSameFile();
    return changed;
}

bool SqliteStorage::deleteStudent(int64_t studentId)
{
    requireSameFile();
    bool gone;
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        // The cascade does it too; said here so that no attempt outlives its student
        // whatever the foreign-key setting of the connection.
        Query(*c, "DELETE FROM attempts WHERE student_id = ?").bind(studentId).run();
        Query(*c, "DELETE FROM counts WHERE student_id = ?").bind(studentId).run();
        Query(*c, "DELETE FROM students WHERE id = ?").bind(studentId).run();
        gone = sqlite3_changes(c->db()) > 0;
        tx.commit();
    }
    requireSameFile();
    return gone;
}

int SqliteStorage::pruneAttempts(int days, int limit)
{
    requireSameFile();
    auto c = acquire();
    // A short transaction of its own: uploads wait at most for one small batch.
    WriteTransaction tx(*c);
    Query(*c, "DELETE FROM attempts WHERE id IN (SELECT id FROM attempts"
              " WHERE at < strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ? || ' days') LIMIT ?)")
        .bind(days).bind(limit).run();
    const int gone = sqlite3_changes(c->db());
    // The last batch: the sums of weeks and the wrong entries no page shows any more.
    if (gone < limit) {
        Query(*c, "DELETE FROM attempt_weeks WHERE week < date('now', 'localtime', '-' || ? || ' days')").bind(days).run();
        Query(*c, "DELETE FROM wrong_entries WHERE last_at < strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ? || ' days')")
            .bind(days).run();
    }
    tx.commit();
    return gone;
}

int64_t SqliteStorage::school(const std::string &name)
{
    auto c = acquire();
    if (name.empty()) {
        Query q(*c, "SELECT min(id) FROM schools");
        q.step();
        return q.integer(0);
    }
    requireSameFile();
    WriteTransaction tx(*c);
    Query(*c, "INSERT INTO schools (name) VALUES (?) ON CONFLICT (name) DO NOTHING").bind(name).run();
    Query q(*c, "SELECT id FROM schools WHERE name = ?");
    q.bind(name);
    q.step();
    const int64_t id = q.integer(0);
    tx.commit();
    return id;
}

int64_t SqliteStorage::schoolClass(int64_t schoolId, const std::string &name)
{
    requireSameFile();
    auto c = acquire();
    WriteTransaction tx(*c);
    Query(*c, "INSERT INTO classes (school_id, name, code) VALUES (?, ?, ?) ON CONFLICT (school_id, name) DO NOTHING")
        .bind(schoolId).bind(name).bind(NewClassCode()).run();
    Query q(*c, "SELECT id FROM classes WHERE school_id = ? AND name = ?");
    q.bind(schoolId).bind(name);
    q.step();
    const int64_t id = q.integer(0);
    tx.commit();
    return id;
}

std::vector<std::pair<int64_t, int64_t>> SqliteStorage::findClasses(const std::string &name)
{
    auto c = acquire();
    Query q(*c, "SELECT id, school_id FROM classes WHERE name = ? ORDER BY id");
    q.bind(name);
    std::vector<std::pair<int64_t, int64_t>> out;
    while (q.step())
        out.emplace_back(q.integer(0), q.integer(1));
    return out;
}

std::string SqliteStorage::classCode(int64_t classId)
{
    auto c = acquire();
    Query q(*c, "SELECT code FROM classes WHERE id = ?");
    q.bind(classId);
    return q.step() ? q.text(0) : std::string();
}

std::optional<int64_t> SqliteStorage::classByCode(const std::string &code)
{
    if (code.empty())
        return std::nullopt;
    auto c = acquire();
    Query q(*c, "SELECT id FROM classes WHERE code = ?");
    q.bind(code);
    if (!q.step())
        return std::nullopt;
    return q.integer(0);
}

int64_t SqliteStorage::defaultClass()
{
    auto c = acquire();
    Query q(*c, "SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)");
    q.step();
    return q.integer(0);
}

void SqliteStorage::setStudentClass(int64_t studentId, int64_t classId)
{
    requireSameFile();
    {
        auto c = acquire();
        Query(*c, "UPDATE students SET class_id = ? WHERE id = ?").bind(classId).bind(studentId).run();
    }
    requireSameFile();
}

void SqliteStorage::setTeacherPlace(int64_t teacherId, int64_t schoolId, bool head,
                                    const std::optional<std::vector<int64_t>> &classes)
{
    requireSameFile();
    {
        auto c = acquire();
        WriteTransaction tx(*c);
        Query(*c, "UPDATE teachers SET school_id = ?, head = ? WHERE id = ?")
            .bind(schoolId).bind(head ? 1 : 0).bind(teacherId).run();
        if (classes) {
            Query(*c, "DELETE FROM teacher_classes WHERE teacher_id = ?").bind(teacherId).run();
            for (const int64_t k : *classes)
                Query(*c, "INSERT INTO teacher_classes (teacher_id, class_id) VALUES (?, ?) ON CONFLICT DO NOTHING")
                    .bind(teacherId).bind(k).run();
        }
        tx.commit();
    }
    requireSameFile();
}

TeacherScope SqliteStorage::teacherScope(int64_t teacherId)
{
    auto c = acquire();
    Query q(*c, "SELECT coalesce(school_id, 0), head FROM teachers WHERE id = ?");
    q.bind(teacherId);
    TeacherScope scope{teacherId, 0, false};
    if (q.step()) {
        scope.schoolId = q.integer(0);
        scope.head = q.integer(1) == 1;
    }
    return scope;
}

std::vector<AttemptRow> SqliteStorage::studentAttempts(int64_t studentId, int perSkill)
{
    auto c = acquire();
    // Each skill's latest through the (student, skill, time) index.
    Query q(*c, "SELECT a.skill, a.correct, datetime(a.at, 'localtime'), a.exercise, a.entries, a.solution_seen"
                " FROM (SELECT DISTINCT skill FROM attempts WHERE student_id = ?) k"
                " JOIN attempts a ON a.id IN (SELECT id FROM attempts WHERE student_id = ? AND skill = k.skill"
                "   ORDER BY at DESC, id DESC LIMIT ?)"
                " ORDER BY a.skill, a.at DESC, a.id DESC");
    q.bind(studentId).bind(studentId).bind(perSkill);
    std::vector<AttemptRow> out;
    while (q.step())
        out.push_back({static_cast<int>(q.integer(0)), q.integer(1) == 1, q.text(2), q.text(3), q.text(4),
                       static_cast<int>(q.integer(5))});
    return out;
}

std::vector<WeekTally> SqliteStorage::weeklyTallies(const TeacherScope &scope, int64_t studentId)
{
    auto c = acquire();
    std::vector<WeekTally> out;
    const std::string back = "-" + std::to_string(kProgressWeeks * 7 + 7) + " days";
    auto read = [&](Query &q) {
        while (q.step())
            out.push_back({static_cast<int>(q.integer(0)), static_cast<int>(q.integer(1)), q.text(2),
                           static_cast<int>(q.integer(3)), static_cast<int>(q.integer(4))});
    };
    if (studentId > 0) {
        Query q(*c, "SELECT s.half, w.skill, w.week, w.correct, w.answers FROM attempt_weeks w"
                    " JOIN students s ON s.id = w.student_id"
                    " WHERE w.student_id = ? AND w.week >= date('now', 'localtime', ?) ORDER BY w.skill, w.week");
        q.bind(studentId).bind(back);
        read(q);
    } else {
        Query q(*c, "SELECT s.half, w.skill, w.week, sum(w.correct), sum(w.answers) FROM attempt_weeks w"
                    " JOIN students s ON s.id = w.student_id"
                    " WHERE w.week >= date('now', 'localtime', ?) AND s.class_id IN" TAMREEN_SCOPE_CLASSES
                    " GROUP BY s.half, w.skill, w.week ORDER BY s.half, w.skill, w.week");
        q.bind(back);
        bindScope(q, scope);
        read(q);
    }
    return out;
}

std::vector<FrequentWrongEntry> SqliteStorage::frequentWrongEntries(const TeacherScope &scope, int perSkill)
{
    auto c = acquire();
    // One row per child, skill and entry: the count is of children.
    Query q(*c, "SELECT s.half, e.skill, e.entries, count(*) FROM wrong_entries e"
                " JOIN students s ON s.id = e.student_id"
                " WHERE e.last_at >= strftime('%Y-%m-%d %H:%M:%S', 'now', ?) AND s.class_id IN" TAMREEN_SCOPE_CLASSES
                " GROUP BY s.half, e.skill, e.entries");
    q.bind("-" + std::to_string(kProgressWeeks * 7) + " days");
    bindScope(q, scope);
    std::vector<FrequentWrongEntry> rows;
    while (q.step())
        rows.push_back({static_cast<int>(q.integer(0)), static_cast<int>(q.integer(1)), q.text(2),
                        static_cast<int>(q.integer(3))});
    return TopWrongEntries(std::move(rows), perSkill);
}

void SqliteStorage::rebuildAttemptSummaries()
{
    requireSameFile();
    auto c = acquire();
    WriteTransaction tx(*c);
    c->run("DELETE FROM attempt_weeks; DELETE FROM wrong_entries;"
           "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
           " SELECT student_id, skill, date(at, 'localtime', 'weekday 0', '-6 days'), sum(correct), count(*)"
           " FROM attempts GROUP BY 1, 2, 3;"
           "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
           " SELECT student_id, skill, entries, max(at) FROM attempts WHERE correct = 0 AND entries <> ''"
           " GROUP BY 1, 2, 3;");
    tx.commit();
}

void SqliteStorage::fillClassCodes(SqliteConnection &c)
{
    std::vector<int64_t> ids;
    {
        Query q(c, "SELECT id FROM classes WHERE code = ''");
        while (q.step())
            ids.push_back(q.integer(0));
    }
    for (const int64_t id : ids)
        Query(c, "UPDATE classes SET code = ? WHERE id = ?").bind(NewClassCode()).bind(id).run();
}

// ---------------------------------------------------------------------------------

std::optional<StudentReport> SqliteStorage::studentReport(int64_t studentId)
{
    auto c = acquire();
    Query q(*c, "SELECT s.id, s.name, s.half, c.skill, c.kind, c.value, datetime(c.updated_at, 'localtime')"
                " FROM students s LEFT JOIN counts c ON c.student_id = s.id"
                " WHERE s.id = ? ORDER BY c.skill, c.kind");
    q.bind(studentId);
    auto found = readStudentReports(q);
    if (found.empty())
        return std::nullopt;
    Query k(*c, "SELECT coalesce(k.name, '') FROM students s LEFT JOIN classes k ON k.id = s.class_id WHERE s.id = ?");
    k.bind(studentId);
    if (k.step())
        found.front().className = k.text(0);
    return std::move(found.front());
}

DatabaseContents SqliteStorage::exportAll()
{
    DatabaseContents out;
    auto c = acquire();
    // One read transaction: one snapshot of the whole school.
    c->run("BEGIN");
    try {
        {
            Query q(*c, "SELECT s.name, s.password_hash, s.half, coalesce(h.name, ''), coalesce(k.name, '')"
                        " FROM students s LEFT JOIN classes k ON k.id = s.class_id"
                        " LEFT JOIN schools h ON h.id = k.school_id ORDER BY s.id");
            while (q.step())
                out.students.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2)), q.text(3), q.text(4)});
        }
        {
            Query q(*c, "SELECT t.id, t.name, t.password_hash, coalesce(h.name, ''), t.head FROM teachers t"
                        " LEFT JOIN schools h ON h.id = t.school_id ORDER BY t.id");
            std::vector<int64_t> ids;
            while (q.step()) {
                ids.push_back(q.integer(0));
                out.teachers.push_back({q.text(1), q.text(2), q.text(3), q.integer(4) == 1, {}});
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                Query k(*c, "SELECT k.name FROM teacher_classes tc JOIN classes k ON k.id = tc.class_id"
                            " WHERE tc.teacher_id = ? ORDER BY k.id");
                k.bind(ids[i]);
                while (k.step())
                    out.teachers[i].classes.push_back(k.text(0));
            }
        }
        {
            Query q(*c, "SELECT h.name, k.name, k.code FROM classes k JOIN schools h ON h.id = k.school_id ORDER BY k.id");
            while (q.step())
                out.classes.push_back({q.text(0), q.text(1), q.text(2)});
        }
        {
            Query q(*c, "SELECT s.name, a.skill, a.correct, a.at, coalesce(a.attempt_id, ''), a.exercise, a.entries,"
                        " a.solution_seen FROM attempts a JOIN students s ON s.id = a.student_id ORDER BY a.id");
            while (q.step())
                out.attempts.push_back({q.text(0), static_cast<int>(q.integer(1)), q.integer(2) == 1, q.text(3),
                                        {q.text(4), q.text(5), q.text(6), static_cast<int>(q.integer(7))}});
        }
        {
            Query q(*c, "SELECT s.name, c.kind, c.skill, c.value, coalesce(c.updated_at, '')"
                        " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill");
            while (q.step())
                out.counts.push_back({q.text(0), q.integer(1) == 0 ? CountKind::Correct : CountKind::Wrong,
                                      static_cast<int>(q.integer(2)), static_cast<int>(q.integer(3)), q.text(4)});
        }
        {
            Query q(*c, "SELECT key, value FROM settings ORDER BY key");
            while (q.step())
                out.settings.emplace_back(q.text(0), q.text(1));
        }
        c->run("COMMIT");
    } catch (...) {
        sqlite3_exec(c->db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return out;
}

} // namespace tamreen::backend
