// The teacher sees the work: every verdict kept as an attempt, counts that only grow by
// one verdict, and each teacher's own school and classes. Runs on SQLite and, with the
// prefix "pg.", on PostgreSQL.

#include "server_harness.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <thread>

using namespace harness;
namespace texts = tamreen::backend::texts;

namespace {

// Builds a whole header line, CRLF included, which the tests hand to Get as its third argument.
std::string basic(const std::string &credentials)
{
    // The encoded length counts a closing NUL: 5 bytes of credentials need 8 characters of padded
    // base64, so the buffer is 9 long.
    std::string out(sodium_base64_ENCODED_LEN(credentials.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(credentials.data()),
                      credentials.size(), sodium_base64_VARIANT_ORIGINAL);
    // Drops that NUL, which would otherwise stand inside the header before the CRLF.
    out.resize(out.size() - 1);
    return "Authorization: Basic " + out + "\r\n";
}

// Gives an attempt id of 32 lowercase hex digits, padded with zeros: id(10) is 31 zeros and an
// "a". The same number gives the same id, which is how a test sends a retry.
std::string id(int n)
{
    char text[33];
    std::snprintf(text, sizeof text, "%032x", n);
    return text;
}

// An upload; `attempt` holds the values after the upload's own ("&aid=...").
std::string upload(int port, char kind, int skill, const std::string &name, const std::string &password, int count,
                   const std::string &attempt = {})
{
    // Kind 'u' (right) or 'k' (wrong) and the skill make the path: 'u' and 21 ask for
    // /mx/up21.php. The name goes out twice, as username and as st_na. `attempt` is appended as it
    // stands, so callers encode its values themselves.
    return Get(port, std::string("/mx/") + kind + "p" + std::to_string(skill) + ".php?&username=" + Enc(name) +
                         "&password=" + Enc(password) + "&st_na=" + Enc(name) + "&co0=" + std::to_string(count) +
                         attempt)
        .body;
}

std::string count(int port, char kind, int skill, const std::string &name, const std::string &password)
{
    const auto pieces = Split(Get(port, std::string("/aaxx/") + (kind == 'u' ? "p" : "k") + ".php?&st_na=" + Enc(name) +
                                            "&password=" + Enc(password))
                                  .body,
                              "---");
    return pieces.size() > size_t(skill) ? pieces[size_t(skill)] : "<none>";
}

// Returns the body untouched: verdicts parted by commas, oldest first, 1 for right and 0 for
// wrong, or one of the server's error texts.
std::string recent(int port, int skill, const std::string &name, const std::string &password)
{
    return Get(port, "/aaxx/recent.php?&st_na=" + Enc(name) + "&password=" + Enc(password) + "&skill=" +
                         std::to_string(skill))
        .body;
}

// One value from the database, on either engine.
std::string scalar(const std::string &db, const std::string &sql)
{
    if (UsingPostgres())
        return PostgresScalar(db, sql);
    sqlite3 *c = nullptr;
    sqlite3_open(db.c_str(), &c);
    // The server may be writing to the same file, so this second connection waits up to five
    // seconds for a lock before it gives an error.
    sqlite3_busy_timeout(c, 5000);
    sqlite3_stmt *s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(c, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
        // One step is enough: a SELECT yields its first row, and an INSERT or UPDATE runs to its
        // end. That lets the pruning test write through this helper too.
        const int rc = sqlite3_step(s);
        // A row with a value gives its text, a NULL or no row gives "", and a failed step gives
        // "<error>". A write that worked therefore reads as "". The text is copied into `out` here
        // because finalizing the statement frees it.
        out = rc == SQLITE_ROW && sqlite3_column_text(s, 0) ? reinterpret_cast<const char *>(sqlite3_column_text(s, 0))
                                                            : rc == SQLITE_DONE || rc == SQLITE_ROW ? "" : "<error>";
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is open.
    // Finalizing the null left by a failed prepare does nothing.
    sqlite3_finalize(s);
    sqlite3_close(c);
    return out;
}

// Gives each test its own directory, database and running server, with one student and one teacher
// in place, so counts and locks don't carry over from test to test.
class TeachingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = NewDatabase(dir);
        AddStudent(db, "ali", 1, "ali-pass");
        AddTeacher(db, "teacher", "teach-pass");
        // The accounts are added before the server starts. A fatal failure here makes GoogleTest
        // skip the test body, so no test talks to a server that isn't running.
        ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    }
    int port() const { return server.port(); }
    // Asks the database directly, so a test can get the id of a student whom the teacher in
    // question may not see. A name without a row gives "".
    std::string studentId(const std::string &name)
    {
        return scalar(db, "SELECT id FROM students WHERE name = '" + name + "'");
    }

    // Members are destroyed in reverse order, so the server goes first and the directory it was
    // started with goes last.
    TempDir dir;
    std::string db;
    ServerProcess server;
};

// Sends four uploads for one skill, of which three are stored: a right one, its exact retry, a
// wrong one, and one whose id can't be used. Counts, log rows, the recent list and the report page
// must then agree.
TEST_F(TeachingTest, EachVerdictIsKeptAsTheChildSawItAndARetryIsNoSecondVerdict)
{
    // The "+", "?", "&" and tags test two things at once: that the text survives the query string,
    // and that the report page escapes it.
    const std::string exercise = "3/4 + 1/4 = ? <b>&</b>";
    // The entries travel in one value, parted by newlines. The "&sol=2" comes back as the ":2"
    // after this verdict in the recent list.
    const std::string seen = "&aid=" + id(1) + "&ex=" + Enc(exercise) + "&en=" + Enc("4\n4") + "&sol=2";
    EXPECT_EQ(upload(port(), 'u', 21, "ali", "ali-pass", 1, seen), "OK");
    // The answer was lost and the same verdict came again: nothing more is counted.
    EXPECT_EQ(upload(port(), 'u', 21, "ali", "ali-pass", 1, seen), "OK");
    EXPECT_EQ(count(port(), 'u', 21, "ali", "ali-pass"), "1");
    // A new attempt raises the stored count by one, whatever its co0 says.
    EXPECT_EQ(upload(port(), 'k', 21, "ali", "ali-pass", 77, "&aid=" + id(2) + "&ex=" + Enc("2/5 + 1/5") +
                                                                 "&en=" + Enc("3\n10")),
              "OK");
    // Counted from the stored 0, not from the 77 that was sent.
    EXPECT_EQ(count(port(), 'k', 21, "ali", "ali-pass"), "1");
    // A malformed id is no id: the count rule of older programs holds.
    EXPECT_EQ(upload(port(), 'u', 21, "ali", "ali-pass", 2, "&aid=not-an-id&ex=x"), "OK");
    // Without a usable id co0 decides: 1 was stored, so 2 is the next and is taken.
    EXPECT_EQ(count(port(), 'u', 21, "ali", "ali-pass"), "2");
    // Rows for id 1, id 2 and the upload without a usable id; the retry added none.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM attempts"), "3");
    // The first was given after the answer was shown ("&sol=2").
    EXPECT_EQ(recent(port(), 21, "ali", "ali-pass"), "1:2,0,1");
    // A skill that is no number of ours is refused as such, never an error of the server.
    for (const char *skill : {"E9", "1a", "-1", "101", "021", ""}) {
        // The login is right in every round, so the skill alone causes the refusal. The status
        // stays 200 and the body carries the message. Note "021": a leading zero is refused though
        // 21 is a skill.
        const auto r = Get(port(), std::string("/aaxx/recent.php?&st_na=ali&password=ali-pass&skill=") + skill);
        EXPECT_EQ(r.status, 200) << skill;
        EXPECT_EQ(r.body, texts::kBadSkillNumber) << skill;
    }

    const auto page = Get(port(), "/report/student?id=" + studentId("ali"), basic("teacher:teach-pass"));
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("3/4 + 1/4 = ? &lt;b&gt;&amp;&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.body.find("<b>&</b>"), std::string::npos);
    // The "3\n10" sent above is split at the newline, and each entry stands in its own bdi element
    // so that the right-to-left page can't swap them.
    EXPECT_NE(page.body.find("<bdi>3</bdi> ، <bdi>10</bdi>"), std::string::npos) << "the entries in judging order";
    EXPECT_NE(page.body.find(texts::kSolutionAnswer), std::string::npos);
    EXPECT_NE(page.body.find(texts::kNotRecorded), std::string::npos) << "the older program's attempt tells no exercise";
    // Newest first within the skill.
    EXPECT_LT(page.body.find("2/5 + 1/5"), page.body.find("3/4 + 1/4"));
}

// These uploads carry no id, so co0 is held against the stored count: the same number is a repeat,
// one more is the next verdict, and other numbers are refused.
TEST_F(TeachingTest, ACountSetByHandIsRefusedLoggedAndStoresNothing)
{
    // Sets the count without adding a row to attempts, which is why one stored upload later makes
    // the total exactly 1.
    SeedCount(db, "ali", 'k', 18, 4);
    struct Case {
        const char *why;
        int co0;
        const char *answer;
    } cases[] = {
        {"set to zero", 0, texts::kCountNotNext},
        {"set far up", 9999, texts::kCountNotNext},
        {"two at once", 6, texts::kCountNotNext},
        {"down by one", 3, texts::kCountNotNext},
        {"a repeat", 4, "OK"},
        {"the next", 5, "OK"},
        {"out of range", 32768, texts::kBadCount},
    };
    for (const auto &c : cases)
        EXPECT_EQ(upload(port(), 'k', 18, "ali", "ali-pass", c.co0), c.answer) << c.why;
    EXPECT_EQ(count(port(), 'k', 18, "ali", "ali-pass"), "5");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM attempts"), "1"); // only the verdict that was stored
    const std::string log = server.accessLog();
    const size_t refusal = log.find("upload refused: student");
    ASSERT_NE(refusal, std::string::npos);
    // Only the refusal's own line is searched, from its start to the next newline, so other log
    // lines play no part.
    EXPECT_EQ(log.substr(refusal, log.find('\n', refusal) - refusal).find("ali"), std::string::npos)
        << "the log names no child";
}

TEST_F(TeachingTest, TheLastTwelveVerdictsAreGivenOnlyToTheStudentThemself)
{
    // Each upload has its own id, so all fourteen are counted although co0 stays at 0. Numbers 3,
    // 6, 9 and 12 are the wrong ones.
    for (int i = 1; i <= 14; ++i)
        ASSERT_EQ(upload(port(), i % 3 ? 'u' : 'k', 19, "ali", "ali-pass", 0, "&aid=" + id(i)), "OK");
    // 14 verdicts, every third wrong; the last 12 are the third to the fourteenth.
    EXPECT_EQ(recent(port(), 19, "ali", "ali-pass"), "0,1,1,0,1,1,0,1,1,0,1,1");
    // A skill without verdicts gives an empty body, not an error.
    EXPECT_EQ(recent(port(), 20, "ali", "ali-pass"), "");
    EXPECT_EQ(recent(port(), 19, "ali", "wrong-pass"), texts::kWrongCredentials);
    // An unknown name gets the same text as a wrong password, so the answer doesn't tell which
    // names exist.
    EXPECT_EQ(recent(port(), 19, "nobody", "ali-pass"), texts::kWrongCredentials);
    EXPECT_EQ(recent(port(), 101, "ali", "ali-pass"), texts::kBadSkillNumber);
}

TEST_F(TeachingTest, ATeacherSeesOnlyTheirClassesAndAHeadTheirWholeSchool)
{
    // Takes the arguments by value because the command and database are put in front of them. The
    // password goes in on standard input, as a line of its own.
    const auto addTeacher = [&](std::vector<std::string> args, const std::string &password) {
        args.insert(args.begin(), {"add-teacher", "--db", db});
        const auto r = RunCommand(args, password + "\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    const std::string made = addTeacher({"--name", "amal", "--school", "الأمل", "--class", "4أ"}, "amal-pass");
    EXPECT_NE(made.find("sign-up code: "), std::string::npos) << made;
    // The accounts are chosen to cross: two classes in one school, the same class name in two
    // schools, and a head who is given no class.
    addTeacher({"--name", "badr", "--school", "الأمل", "--class", "4ب"}, "badr-pass");
    addTeacher({"--name", "huda", "--school", "الأمل", "--head"}, "huda-pass");
    addTeacher({"--name", "zaid", "--school", "النور", "--class", "4أ"}, "zaid-pass");
    const auto addStudent = [&](const std::string &name, const std::string &school, const std::string &klass) {
        const auto r = RunCommand({"add-student", "--db", db, "--name", name, "--half", "1", "--class", klass,
                                   "--school", school},
                                  "pupil-pass\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    addStudent("sami", "الأمل", "4أ");
    addStudent("rana", "الأمل", "4ب");
    addStudent("omar", "النور", "4أ");
    // A class name found in two schools needs the school.
    EXPECT_EQ(RunCommand({"add-student", "--db", db, "--name", "x", "--half", "1", "--class", "4أ"}, "pupil-pass\n")
                  .exitCode,
              2);
    for (const auto &name : {"sami", "rana", "omar"})
        ASSERT_EQ(upload(port(), 'u', 18, name, "pupil-pass", 1), "OK");

    struct Seeing {
        std::string teacher;
        std::vector<std::string> sees, doesNot;
    } rows[] = {
        {"amal:amal-pass", {"sami"}, {"rana", "omar", "ali"}},
        {"badr:badr-pass", {"rana"}, {"sami", "omar", "ali"}},
        {"huda:huda-pass", {"sami", "rana"}, {"omar", "ali"}},
        {"zaid:zaid-pass", {"omar"}, {"sami", "rana", "ali"}},
        {"teacher:teach-pass", {"ali"}, {"sami", "rana", "omar"}}, // the default class, as before classes
    };
    // The answer for an id nobody has, kept to be compared in full with the answers about other
    // teachers' pupils.
    const std::string notFound = Get(port(), "/report/student?id=999999", basic("amal:amal-pass")).body;
    for (const auto &row : rows) {
        const std::string auth = basic(row.teacher);
        for (const char *address : {"/report/", "/report/report.csv", "/report.csv", "/report/wide.csv"}) {
            const auto r = Get(port(), address, auth);
            ASSERT_EQ(r.status, 200) << row.teacher << " " << address;
            // A name as a page or a CSV shows it.
            const auto shows = [&](const std::string &name) {
                // The name must fill a whole element or a whole quoted CSV field, so "ali" inside
                // a longer word doesn't count as shown.
                return r.body.find(">" + name + "<") != std::string::npos ||
                    r.body.find("\"" + name + "\"") != std::string::npos;
            };
            for (const auto &name : row.sees)
                EXPECT_TRUE(shows(name)) << row.teacher << " " << address << " " << name;
            for (const auto &name : row.doesNot)
                EXPECT_FALSE(shows(name)) << row.teacher << " " << address << " " << name;
        }
        for (const auto &name : row.sees)
            EXPECT_EQ(Get(port(), "/report/student?id=" + studentId(name), auth).status, 200) << row.teacher << name;
        // Another's pupil is exactly as "not found" as an id nobody has.
        for (const auto &name : row.doesNot) {
            const auto r = Get(port(), "/report/student?id=" + studentId(name), auth);
            EXPECT_EQ(r.status, 404) << row.teacher << " " << name;
            // Status and body both match the unknown id, so a teacher can't learn from the page
            // that such a pupil exists.
            EXPECT_EQ(r.body, notFound);
        }
    }
}

TEST_F(TeachingTest, ASignUpWithAClassCodeJoinsThatClassAndWrongCodesAreLimitedLikePasswords)
{
    ASSERT_EQ(RunCommand({"add-teacher", "--db", db, "--name", "amal", "--school", "الأمل", "--class", "4أ"},
                         "amal-pass\n")
                  .exitCode,
              0);
    const auto code = RunCommand({"class-code", "--db", db, "--class", "4أ"});
    ASSERT_EQ(code.exitCode, 0) << code.err;
    // The command prints the code on its first line; the rest of the output is cut off.
    const std::string classCode = code.out.substr(0, code.out.find('\n'));
    ASSERT_EQ(classCode.size(), 8u);
    // Sends the form from a chosen loopback address, so one machine can stand for several clients.
    // The limit on wrong codes is kept per address.
    const auto signUp = [&](const std::string &source, const std::string &name, const std::string &typedCode) {
        return PostFrom(source, port(), "/mx/signup/", "application/x-www-form-urlencoded",
                        "name=" + Enc(name) + "&password=pass-1234&password2=pass-1234&half=1&code=" + Enc(typedCode));
    };
    // Typed in capitals with spaces around: the same code.
    std::string typed = " " + classCode + " ";
    for (char &c : typed)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(signUp("127.0.0.11", "lina", typed).status, 200);
    EXPECT_EQ(signUp("127.0.0.11", "noor", "").status, 200); // no code: the default class
    EXPECT_NE(Get(port(), "/report/", basic("amal:amal-pass")).body.find("lina"), std::string::npos);
    // Checked from both sides: noor is missing from amal's class and present in the default one.
    EXPECT_EQ(Get(port(), "/report/", basic("amal:amal-pass")).body.find("noor"), std::string::npos);
    EXPECT_NE(Get(port(), "/report/", basic("teacher:teach-pass")).body.find("noor"), std::string::npos);

    // Guessing codes from one address: refused, then locked even with the right one.
    for (int i = 0; i < 5; ++i) {
        // The guesses have eight characters like a real code, and each comes with a new name, so
        // what adds up over the five tries is the address and not the name.
        const auto r = signUp("127.0.0.12", "guess" + std::to_string(i), "zzzzzzz" + std::to_string(i));
        EXPECT_EQ(r.status, 422);
        EXPECT_NE(r.body.find(texts::kClassCodeWrong), std::string::npos);
    }
    const auto locked = signUp("127.0.0.12", "guess9", classCode);
    // The status is the same 422 as for a wrong code; the text on the page tells the two apart.
    EXPECT_EQ(locked.status, 422);
    EXPECT_NE(locked.body.find(texts::kTooManyAttempts), std::string::npos);
    // A refused sign-up must leave no account behind, so its name and password don't log in.
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=guess0&password=pass-1234").body, texts::kWrongCredentials);
    // Another address (the rest of the class) is not held back.
    EXPECT_EQ(signUp("127.0.0.13", "maha", classCode).status, 200);
}

TEST_F(TeachingTest, OnlyATeachersCommandLowersACountAndDeletingAStudentTakesEveryAttempt)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(upload(port(), 'u', 20, "ali", "ali-pass", 0, "&aid=" + id(i)), "OK");
    ASSERT_EQ(upload(port(), 'k', 22, "ali", "ali-pass", 0, "&aid=" + id(9)), "OK");
    const auto reset = RunCommand({"reset-counts", "--db", db, "--name", "ali", "--skill", "20"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_NE(reset.err.find("reset-counts: student"), std::string::npos) << "the reset is logged";
    // The count drops from 3 to 0 for the named skill.
    EXPECT_EQ(count(port(), 'u', 20, "ali", "ali-pass"), "0");
    EXPECT_EQ(count(port(), 'k', 22, "ali", "ali-pass"), "1"); // another skill keeps its count
    // There is no id here, so 1 is accepted only because the stored count is now 0.
    EXPECT_EQ(upload(port(), 'u', 20, "ali", "ali-pass", 1), "OK"); // and it grows again from there
    EXPECT_EQ(RunCommand({"reset-counts", "--db", db, "--name", "nobody"}).exitCode, 2);
    // An unknown student and a skill out of range both end with exit code 2, as does a second
    // deletion below.
    EXPECT_EQ(RunCommand({"reset-counts", "--db", db, "--name", "ali", "--skill", "101"}).exitCode, 2);

    // Read before the deletion; afterwards the query would find no row and give "".
    const std::string ali = studentId("ali");
    ASSERT_EQ(RunCommand({"delete-student", "--db", db, "--name", "ali"}).exitCode, 0);
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM attempts"), "0");
    // The whole tables can be counted because ali is the one student this test has used.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM counts"), "0");
    EXPECT_EQ(Get(port(), "/report/student?id=" + ali, basic("teacher:teach-pass")).status, 404);
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=ali&password=ali-pass").body, texts::kWrongCredentials);
    EXPECT_EQ(RunCommand({"delete-student", "--db", db, "--name", "ali"}).exitCode, 2);
}

TEST_F(TeachingTest, OldAttemptsArePrunedInBatchesAndRecentOnesKept)
{
    // These three go through the server, so they raise the count to 3 as well as adding rows.
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(upload(port(), 'u', 23, "ali", "ali-pass", 0, "&aid=" + id(i)), "OK") << i;
    // 1,200 more, 40 days old: more than one batch of them.
    const std::string old = UsingPostgres()
        ? "INSERT INTO attempts (student_id, skill, at, correct) SELECT (SELECT id FROM students WHERE name = 'ali'),"
          " 23, now() - interval '40 days', true FROM generate_series(1, 1200)"
        : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)"
          " INSERT INTO attempts (student_id, skill, at, correct) SELECT (SELECT id FROM students WHERE name = 'ali'),"
          " 23, datetime('now', '-40 days'), 1 FROM n";
    // The old rows are written straight into the table, so the count stays at 3. An empty result
    // means that the insert succeeded.
    ASSERT_EQ(scalar(db, old), "");
    ASSERT_EQ(scalar(db, "SELECT count(*) FROM attempts"), "1203");
    const auto pruned = RunCommand({"prune-attempts", "--db", db, "--days", "30"});
    ASSERT_EQ(pruned.exitCode, 0) << pruned.err;
    // The three fresh attempts are well inside the 30 days, so exactly the 1200 go, over more than
    // one batch.
    EXPECT_EQ(pruned.out, "removed 1200 attempts older than 30 days\n");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM attempts"), "3");
    EXPECT_EQ(count(port(), 'u', 23, "ali", "ali-pass"), "3") << "pruning the log never lowers a count";

    // The server does the same on its own, with --keep-attempts-days.
    ASSERT_EQ(scalar(db, UsingPostgres() ? "UPDATE attempts SET at = now() - interval '10 days'"
                                         : "UPDATE attempts SET at = datetime('now', '-10 days')"),
              "");
    // The second server gets a directory of its own, as the fixture's server is still running on
    // the same database.
    std::filesystem::create_directory(dir.file("second"));
    ServerProcess pruning;
    ASSERT_TRUE(pruning.start(db, dir.file("second"), {"--keep-attempts-days", "5"})) << pruning.error;
    std::string left;
    // The server prunes in its own time, so the table is polled for up to 200 x 50 ms, about ten
    // seconds. `left` keeps the last reading for the check below.
    for (int i = 0; i < 200 && (left = scalar(db, "SELECT count(*) FROM attempts")) != "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(left, "0");
    EXPECT_EQ(RunCommand({"serve", "--db", db, "--keep-attempts-days", "0"}).exitCode, 2);
}

} // namespace
