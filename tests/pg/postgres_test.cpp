// tamreen-server on PostgreSQL: what only this engine has. The shared suite in
// tests/backend runs on it as well (prefix "pg.").

#include "credentials.h"
#include "release_one_schema.h"
#include "schema.h"
#include "server_harness.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sodium.h>
#include <sqlite3.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <fstream>
#include <mutex>
#include <thread>

using namespace harness;

namespace {

std::string clusterFile(const std::string &name)
{
    const char *cluster = std::getenv("TAMREEN_TEST_PG_CLUSTER");
    if (!cluster)
        return {};
    std::ifstream in(std::string(cluster) + "/" + name);
    std::string value;
    std::getline(in, value);
    return value;
}

void sqliteExec(const std::string &file, const std::string &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string upload(int port, int skill, const std::string &name, const std::string &password, int value)
{
    return Get(port, "/mx/up" + std::to_string(skill) + ".php?&username=" + Enc(name) + "&password=" +
                         Enc(password) + "&st_na=" + Enc(name) + "&co0=" + std::to_string(value))
        .body;
}

std::vector<std::string> counts(int port, const std::string &name, const std::string &password)
{
    return Split(Get(port, "/aaxx/p.php?&st_na=" + Enc(name) + "&password=" + Enc(password)).body, "---");
}

class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UsingPostgres())
            GTEST_SKIP() << "needs the PostgreSQL cluster (TAMREEN_TEST_PG_CLUSTER)";
    }
    TempDir dir;
};

