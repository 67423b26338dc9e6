// Databases of older releases are upgraded in place; newer or foreign files are
// refused without being touched.

#include "credentials.h"
#include "schema.h"
#include "release_one_schema.h"
#include "server_harness.h"
#include "storage.h"

#include <gtest/gtest.h>

#include <sodium.h>
#include <sqlite3.h>

#include <fstream>

using namespace harness;

namespace {

// What the second release added; frozen here too.
const char kReleaseTwoSteps[] =
    "CREATE TABLE teachers (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);"
    "ALTER TABLE counts ADD COLUMN updated_at TEXT;"
    "UPDATE schema_version SET version = 2;";
// And the third.
const char kReleaseThreeSteps[] =
    "ALTER TABLE students ADD COLUMN skeleton TEXT;"
    "ALTER TABLE teachers ADD COLUMN skeleton TEXT;"
    "CREATE INDEX students_by_skeleton ON students(skeleton);"
    "CREATE INDEX teachers_by_skeleton ON teachers(skeleton);"
    "UPDATE schema_version SET version = 3;";
// And the fourth: where accounts signed in from, and the skeletons folded anew.
const char kReleaseFourSteps[] =
    "CREATE TABLE known_places (role TEXT NOT NULL CHECK (role IN ('s', 't')), account INTEGER NOT NULL,"
    "  place TEXT NOT NULL, last_seen INTEGER NOT NULL, PRIMARY KEY (role, account, place)) WITHOUT ROWID;"
    "UPDATE students SET skeleton = NULL;"
    "UPDATE teachers SET skeleton = NULL;"
    "UPDATE schema_version SET version = 4;";

// A connection of the test's own, straight through sqlite3, so a file can be prepared or looked at
// without the server's storage code. The destructor closes it, which is why the tests keep it in a
// block of its own before another program opens the file. The ASSERT in exec leaves only exec: the
// test goes on after a failed statement, but is marked as failed.
struct Db {
    sqlite3 *db = nullptr;
    explicit Db(const std::string &file) { sqlite3_open(file.c_str(), &db); }
    ~Db() { sqlite3_close(db); }
    void exec(const std::string &sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    // Gives the first column of the first row as text, so numbers are compared as strings such as
    // "0". SQL that doesn't prepare, for example on a missing table, gives "<error>", while no row
    // and NULL both give "". The text belongs to the statement, so it is copied into out before
    // the finalize, which does nothing on a null statement.
    std::string scalar(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
            out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                ? reinterpret_cast<const char *>(sqlite3_column_text(s, 0))
                : "";
        }
        sqlite3_finalize(s);
        return out;
    }
};

// Reads in binary so that two calls can be compared byte for byte. A file that can't be opened
// gives an empty string.
std::string fileBytes(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SqliteSchemaTest, ReleaseOneDatabaseIsUpgradedWithItsDataKept)
{
    if (UsingPostgres())
        GTEST_SKIP() << "SQLite files; PostgreSQL has its own in tests/pg";
    // sodium_init gives 1, not 0, when another test of this process has already called it, so only
    // a negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    TempDir dir;
    const std::string file = dir.file("old.db");
    {
        // The block closes this connection before report opens the file below.
        Db old(file);
        old.exec(kReleaseOneSchema);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(old.db, "INSERT INTO students (id, name, password_hash, half) VALUES (7, ?, ?, 2)", -1, &s, nullptr);
        const std::string name = "قديم", hash = tamreen::backend::HashPassword("old-pass");
        sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
        // The columns are student, kind, skill and value. Student 7 gets 12 of kind 0 and 3 of
        // kind 1 for skill 19, and 5 of kind 0 for skill 28; the checks below look for these
        // numbers again.
        old.exec("INSERT INTO counts VALUES (7, 0, 19, 12), (7, 1, 19, 3), (7, 0, 28, 5);"
                 "INSERT INTO settings VALUES ('message_of_day', 'from release one');");
    }

    // No server has run yet, so it is this command that meets the release one file and upgrades
    // it. The row it prints must carry the half, 2, then skill 19 with its 12 and 3.
    const auto report = RunCommand({"report", "--db", file, "--csv"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find("\"قديم\",2,19,"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find(",12,3,"), std::string::npos);
    {
        Db upgraded(file);
        EXPECT_EQ(upgraded.scalar("SELECT version FROM schema_version"), std::to_string(tamreen::backend::kSchemaVersion));
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM teachers"), "0");
        // count(updated_at) passes over NULL, so "0" says that the three old rows are still
        // without a time; count(*) would give 3.
        EXPECT_EQ(upgraded.scalar("SELECT count(updated_at) FROM counts"), "0");
        // SQLite keeps the WAL mode in the file itself, so this new connection sees what the
        // command had set.
        EXPECT_EQ(upgraded.scalar("PRAGMA journal_mode"), "wal");
    }

    AddTeacher(file, "teacher", "teach-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(file, dir.path().string())) << server.error;
    const std::string who = "username=" + Enc("قديم") + "&password=old-pass";
    // The login answers with the student's half, 2 in the row inserted above.
    EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&" + who).body, "2");
    EXPECT_EQ(Get(server.port(), "/aaxx/msg.php?&st_na=msg").body, "from release one");
    auto counts = Split(Get(server.port(), "/aaxx/p.php?&st_na=" + Enc("قديم") + "&password=old-pass").body, "---");
    // The pieces are indexed by skill, so the size has to be right before 19 and 28 are read.
    // Piece 19 is the 12 of kind 0; the 3 of kind 1 doesn't show here.
    ASSERT_EQ(counts.size(), 101u);
    EXPECT_EQ(counts[19], "12");
    EXPECT_EQ(counts[28], "5");
    // co0 carries the new total and not a step: 13 is the stored 12 plus one.
    EXPECT_EQ(Get(server.port(), "/mx/up19.php?&" + who + "&st_na=" + Enc("قديم") + "&co0=13").body, "OK");
    counts = Split(Get(server.port(), "/aaxx/p.php?&st_na=" + Enc("قديم") + "&password=old-pass").body, "---");
    EXPECT_EQ(counts[19], "13");
}

// Versions 3 and 4 (4: known places) become one school with one class, which their
// teachers see; the old counts stay and go on growing by one verdict.
class SqliteSchemaUpgradeTest : public ::testing::TestWithParam<int> {};

// The parameter is the schema version that the old file is left at, 3 or 4, before the server
// opens it.
TEST_P(SqliteSchemaUpgradeTest, OldSchoolBecomesOneSchoolAndClassItsTeachersStillSee)
{
    ASSERT_GE(sodium_init(), 0);
    TempDir dir;
    const std::string file = dir.file("old.db");
    {
        Db old(file);
        // The steps must run in the order of the releases, as later ones change tables that
        // earlier ones made: the third adds a column to teachers, which the second creates. With 3
        // the script stops at version 3, with 4 the fourth step follows.
        old.exec(std::string(kReleaseOneSchema) + kReleaseTwoSteps + kReleaseThreeSteps +
                 (GetParam() >= 4 ? kReleaseFourSteps : ""));
        const std::string student = tamreen::backend::HashPassword("old-pass");
        const std::string teacher = tamreen::backend::HashPassword("teach-pass");
        // These rows come after all the steps, so the fourth step's clearing of the skeletons
        // finds no rows, and both names start the upgrade with a skeleton. The row of counts has
        // five values because the second release added updated_at.
        old.exec("INSERT INTO students (id, name, password_hash, half, skeleton) VALUES (5, 'sara', '" + student +
                 "', 1, 'sara');"
                 "INSERT INTO teachers (id, name, password_hash, skeleton) VALUES (1, 'mona', '" + teacher +
                 "', 'mona');"
                 "INSERT INTO counts VALUES (5, 0, 19, 4, '2026-01-05 10:00:00');");
        // The table known_places is there only from version 4 on.
        if (GetParam() >= 4)
            old.exec("INSERT INTO known_places VALUES ('t', 1, '127.0.0.1', 1767000000);");
    }
    ServerProcess server;
    ASSERT_TRUE(server.start(file, dir.path().string())) << server.error;
    {
        Db upgraded(file);
        EXPECT_EQ(upgraded.scalar("SELECT version FROM schema_version"), std::to_string(tamreen::backend::kSchemaVersion));
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM schools"), "1");
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM students WHERE class_id = 1"), "1");
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM teacher_classes WHERE teacher_id = 1 AND class_id = 1"), "1");
        EXPECT_EQ(upgraded.scalar("SELECT length(code) FROM classes WHERE id = 1"), "8");
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM counts WHERE value = 4"), "1");
        // From version 3 the table must exist but be empty: were it missing, scalar would give
        // "<error>" instead of "0".
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM known_places"), GetParam() >= 4 ? "1" : "0");
    }
    const std::string auth = "Authorization: Basic " + std::string("bW9uYTp0ZWFjaC1wYXNz") + "\r\n"; // mona:teach-pass
    EXPECT_EQ(Get(server.port(), "/report/student?id=5", auth).status, 200);
    // The old count goes on growing by one verdict, which is now kept as an attempt.
    EXPECT_EQ(Get(server.port(), "/mx/up19.php?&username=sara&password=old-pass&st_na=sara&co0=5").body, "OK");
    Db after(file);
    EXPECT_EQ(after.scalar("SELECT value FROM counts WHERE student_id = 5 AND kind = 0 AND skill = 19"), "5");
    // The four older verdicts are known only as a total, so the one row here is the upload just
    // made, from 4 to 5.
    EXPECT_EQ(after.scalar("SELECT count(*) FROM attempts WHERE student_id = 5 AND correct = 1"), "1");
}

INSTANTIATE_TEST_SUITE_P(Versions, SqliteSchemaUpgradeTest, ::testing::Values(3, 4));

// The file stops at version 2, before the skeleton columns exist, so the upgrade has to work out
// every skeleton from the stored names.
TEST(SqliteSchemaTest, NamesStoredBeforeNormalisingAreStillFoundAndStillGuardTheirLooks)
{
    if (UsingPostgres())
        GTEST_SKIP() << "SQLite files; PostgreSQL has its own in tests/pg";
    ASSERT_GE(sodium_init(), 0);
    TempDir dir;
    const std::string file = dir.file("two.db");
    const std::string decomposed = "\u0627\u0654\u062D\u0645\u062F"; // أحمد as alef + combining hamza
    {
        Db old(file);
        old.exec(std::string(kReleaseOneSchema) + kReleaseTwoSteps);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(old.db, "INSERT INTO students (name, password_hash, half) VALUES (?, ?, 1)", -1, &s, nullptr);
        const std::string hash = tamreen::backend::HashPassword("old-pass");
        // One prepared statement serves both names. It has to be reset after each step, as SQLite
        // refuses to bind to a statement that has been stepped and not reset.
        for (const std::string &name : {decomposed, std::string("ali")}) {
            sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        // The hash is a mere filler: mona never signs in here, only her name has to be guarded.
        old.exec("INSERT INTO teachers (name, password_hash) VALUES ('mona', 'x')");
    }
    ServerProcess server;
    ASSERT_TRUE(server.start(file, dir.path().string())) << server.error;
    {
        Db upgraded(file);
        EXPECT_EQ(upgraded.scalar("SELECT version FROM schema_version"), std::to_string(tamreen::backend::kSchemaVersion));
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM students WHERE skeleton IS NULL"), "0");
        EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM teachers WHERE skeleton IS NOT NULL"), "1");
    }
    EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&username=" + Enc(decomposed) + "&password=old-pass").body, "1");
    EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&username=ali&password=old-pass").body, "1");
    // The skeletons filled in on upgrade refuse look-alikes of the old names.
    const auto r = Post(server.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                        "name=" + Enc("al\u0131") + "&password=pass-1234&password2=pass-1234&half=1");
    EXPECT_EQ(r.status, 422);
    // "rn" looks like "m", so "rnona" collides with the teacher mona. The exit code is 2 here,
    // unlike the 1 that a refused file gives.
    EXPECT_EQ(RunCommand({"add-teacher", "--db", file, "--name", "rnona"}, "pass-1234\n").exitCode, 2);
    // add-student on the old spelling changes that account, and makes no second one.
    AddStudent(file, decomposed, 2, "new-pass");
    // The answer 2 with the new password shows that both the half and the password were changed on
    // the old account.
    EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&username=" + Enc(decomposed) + "&password=new-pass").body, "2");
    Db after(file);
    EXPECT_EQ(after.scalar("SELECT count(*) FROM students"), "2");
}

// What migrate reads of a school's file is what the storage itself holds, schools,
// classes, teachers' places and the item log included, and the file stays as it was.
TEST(SqliteSchemaTest, ASchoolFileIsReadWholeWithoutAWrite)
{
    using namespace tamreen::backend;
    TempDir dir;
    const std::string file = dir.file("school.db");
    // Declared outside the block because it is compared after the storage that filled it has gone
    // out of scope.
    DatabaseContents held;
    {
        auto storage = OpenStorage(file);
        const int64_t hope = storage->school("مدرسة الأمل");
        const int64_t a = storage->schoolClass(hope, "4A");
        storage->putStudent("ali", "hash-ali", 1);
        storage->putStudent("huda", "hash-huda", 2);
        const int64_t ali = storage->findStudent("ali")->id;
        storage->setStudentClass(ali, a);
        storage->putTeacher("mona", "hash-mona");
        storage->setTeacherPlace(storage->findTeacher("mona")->id, hope, true, std::vector<int64_t>{a});
        // A wrong verdict with its attempt: the id, the entries "8\n1" and the final 2 are looked
        // for again in the attempts that are read back.
        VerdictUpload u{ali, CountKind::Wrong, 20, 1, {"0123456789abcdef0123456789abcdef", "3 + 4", "8\n1", 2}};
        ASSERT_EQ(storage->storeVerdict(u), VerdictOutcome::Stored);
        storage->setMessageOfDay("hello");
        held = storage->exportAll();
    }
    const std::string before = fileBytes(file);
    const DatabaseContents read = ReadSqliteFile(file);
    EXPECT_EQ(fileBytes(file), before);

    // The sizes are asserted first, since the loop indexes both lists with the same i. It compares
    // place by place, so both ways of reading must also give the same order.
    ASSERT_EQ(read.students.size(), held.students.size());
    for (size_t i = 0; i < read.students.size(); ++i) {
        EXPECT_EQ(read.students[i].name, held.students[i].name);
        EXPECT_EQ(read.students[i].school, held.students[i].school);
        EXPECT_EQ(read.students[i].className, held.students[i].className);
    }
    // Checked against the plain value too, because the loop would also pass if both sides had lost
    // the class.
    EXPECT_EQ(read.students[0].className, "4A");
    ASSERT_EQ(read.teachers.size(), 1u);
    EXPECT_EQ(read.teachers[0].school, "مدرسة الأمل");
    EXPECT_TRUE(read.teachers[0].head);
    EXPECT_EQ(read.teachers[0].classes, std::vector<std::string>{"4A"});
    ASSERT_EQ(read.classes.size(), held.classes.size());
    // The test never chose this code, so it can only be compared with what the storage exported;
    // the same goes for the attempt's time below.
    EXPECT_EQ(read.classes.back().code, held.classes.back().code);
    ASSERT_EQ(read.attempts.size(), 1u);
    const auto &at = read.attempts[0];
    EXPECT_EQ(at.student, "ali");
    EXPECT_FALSE(at.correct);
    EXPECT_EQ(at.atUtc, held.attempts[0].atUtc);
    EXPECT_EQ(at.details.id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(at.details.entries, "8\n1");
    EXPECT_EQ(at.details.solutionSeen, 2);
    EXPECT_EQ(read.counts.size(), held.counts.size());
    EXPECT_EQ(read.settings, held.settings);
}

// Three ways to be refused: a schema version of 99, a real SQLite file with only a stranger's
// table, and 4096 bytes of "x" that are no database at all.
TEST(SqliteSchemaTest, NewerForeignAndBrokenFilesAreRefusedUntouched)
{
    if (UsingPostgres())
        GTEST_SKIP() << "SQLite files; PostgreSQL has its own in tests/pg";
    TempDir dir;
    const std::string newer = dir.file("newer.db"), foreign = dir.file("foreign.db"), broken = dir.file("broken.db");
    {
        Db n(newer);
        n.exec("CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (99);");
        Db f(foreign);
        f.exec("CREATE TABLE invoices (id INTEGER PRIMARY KEY);");
    }
    // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
    // before it is first read.
    std::ofstream(broken, std::ios::binary) << std::string(4096, 'x');
    struct Case {
        std::string file, message;
    } cases[] = {{newer, "newer"}, {foreign, "other program"}, {broken, "not a database"}};
    for (const auto &c : cases) {
        const std::string before = fileBytes(c.file);
        // serve is expected to end by itself with an error. RunCommand has no time limit, so if a
        // file were accepted, the test would wait for as long as that server ran.
        for (const auto &args : std::vector<std::vector<std::string>>{
                 {"report", "--db", c.file}, {"serve", "--db", c.file, "--listen", "127.0.0.1:0"}}) {
            const auto r = RunCommand(args, "");
            EXPECT_EQ(r.exitCode, 1) << c.file << " " << args[0];
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        // EXPECT_TRUE on the comparison keeps the binary contents out of the failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(fileBytes(c.file) == before) << c.file << " was changed";
    }
    Db n(newer);
    EXPECT_EQ(n.scalar("SELECT version FROM schema_version"), "99");
}

TEST(SqliteSchemaTest, NewDatabaseIsMadeByAnyCommand)
{
    if (UsingPostgres())
        GTEST_SKIP() << "SQLite files; PostgreSQL has its own in tests/pg";
    TempDir dir;
    const std::string file = dir.file("new.db");
    ASSERT_EQ(RunCommand({"set-message", "--db", file, "مرحبا"}).exitCode, 0);
    // Opened only after the command, because sqlite3_open makes a missing file itself and would
    // hide whether the command had done so.
    Db db(file);
    EXPECT_EQ(db.scalar("SELECT version FROM schema_version"), std::to_string(tamreen::backend::kSchemaVersion));
    EXPECT_EQ(db.scalar("SELECT value FROM settings WHERE key = 'message_of_day'"), "مرحبا");
    // A new SQLite file on disk uses a rollback journal by default, so "wal" shows that the
    // command set the mode.
    EXPECT_EQ(db.scalar("PRAGMA journal_mode"), "wal");
}

} // namespace