TEST_F(PostgresTest, PasswordOnlyFromTheEnvironmentNeverFromTheUri)
{
    const std::string port = clusterFile("port");
    if (port.empty())
        GTEST_SKIP() << "needs the cluster of tests/pg/cluster.sh (its role district)";
    ASSERT_EQ(PostgresScalar(PostgresUri("postgres"),
                             "CREATE DATABASE district_school OWNER district ENCODING 'UTF8' TEMPLATE template0"),
              "");
    const std::string tcp = "postgresql://district@127.0.0.1:" + port + "/district_school";

    const auto refused = RunCommand({"set-message", "--db", "postgresql://district:district-pass@127.0.0.1:" + port +
                                                                "/district_school", "x"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("PGPASSWORD"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("district-pass"), std::string::npos) << "the password is echoed";
    EXPECT_EQ(RunCommand({"report", "--db", tcp + "?password=district-pass"}).exitCode, 2);

    unsetenv("PGPASSWORD");
    const auto noPassword = RunCommand({"set-message", "--db", tcp, "مرحبا"});
    EXPECT_EQ(noPassword.exitCode, 1);
    EXPECT_NE(noPassword.err.find("password"), std::string::npos) << noPassword.err;
    // Nothing was made by the refused attempts.
    EXPECT_EQ(PostgresScalar(PostgresUri("district_school"), "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
              "0");

    setenv("PGPASSWORD", "district-pass", 1);
    const auto withPassword = RunCommand({"set-message", "--db", tcp, "مرحبا"});
    unsetenv("PGPASSWORD");
    EXPECT_EQ(withPassword.exitCode, 0) << withPassword.err;
    EXPECT_EQ(PostgresScalar(PostgresUri("district_school"), "SELECT value FROM settings"), "مرحبا");
}

TEST_F(PostgresTest, ForeignNewerAndNonUtf8DatabasesAreRefusedUntouched)
{
    struct Case {
        std::string setup; // run in a fresh database
        std::string message;
        std::string check, expected; // what must still be so afterwards
    } cases[] = {
        {"CREATE TABLE invoices (id int)", "other program", "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'", "1"},
        {"CREATE TABLE schema_version (version integer); INSERT INTO schema_version VALUES (99)", "newer",
         "SELECT version::text || '/' || (SELECT count(*) FROM pg_tables WHERE schemaname = 'public') FROM schema_version",
         "99/1"},
    };
    for (const auto &c : cases) {
        const std::string db = NewDatabase(dir);
        ASSERT_EQ(PostgresScalar(db, c.setup), "");
        for (const auto &args : std::vector<std::vector<std::string>>{
                 {"report", "--db", db}, {"serve", "--db", db, "--listen", "127.0.0.1:0"}}) {
            const auto r = RunCommand(args);
            EXPECT_EQ(r.exitCode, 1) << c.setup << " " << args[0];
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        EXPECT_EQ(PostgresScalar(db, c.check), c.expected) << c.setup;
    }
    // Arabic names cannot live in a database of another encoding.
    ASSERT_EQ(PostgresScalar(PostgresUri("postgres"), "CREATE DATABASE latin_school ENCODING 'LATIN1' TEMPLATE template0"), "");
    const auto latin = RunCommand({"set-message", "--db", PostgresUri("latin_school"), "x"});
    EXPECT_EQ(latin.exitCode, 1);
    EXPECT_NE(latin.err.find("UTF8"), std::string::npos) << latin.err;
    EXPECT_EQ(PostgresScalar(PostgresUri("latin_school"), "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
}

// A district database of the release before schools and classes (version 4: known
// places), frozen here as that release wrote it.
const char kDistrictVersionFour[] =
    "CREATE TABLE schema_version (version integer NOT NULL); INSERT INTO schema_version VALUES (4);"
    "CREATE TABLE students (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, name text NOT NULL UNIQUE,"
    "  password_hash text NOT NULL, half smallint NOT NULL CHECK (half IN (1, 2)), skeleton text);"
    "CREATE TABLE counts (student_id bigint NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  kind smallint NOT NULL CHECK (kind IN (0, 1)), skill smallint NOT NULL CHECK (skill BETWEEN 0 AND 100),"
    "  value integer NOT NULL CHECK (value BETWEEN 0 AND 32767), updated_at timestamptz,"
    "  PRIMARY KEY (student_id, kind, skill));"
    "CREATE TABLE settings (key text PRIMARY KEY, value text NOT NULL);"
    "CREATE TABLE teachers (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, name text NOT NULL UNIQUE,"
    "  password_hash text NOT NULL, skeleton text);"
    "CREATE INDEX students_by_skeleton ON students(skeleton);"
    "CREATE INDEX teachers_by_skeleton ON teachers(skeleton);"
    "CREATE TABLE known_places (role char(1) NOT NULL CHECK (role IN ('s', 't')), account bigint NOT NULL,"
    "  place text NOT NULL, last_seen bigint NOT NULL, PRIMARY KEY (role, account, place));";

TEST_F(PostgresTest, AVersionFourDistrictBecomesOneSchoolAndClassItsTeachersStillSee)
{
    ASSERT_GE(sodium_init(), 0);
    const std::string db = NewDatabase(dir);
    ASSERT_EQ(PostgresScalar(db, kDistrictVersionFour), "");
    ASSERT_EQ(PostgresScalar(db, "INSERT INTO students (id, name, password_hash, half, skeleton) OVERRIDING SYSTEM VALUE"
                                 " VALUES (5, 'sara', '" + tamreen::backend::HashPassword("old-pass") + "', 1, 'sara');"
                                 "INSERT INTO teachers (name, password_hash, skeleton) VALUES ('mona', '" +
                                 tamreen::backend::HashPassword("teach-pass") + "', 'mona');"
                                 "INSERT INTO counts VALUES (5, 0, 19, 4, '2026-01-05 10:00:00+00');"
                                 "INSERT INTO known_places VALUES ('s', 5, '127.0.0.1', 1767000000);"),
              "");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    EXPECT_EQ(PostgresScalar(db, "SELECT version FROM schema_version"), std::to_string(tamreen::backend::kSchemaVersion));
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) || '/' || min(length(code)) FROM classes"), "1/8");
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM students WHERE class_id = 1"), "1");
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM teacher_classes"), "1");
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM known_places"), "1");
    const std::string auth = "Authorization: Basic bW9uYTp0ZWFjaC1wYXNz\r\n"; // mona:teach-pass
    EXPECT_EQ(Get(server.port(), "/report/student?id=5", auth).status, 200);
    // The old count goes on by one verdict, now kept as an attempt; new schools and
    // classes get ids of their own after the first.
    EXPECT_EQ(Get(server.port(), "/mx/up19.php?&username=sara&password=old-pass&st_na=sara&co0=5").body, "OK");
    EXPECT_EQ(PostgresScalar(db, "SELECT value FROM counts WHERE student_id = 5 AND skill = 19"), "5");
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM attempts WHERE student_id = 5 AND correct"), "1");
    const auto made = RunCommand({"add-teacher", "--db", db, "--name", "huda", "--school", "مدرسة الأمل", "--class", "4B"},
                                 "huda-pass\n");
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM schools WHERE id > 1"), "1");
    EXPECT_EQ(PostgresScalar(db, "SELECT count(*) FROM classes WHERE id > 1"), "1");
}

TEST_F(PostgresTest, MigrateCopiesASchoolWholeAndRefusesToMixSchools)
{
    ASSERT_GE(sodium_init(), 0);
    // A school still on the first release's file, with an Arabic name.
    const std::string first = dir.file("first.db");
    const std::string oldName = "قديم & = +";
    sqliteExec(first, kReleaseOneSchema);
    sqliteExec(first, "INSERT INTO students VALUES (7, '" + oldName + "', '" + tamreen::backend::HashPassword("old-pass") +
                          "', 2), (9, 'ali', '" + tamreen::backend::HashPassword("ali-pass") + "', 1);"
                          "INSERT INTO counts VALUES (7, 0, 19, 12), (7, 1, 19, 3), (9, 0, 28, 32767);"
                          "INSERT INTO settings VALUES ('message_of_day', 'from release one');");
    // A second school on today's schema, with a teacher and times.
    const std::string second = dir.file("second.db");
    AddTeacher(second, "mona", "teach-pass");
    AddStudent(second, "sara", 1, "sara-pass");
    ASSERT_EQ(RunCommand({"set-message", "--db", second, "second school"}).exitCode, 0);
    sqliteExec(second, "INSERT INTO counts SELECT id, 1, 20, 4, '2026-01-02 03:04:05' FROM students");

    const std::string district = NewDatabase(dir, "district");
    const auto copied = RunCommand({"migrate", "--from", first, "--to", district});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(copied.out, "copied 2 students, 0 teachers, 3 counts, 0 attempts and 1 settings\n");
    {
        ServerProcess server;
        ASSERT_TRUE(server.start(district, dir.path().string())) << server.error;
        // The hashes came over as they were: the old passwords still work.
        EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&username=" + Enc(oldName) + "&password=old-pass").body, "2");
        const auto c = counts(server.port(), oldName, "old-pass");
        ASSERT_EQ(c.size(), 101u);
        EXPECT_EQ(c[19], "12");
        EXPECT_EQ(Split(Get(server.port(), "/aaxx/k.php?&st_na=" + Enc(oldName) + "&password=old-pass").body, "---").at(19), "3");
        EXPECT_EQ(counts(server.port(), "ali", "ali-pass").at(28), "32767");
        EXPECT_EQ(Get(server.port(), "/aaxx/msg.php?&st_na=msg").body, "from release one");
    }

    // Into a district that has students: only with --merge, and never over a name.
    const auto again = RunCommand({"migrate", "--from", first, "--to", district});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already holds 2 students"), std::string::npos) << again.err;
    const auto clash = RunCommand({"migrate", "--from", first, "--to", district, "--merge"});
    EXPECT_EQ(clash.exitCode, 1);
    EXPECT_NE(clash.err.find("ali"), std::string::npos) << clash.err;
    EXPECT_EQ(PostgresScalar(district, "SELECT count(*) || '/' || (SELECT count(*) FROM counts) FROM students"), "2/3");

    // Two schools that were each "the school" are not made one: the second needs a
    // name of its own in the district.
    const auto mixed = RunCommand({"migrate", "--from", second, "--to", district, "--merge"});
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_NE(mixed.err.find("--school"), std::string::npos) << mixed.err;
    EXPECT_EQ(PostgresScalar(district, "SELECT count(*) FROM students"), "2");
    const auto merged = RunCommand({"migrate", "--from", second, "--to", district, "--merge", "--school", "مدرسة الأمل"});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_NE(merged.out.find("copied 1 students, 1 teachers, 1 counts"), std::string::npos) << merged.out;
    EXPECT_NE(merged.out.find("1 settings kept"), std::string::npos) << merged.out;
    EXPECT_EQ(PostgresScalar(district, "SELECT to_char(c.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')"
                                       " FROM counts c JOIN students s ON s.id = c.student_id WHERE s.name = 'sara'"),
              "2026-01-02 03:04:05");
    EXPECT_EQ(PostgresScalar(district, "SELECT value FROM settings WHERE key = 'message_of_day'"), "from release one");
    EXPECT_EQ(PostgresScalar(district, "SELECT name FROM teachers"), "mona");
    // Each school's teacher sees that school only: another school's pupil is "not found".
    ASSERT_EQ(RunCommand({"add-teacher", "--db", district, "--name", "huda", "--school", "المدرسة", "--head"},
                         "head-pass\n").exitCode, 0);
    {
        ServerProcess server;
        ASSERT_TRUE(server.start(district, dir.path().string())) << server.error;
        const std::string ali = PostgresScalar(district, "SELECT id FROM students WHERE name = 'ali'");
        const std::string sara = PostgresScalar(district, "SELECT id FROM students WHERE name = 'sara'");
        const auto basic = [](const std::string &pair) {
            std::string out(sodium_base64_encoded_len(pair.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
            sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(pair.data()), pair.size(),
                              sodium_base64_VARIANT_ORIGINAL);
            out.resize(std::strlen(out.c_str()));
            return "Authorization: Basic " + out + "\r\n";
        };
        EXPECT_EQ(Get(server.port(), "/report/student?id=" + sara, basic("mona:teach-pass")).status, 200);
        EXPECT_EQ(Get(server.port(), "/report/student?id=" + ali, basic("mona:teach-pass")).status, 404);
        EXPECT_EQ(Get(server.port(), "/report/student?id=" + ali, basic("huda:head-pass")).status, 200);
        EXPECT_EQ(Get(server.port(), "/report/student?id=" + sara, basic("huda:head-pass")).status, 404);
        const auto csv = Get(server.port(), "/report/report.csv", basic("mona:teach-pass")).body;
        EXPECT_NE(csv.find("sara"), std::string::npos);
        EXPECT_EQ(csv.find("ali"), std::string::npos) << csv;
    }

    struct Wrong {
        std::vector<std::string> args;
        int exitCode;
    } wrong[] = {
        {{"migrate", "--from", dir.file("missing.db"), "--to", district}, 2},
        {{"migrate", "--from", first}, 2},
        {{"migrate", "--from", first, "--to", dir.file("copy.db")}, 2},
        {{"migrate", "--from", first, "--to", "postgresql://u:secret@localhost/x"}, 2},
    };
    for (const auto &w : wrong)
        EXPECT_EQ(RunCommand(w.args).exitCode, w.exitCode) << w.args.back();
}

namespace {

// Every file of a folder with its bytes, to see that nothing was written there.
std::map<std::string, std::string> folderBytes(const std::string &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

} // namespace

TEST_F(PostgresTest, MigrateRefusesASourceThatBreaksTheNameOrHashRulesAndTouchesNothing)
{
    ASSERT_GE(sodium_init(), 0);
    const std::string hash = tamreen::backend::HashPassword("pass-1234");
    struct Bad {
        const char *why;
        std::string rows; // added to a school holding "ali"
        const char *listed;
    } bad[] = {
        {"Cyrillic look-alike", "INSERT INTO students (name, password_hash, half) VALUES ('аli', '" + hash + "', 1);",
         "looks like"},
        {"tatweel", "INSERT INTO students (name, password_hash, half) VALUES ('علي', '" + hash + "', 1), ('عـلي', '" +
                        hash + "', 1);",
         "looks like"},
        {"bidi", "INSERT INTO students (name, password_hash, half) VALUES ('‮ila', '" + hash + "', 1);", "hidden"},
        {"zero-width", "INSERT INTO students (name, password_hash, half) VALUES ('a​li', '" + hash + "', 1);",
         "hidden"},
        {"empty name", "INSERT INTO students (name, password_hash, half) VALUES ('', '" + hash + "', 1);", "empty"},
        {"300 letters", "INSERT INTO students (name, password_hash, half) VALUES (printf('%.300c', 'b'), '" + hash +
                            "', 1);",
         "longer than 40"},
        {"decomposed and precomposed",
         "INSERT INTO students (name, password_hash, half) VALUES ('أحمد', '" + hash + "', 1),"
         " ('أحمد', '" + hash + "', 2);",
         "looks like"},
        {"200 MB hash", "INSERT INTO students (name, password_hash, half) VALUES ('huda', printf('%.200000000c', 'x'), 1);",
         "password hash"},
        {"teacher with a foreign hash", "INSERT INTO teachers (name, password_hash) VALUES ('mona', '$2y$10$abc');",
         "password hash"},
    };
    const std::string district = NewDatabase(dir, "district");
    ASSERT_EQ(RunCommand({"set-message", "--db", district, "district"}).exitCode, 0);
    for (const auto &b : bad) {
        TempDir school;
        const std::string file = school.file("school.db");
        AddStudent(file, "ali", 1, "ali-pass");
        sqliteExec(file, b.rows);
        const auto before = folderBytes(school.path().string());
        const auto r = RunCommand({"migrate", "--from", file, "--to", district});
        EXPECT_EQ(r.exitCode, 1) << b.why << r.err;
        EXPECT_NE(r.err.find(b.listed), std::string::npos) << b.why << ": " << r.err.substr(0, 500);
        EXPECT_NE(r.err.find("nothing was copied"), std::string::npos) << b.why;
        EXPECT_LT(r.err.size(), 4096u) << b.why; // a list, not the 200 MB
        EXPECT_TRUE(folderBytes(school.path().string()) == before) << b.why << ": the source was written to";
        EXPECT_EQ(PostgresScalar(district, "SELECT count(*) FROM students"), "0") << b.why;
    }
    // Against the target too: a look-alike of a name already there, with --merge.
    {
        TempDir school;
        const std::string file = school.file("school.db");
        AddStudent(file, "sara", 1, "sara-pass");
        ASSERT_EQ(RunCommand({"migrate", "--from", file, "--to", district}).exitCode, 0);
        TempDir other;
        const std::string second = other.file("school.db");
        AddStudent(second, "SARA", 1, "x-pass-1");
        const auto r = RunCommand({"migrate", "--from", second, "--to", district, "--merge"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(PostgresScalar(district, "SELECT count(*) FROM students"), "1");
    }
    // An empty or missing file is refused and stays as it was.
    const std::string empty = dir.file("empty.db");
    std::ofstream(empty).close();
    const auto r = RunCommand({"migrate", "--from", empty, "--to", district});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
    EXPECT_FALSE(std::filesystem::exists(empty + "-wal"));
    EXPECT_EQ(RunCommand({"migrate", "--from", dir.file("none.db"), "--to", district}).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

TEST_F(PostgresTest, ALockedTableGivesAnErrorAnswerNotAHungWorker)
{
    const std::string db = NewDatabase(dir);
    AddStudent(db, "slow", 1, "slow-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    ASSERT_EQ(upload(server.port(), 20, "slow", "slow-pass", 1), "OK");

    // Another session holds the counts until it is told to stop.
    PGconn *holder = PQconnectdb(db.c_str());
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    PQclear(PQexec(holder, "BEGIN"));
    PGresult *locked = PQexec(holder, "LOCK TABLE counts IN ACCESS EXCLUSIVE MODE");
    ASSERT_EQ(PQresultStatus(locked), PGRES_COMMAND_OK);
    PQclear(locked);

    std::vector<std::thread> waiting;
    std::atomic<int> answered{0}, ok{0};
    for (int i = 0; i < 3; ++i)
        waiting.emplace_back([&, i] {
            const auto r = Get(server.port(), "/mx/up20.php?&username=slow&password=slow-pass&st_na=slow&co0=" +
                                                  std::to_string(100 + i));
            if (r.status != 0)
                ++answered;
            if (r.body == "OK")
                ++ok;
        });
    // The rest of the server goes on meanwhile.
    EXPECT_EQ(Get(server.port(), "/aaxx/msg.php?&st_na=msg").status, 200);
    for (auto &t : waiting)
        t.join();
    EXPECT_EQ(answered.load(), 3);
    EXPECT_EQ(ok.load(), 0);
    PQclear(PQexec(holder, "ROLLBACK"));
    PQfinish(holder);

    EXPECT_EQ(counts(server.port(), "slow", "slow-pass").at(20), "1");
    EXPECT_EQ(upload(server.port(), 20, "slow", "slow-pass", 2), "OK");
    EXPECT_EQ(counts(server.port(), "slow", "slow-pass").at(20), "2");
}

TEST_F(PostgresTest, ALongLockIsAnsweredInArabicWhileItIsStillHeld)
{
    const std::string db = NewDatabase(dir);
    AddStudent(db, "busy", 1, "busy-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    ASSERT_EQ(upload(server.port(), 20, "busy", "busy-pass", 1), "OK"); // the pair is remembered from here on

    // The counts and the settings are locked for 20 s, far past the program's patience;
    // more requests come than the server has workers and database connections.
    PGconn *holder = PQconnectdb(db.c_str());
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    PQclear(PQexec(holder, "BEGIN"));
    PGresult *locked = PQexec(holder, "LOCK TABLE counts, settings IN ACCESS EXCLUSIVE MODE");
    ASSERT_EQ(PQresultStatus(locked), PGRES_COMMAND_OK);
    PQclear(locked);
    std::atomic<bool> released{false};
    std::atomic<int> answered{0};
    constexpr int kClients = 96;
    std::thread unlock([&] {
        for (int i = 0; i < 200 && answered < kClients; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        PQclear(PQexec(holder, "ROLLBACK"));
    });

    std::mutex mutex;
    std::vector<std::pair<int, std::string>> answers;
    int answeredWhileLocked = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            const std::string target =
                i % 3 == 0 ? "/aaxx/msg.php?&st_na=msg"
                : i % 3 == 1 ? "/aaxx/p.php?&st_na=busy&password=busy-pass"
                             : "/mx/up20.php?&username=busy&password=busy-pass&st_na=busy&co0=" + std::to_string(100 + i);
            const auto r = Get(server.port(), target);
            std::lock_guard lock(mutex);
            answers.emplace_back(r.status, r.body);
            answeredWhileLocked += r.status != 0 && !released;
            ++answered;
        });
    for (auto &t : clients)
        t.join();
    unlock.join();
    PQfinish(holder);

    EXPECT_EQ(answeredWhileLocked, kClients) << "some answers waited for the lock to end";
    for (const auto &[status, body] : answers) {
        EXPECT_EQ(status, 503) << body;
        EXPECT_TRUE(body == "الخادم مشغول الآن، حاول مرة أخرى بعد قليل" || body == "تعذر حفظ النتيجة، حاول مرة أخرى")
            << status << " " << body;
    }
    // Nothing refused was stored, and the server serves at once again.
    EXPECT_EQ(counts(server.port(), "busy", "busy-pass").at(20), "1");
    EXPECT_EQ(upload(server.port(), 20, "busy", "busy-pass", 2), "OK");
}

TEST_F(PostgresTest, AStalledDatabaseConnectionGivesAnErrorAnswerAndIsReplaced)
{
    const std::string db = NewDatabase(dir);
    AddStudent(db, "stalled", 1, "stalled-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    ASSERT_EQ(upload(server.port(), 22, "stalled", "stalled-pass", 1), "OK");

    // The database processes serving this server stop answering (as under a stuck
    // disk); PostgreSQL itself still takes new connections.
    std::vector<pid_t> stopped;
    {
        PGconn *c = PQconnectdb(db.c_str());
        ASSERT_EQ(PQstatus(c), CONNECTION_OK);
        PGresult *r = PQexec(c, "SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                                " AND application_name = 'tamreen-server'");
        for (int i = 0; i < PQntuples(r); ++i)
            stopped.push_back(static_cast<pid_t>(std::atoi(PQgetvalue(r, i, 0))));
        PQclear(r);
        PQfinish(c);
    }
    ASSERT_FALSE(stopped.empty());
    for (const pid_t pid : stopped)
        ::kill(pid, SIGSTOP);
    const auto r = Get(server.port(), "/mx/up22.php?&username=stalled&password=stalled-pass&st_na=stalled&co0=2");
    for (const pid_t pid : stopped)
        ::kill(pid, SIGCONT);
    EXPECT_NE(r.status, 0) << "no answer: the worker hung on the stalled connection";
    EXPECT_NE(r.body, "OK");

    // The stalled connections are dropped; fresh ones serve the next requests. Whether
    // the stalled upload went through is the database's to say: the next one follows it.
    const int stored = std::stoi(counts(server.port(), "stalled", "stalled-pass").at(22));
    EXPECT_GE(stored, 1);
    EXPECT_EQ(upload(server.port(), 22, "stalled", "stalled-pass", stored + 1), "OK");
    EXPECT_EQ(counts(server.port(), "stalled", "stalled-pass").at(22), std::to_string(stored + 1));
}

// A cluster of this test's own, to restart under a serving server.
class PrivateCluster {
public:
    explicit PrivateCluster(const std::string &folder) : m_folder(folder)
    {
        started = std::system((std::string(TAMREEN_PG_CLUSTER_SCRIPT) + " start " + folder + " >/dev/null").c_str()) == 0;
        std::ifstream in(folder + "/uri");
        std::getline(in, uri);
    }
    ~PrivateCluster() { std::system((std::string(TAMREEN_PG_CLUSTER_SCRIPT) + " stop " + m_folder).c_str()); }
    bool restart(int secondsDown) const
    {
        return std::system((std::string(TAMREEN_PG_CLUSTER_SCRIPT) + " restart " + m_folder + " " +
                            std::to_string(secondsDown)).c_str()) == 0;
    }
    bool started = false;
    std::string uri;

private:
    std::string m_folder;
};

TEST(PostgresFaultTest, RestartWhileServingGivesErrorsThenHealsWithoutLosingAnAcknowledgedCount)
{
    TempDir dir;
    PrivateCluster pg(dir.file("pg"));
    ASSERT_TRUE(pg.started) << "cannot start PostgreSQL 15 (tests/pg/cluster.sh)";
    AddStudent(pg.uri, "steady", 1, "steady-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(pg.uri, dir.path().string())) << server.error;

    std::atomic<bool> stop{false};
    std::atomic<int> refused{0}, acked{0};
    std::atomic<bool> lastUnanswered{false};
    // As the program sends its verdicts: each with an attempt id of its own, and one
    // without an answer sent again with the same id until it is acknowledged.
    std::thread writer([&] {
        for (int n = 1; !stop && n <= 32767; ++n) {
            char id[33];
            std::snprintf(id, sizeof id, "%032x", n);
            lastUnanswered = true;
            while (!stop) {
                const auto r = Get(server.port(), "/mx/up21.php?&username=steady&password=steady-pass&st_na=steady&co0=" +
                                                      std::to_string(n) + "&aid=" + id);
                if (r.body == "OK") {
                    ++acked;
                    lastUnanswered = false;
                    break;
                }
                ++refused;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    });
    const auto waitFor = [](const std::function<bool()> &done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return acked > 50; }));
    // Down longer than a read waits for it: the uploads meanwhile must be refused.
    ASSERT_TRUE(pg.restart(7));
    // Healed by itself: acknowledged uploads again, with the same server process.
    const int before = acked;
    EXPECT_TRUE(waitFor([&] { return acked > before + 50; })) << "no upload went through after the restart";
    stop = true;
    writer.join();
    EXPECT_TRUE(server.running());
    EXPECT_GT(refused.load(), 0) << "no upload met the database away";

    // Every acknowledged verdict counted once, the retries of a verdict never twice;
    // only the last, if never answered, may or may not have gone through.
    const int stored = std::stoi(PostgresScalar(pg.uri, "SELECT value FROM counts WHERE skill = 21"));
    EXPECT_GE(stored, acked.load());
    EXPECT_LE(stored, acked.load() + (lastUnanswered ? 1 : 0));
    EXPECT_EQ(PostgresScalar(pg.uri, "SELECT count(*) FROM attempts WHERE skill = 21"), std::to_string(stored));
    EXPECT_EQ(counts(server.port(), "steady", "steady-pass").at(21), std::to_string(stored));
}

} // namespace
