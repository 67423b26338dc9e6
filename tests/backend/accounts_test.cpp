// Accounts under attack, through the real server: guessers from one client address
// against the class at another, names that are not what they look like, the
// teacher's CSV, and acknowledgements that must mean "in the file".

#include "server_harness.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace harness;
namespace texts = tamreen::backend::texts;
namespace fs = std::filesystem;

namespace {

// Two loopback addresses let one machine act as two clients, which the server counts apart.
const std::string kAttacker = "127.0.0.1";
const std::string kClassroom = "127.0.0.2";

// Returns the bare answer: the student's half, "1" or "2", when the login is accepted, otherwise
// one of the texts.
std::string loginFrom(const std::string &source, int port, const std::string &name, const std::string &password)
{
    return GetFrom(source, port, "/mmxx/login.php?&username=" + Enc(name) + "&password=" + Enc(password)).body;
}

// With `attemptId`, as the program sends a verdict: the count then only goes up by one.
std::string uploadFrom(const std::string &source, int port, int skill, const std::string &name,
                       const std::string &password, int count, const std::string &attemptId = {})
{
    return GetFrom(source, port,
                   "/mx/up" + std::to_string(skill) + ".php?&username=" + Enc(name) + "&password=" + Enc(password) +
                       "&st_na=" + Enc(name) + "&co0=" + std::to_string(count) +
                       (attemptId.empty() ? std::string() : "&aid=" + attemptId))
        .body;
}

// The body holds the counts joined by "---", with the skill number as the index into the pieces.
// It is empty when the login is refused, so tests that split it need right credentials.
Response countsFrom(const std::string &source, int port, const std::string &name, const std::string &password)
{
    return GetFrom(source, port, "/aaxx/p.php?&st_na=" + Enc(name) + "&password=" + Enc(password));
}

std::string basic(const std::string &credentials)
{
    // The encoded length includes libsodium's closing NUL. For "teacher:guess", 13 bytes, that is
    // 20 characters and one more, so the last byte is cut off below before the text goes into a
    // header.
    std::string out(sodium_base64_ENCODED_LEN(credentials.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(credentials.data()),
                      credentials.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return "Authorization: Basic " + out + "\r\n";
}

std::string signUpForm(const std::string &name, const std::string &password, int half)
{
    return "name=" + Enc(name) + "&password=" + Enc(password) + "&password2=" + Enc(password) +
        "&half=" + std::to_string(half);
}

// Counts matches that do not overlap, since the search goes on behind each one found. The piece
// must not be empty, or the position would never move on.
int countOf(const std::string &text, const std::string &piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// The database exists as soon as this is built, but the process waits for start(), so a test can
// add accounts in between. Members are destroyed in reverse order: the process goes before the
// folder its files are in.
struct Server {
    TempDir dir;
    std::string db = NewDatabase(dir);
    ServerProcess process;
    void start(const std::vector<std::string> &extra = {})
    {
        // ASSERT_TRUE returns from the function it stands in, which is why start() returns void
        // and hands back no result.
        ASSERT_TRUE(process.start(db, dir.path().string(), extra)) << process.error;
    }
    int port() const { return process.port(); }
};

TEST(AccountsTest, GuessesFromOneAddressNeverLockTheClassOut)
{
    Server s;
    const std::vector<std::string> names{"amal", "badr", "huda"};
    for (const auto &n : names)
        AddStudent(s.db, n, 1, n + "-pass");
    AddTeacher(s.db, "teacher", "board-pass");
    s.start();

    // Five wrong guesses for each of three names, and five for the teacher below, make twenty from
    // this address. That is under the thirty that stop an address altogether in the next test, so
    // the refusals here come from each name's own limit.
    for (const auto &n : names)
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(loginFrom(kAttacker, s.port(), n, "guess" + std::to_string(i)), texts::kWrongCredentials);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(GetFrom(kAttacker, s.port(), "/report/", basic("teacher:guess")).status, 401);

    for (const auto &n : names) {
        // The guesser is stopped, even when it hits the right password...
        EXPECT_EQ(loginFrom(kAttacker, s.port(), n, n + "-pass"), texts::kTooManyAttempts) << n;
        // The lock covers uploads as well as the login page, so a guesser cannot go on trying
        // passwords there.
        EXPECT_EQ(uploadFrom(kAttacker, s.port(), 18, n, n + "-pass", 1), texts::kTooManyAttempts) << n;
        // ...and the class is not.
        EXPECT_EQ(loginFrom(kClassroom, s.port(), n, n + "-pass"), "1") << n;
        EXPECT_EQ(uploadFrom(kClassroom, s.port(), 18, n, n + "-pass", 1), "OK") << n;
        EXPECT_EQ(Split(countsFrom(kClassroom, s.port(), n, n + "-pass").body, "---").at(18), "1") << n;
    }
    // The teacher's page tells the two refusals apart by status: 401 for a wrong password, 429
    // once the five guesses are used up, even with the right one.
    EXPECT_EQ(GetFrom(kAttacker, s.port(), "/report/", basic("teacher:board-pass")).status, 429);
    EXPECT_EQ(GetFrom(kClassroom, s.port(), "/report/", basic("teacher:board-pass")).status, 200);
}

TEST(AccountsTest, AnAddressGuessingAcrossManyNamesIsStoppedForEveryName)
{
    Server s;
    AddStudent(s.db, "amal", 1, "amal-pass");
    s.start();
    const std::string guesser = "127.0.0.3";
    // Three guesses per name, known or not: never five for one name.
    for (int i = 0; i < 30; ++i) {
        // Names repeat every ten guesses, so "amal" is tried at 0, 10 and 20. No name reaches
        // five, and only the total for the address can cause the lock.
        const std::string name = i % 10 == 0 ? "amal" : "name" + std::to_string(i % 10);
        ASSERT_EQ(loginFrom(guesser, s.port(), name, "guess" + std::to_string(i)), texts::kWrongCredentials) << i;
    }
    EXPECT_EQ(loginFrom(guesser, s.port(), "amal", "amal-pass"), texts::kTooManyAttempts);
    // A name never tried before is refused too, which shows that the lock belongs to the address
    // and not to the names guessed.
    EXPECT_EQ(loginFrom(guesser, s.port(), "fresh", "x"), texts::kTooManyAttempts);
    EXPECT_EQ(countsFrom(guesser, s.port(), "amal", "amal-pass").body, "");
    EXPECT_EQ(loginFrom(kClassroom, s.port(), "amal", "amal-pass"), "1");
}

TEST(AccountsTest, KnownAndUnknownNamesAnswerAlikeInAlikeTime)
{
    Server s;
    AddStudent(s.db, "amal", 1, "amal-pass");
    s.start();
    // The same answers, at every address, up to the lock and after it.
    for (int i = 0; i < 6; ++i) {
        // The known name is asked first and its answer is what the unknown one must match. Rounds
        // 0 to 4 are plain refusals and round 5 finds both names locked.
        const std::string known = loginFrom(kAttacker, s.port(), "amal", "wrong");
        EXPECT_EQ(loginFrom(kAttacker, s.port(), "nobody", "wrong"), known) << i;
        EXPECT_EQ(known, i < 5 ? texts::kWrongCredentials : texts::kTooManyAttempts) << i;
        // Uploads and counts come from addresses of their own. Each address then collects its own
        // five failures, and the login guesses above do not lock these requests early.
        EXPECT_EQ(uploadFrom("127.0.0.4", s.port(), 18, "amal", "wrong", 1),
                  uploadFrom("127.0.0.4", s.port(), 18, "nobody", "wrong", 1))
            << i;
        const auto a = countsFrom("127.0.0.5", s.port(), "amal", "wrong");
        const auto b = countsFrom("127.0.0.5", s.port(), "nobody", "wrong");
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.body, b.body);
    }

    // Times: interleaved pairs, one client address per pair so nothing is locked;
    // the medians judge, so a busy machine's pauses fall on either side alike.
    using Ms = std::chrono::duration<double, std::milli>;
    std::vector<double> known, unknown;
    for (int i = 0; i < 21; ++i) {
        const std::string source = "127.0.1." + std::to_string(i + 1);
        for (int which = 0; which < 2; ++which) {
            // The order within a pair changes each round: even rounds ask for the known name
            // first, odd rounds for the unknown one. Whatever the first request of a pair costs is
            // thus shared between both lists.
            const bool knownFirst = i % 2 == 0;
            const bool isKnown = (which == 0) == knownFirst;
            const auto start = std::chrono::steady_clock::now();
            const std::string answer = loginFrom(source, s.port(), isKnown ? "amal" : "nobody", "wrong");
            const double ms = Ms(std::chrono::steady_clock::now() - start).count();
            ASSERT_EQ(answer, texts::kWrongCredentials);
            (isKnown ? known : unknown).push_back(ms);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        // With 21 samples the middle one is index 10. The vector is taken by value, so sorting
        // leaves the caller's list as it was.
        return v[v.size() / 2];
    };
    const double k = median(known), u = median(unknown);
    // The larger median is divided by the smaller, so a difference in either direction fails. If
    // an unknown name were refused without the cost of a hash, its median would fall far below the
    // other.
    EXPECT_LT(std::max(k, u) / std::min(k, u), 2.0) << "median known " << k << " ms, unknown " << u << " ms";
}

TEST(AccountsTest, AClassLogsInWhileOneAddressFloodsTheHashingQueue)
{
    Server s;
    AddStudent(s.db, "flood", 1, "flood-pass");
    AddStudent(s.db, "amal", 2, "amal-pass");
    s.start();
    // Right passwords: every login pays Argon2id and nothing is ever locked.
    std::atomic<bool> done{false};
    // Forty threads add to these, so they are atomic. Busy answers are expected; anything that is
    // neither busy nor the student's half is counted apart and must stay at zero.
    std::atomic<int> floodBusy{0}, floodOther{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 40; ++i)
        flood.emplace_back([&] {
            while (!done) {
                const std::string answer = loginFrom(kAttacker, s.port(), "flood", "flood-pass");
                if (answer == texts::kServerBusy) {
                    ++floodBusy;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // as a client trying again
                }
                else if (answer != "1")
                    ++floodOther;
            }
        });
    // The first busy answer is the sign that the flood has filled what one address may hold.
    // Asking for the class earlier would prove nothing.
    while (floodBusy == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The flood is past its share; the other address still has places.
    for (int i = 0; i < 5; ++i) {
        // These are EXPECT and not ASSERT because an early return would destroy threads that are
        // still joinable, which ends the whole program.
        EXPECT_EQ(loginFrom(kClassroom, s.port(), "amal", "amal-pass"), "2") << i;
        EXPECT_EQ(uploadFrom(kClassroom, s.port(), 17, "amal", "amal-pass", i), "OK") << i;
    }
    // Must come before the joins, as the flood threads loop until they see it.
    done = true;
    for (auto &t : flood)
        t.join();
    EXPECT_EQ(floodOther.load(), 0);
}

TEST(AccountsTest, NamesThatAreNotWhatTheyLookLikeAreRefused)
{
    Server s;
    AddStudent(s.db, "ali", 1, "ali-pass");
    s.start();
    struct Case {
        std::string name, error;
    } cases[] = {
        {"\u202Eila", texts::kNameBadCharacters},
        {"ali\u200B", texts::kNameBadCharacters},
        {"\uFEFFali", texts::kNameBadCharacters},
        {"\u2066sara\u2069", texts::kNameBadCharacters},
        {"\u00A0", texts::kNameBadCharacters},
        {"\u200B", texts::kNameBadCharacters},
        {"12345", texts::kNameNoLetter},
        {"al\u0131", texts::kNameLooksLike},   // dotless i
        {"\u0430li", texts::kNameLooksLike},   // Cyrillic a
        {"ali", texts::kNameTaken},
    };
    for (const auto &c : cases) {
        const auto r = PostFrom(kClassroom, s.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                                signUpForm(c.name, "pass-1234", 1));
        // A refused name gives 422 with the reason in the page, whichever rule it broke.
        EXPECT_EQ(r.status, 422) << c.name;
        EXPECT_NE(r.body.find(c.error), std::string::npos) << c.name;
        // No refused sign-up may leave an account behind. For "ali" itself the check says
        // something else: the account exists with its old password, so the new one must not have
        // replaced it.
        EXPECT_EQ(loginFrom(kClassroom, s.port(), c.name, "pass-1234"), texts::kWrongCredentials) << c.name;
    }
    // The commands keep to the same rules.
    for (const std::string name : {"ali\u200B", "al\u0131"}) {
        const auto r = RunCommand({"add-student", "--db", s.db, "--name", name, "--half", "1"}, "pass-1234\n");
        EXPECT_EQ(r.exitCode, 2) << name << r.err;
    }
    EXPECT_EQ(RunCommand({"add-teacher", "--db", s.db, "--name", "\u202Eteacher"}, "pass-1234\n").exitCode, 2);
    const auto report = RunCommand({"report", "--db", s.db});
    // The report has one "(half " for the one student added at the start, so neither the forms nor
    // the commands stored another.
    EXPECT_EQ(countOf(report.out, "(half "), 1) << report.out;
}

TEST(AccountsTest, OneSpellingOfANameFindsTheStudentTypedEitherWay)
{
    Server s;
    const std::string composed = "\u0623\u062D\u0645\u062F";         // أحمد, alef with hamza above
    const std::string decomposed = "\u0627\u0654\u062D\u0645\u062F"; // alef + combining hamza
    const std::string sara = "sa\u0301ra";                            // á typed as a + accent
    AddStudent(s.db, sara, 2, "sara-pass");
    s.start();
    ASSERT_EQ(PostFrom(kClassroom, s.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                       signUpForm(decomposed, "ahmad-pass", 1))
                  .status,
              200);
    // The count goes up with each spelling, 1 and then 2, so both uploads are for the same student
    // and skill with a growing number.
    int next = 1;
    for (const auto &typed : {composed, decomposed}) {
        EXPECT_EQ(loginFrom(kClassroom, s.port(), typed, "ahmad-pass"), "1");
        EXPECT_EQ(uploadFrom(kClassroom, s.port(), 20, typed, "ahmad-pass", next++), "OK");
    }
    // The other spelling in st_na is the same student.
    EXPECT_EQ(GetFrom(kClassroom, s.port(),
                      "/mx/up21.php?&username=" + Enc(composed) + "&password=ahmad-pass&st_na=" + Enc(decomposed) +
                          "&co0=1")
                  .body,
              "OK");
    // The same holds for an account made by the command: it was added as a + accent and is found
    // by the single letter á.
    EXPECT_EQ(loginFrom(kClassroom, s.port(), "s\u00E1ra", "sara-pass"), "2");
    // The composed spelling is already taken by the decomposed sign-up, so it cannot become a
    // second account.
    EXPECT_EQ(PostFrom(kClassroom, s.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                       signUpForm(composed, "other-pass", 2))
                  .status,
              422);
    // Stored once, in its composed form.
    const auto report = RunCommand({"report", "--db", s.db, "--csv"});
    EXPECT_EQ(countOf(report.out, "\"" + composed + "\",1,20,"), 1) << report.out;
    // The two forms differ in their bytes, so this search would find a name stored as it was
    // typed.
    EXPECT_EQ(countOf(report.out, decomposed), 0);
}

TEST(AccountsTest, EverySpellingOfANameSharesItsFiveGuesses)
{
    Server s;
    // Two letters that compose (alef with hamza above, alef with madda above): four
    // spellings of one name, all of them the one student.
    const std::string hamza[] = {"\u0623", "\u0627\u0654"};
    const std::string madda[] = {"\u0622", "\u0627\u0653"};
    std::vector<std::string> spellings;
    for (const auto &h : hamza)
        for (const auto &m : madda)
            spellings.push_back(h + "\u062D\u0645\u062F " + m + "\u062F\u0645"); // أحمد آدم
    AddStudent(s.db, spellings[0], 1, "right-pass");
    s.start();
    // Five guesses, none of the spellings more than twice.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(loginFrom(kAttacker, s.port(), spellings[i % 4], "guess" + std::to_string(i)),
                  texts::kWrongCredentials)
            << i;
    // The five guesses fell on the spellings as 2, 1, 1 and 1. With a count for each spelling none
    // would be locked; all four are refused even with the right password, so they share one count.
    for (size_t i = 0; i < spellings.size(); ++i)
        EXPECT_EQ(loginFrom(kAttacker, s.port(), spellings[i], "right-pass"), texts::kTooManyAttempts) << i;
    EXPECT_EQ(loginFrom(kClassroom, s.port(), spellings[3], "right-pass"), "1");
}

TEST(AccountsTest, CsvCellsNeverRunInASpreadsheet)
{
    Server s;
    // The cell expected for each name: an apostrophe goes in front when a formula sign starts the
    // name or follows a separator or a space, as in "d +3". A minus between letters, as in "g-h",
    // needs none. A quote inside the name is doubled, as CSV asks.
    struct Case {
        std::string name, cell;
    } cases[] = {
        {"a;=1+1", "\"'a;=1+1\""},
        {"b;@SUM(1)", "\"'b;@SUM(1)\""},
        {"c,-2", "\"'c,-2\""},
        {"d +3", "\"'d +3\""},
        {"e\"=1", "\"'e\"\"=1\""},
        {"=f", "\"'=f\""},
        {"g-h", "\"g-h\""},
        {"سارة", "\"سارة\""},
    };
    for (const auto &c : cases)
        AddStudent(s.db, c.name, 1, "pass-1234");
    AddTeacher(s.db, "teacher", "board-pass");
    s.start();
    const auto csv = GetFrom(kClassroom, s.port(), "/report.csv", basic("teacher:board-pass"));
    ASSERT_EQ(csv.status, 200);
    const auto page = GetFrom(kClassroom, s.port(), "/report/", basic("teacher:board-pass"));
    ASSERT_EQ(page.status, 200);
    for (const auto &c : cases) {
        // The line break in front pins the cell to the start of a row, so a match inside another
        // cell does not count.
        EXPECT_NE(csv.body.find("\r\n" + c.cell + ",1,18,\""), std::string::npos) << c.name << "\n" << csv.body;
        // The page shows the name itself, as the spreadsheet will.
        const std::string shown = c.name.find('"') == std::string::npos ? c.name : "e&quot;=1";
        // The page escapes the quote for HTML, so that one name is looked for in its escaped form;
        // the others appear as typed, without the apostrophe.
        EXPECT_NE(page.body.find(shown), std::string::npos) << c.name;
    }
}

TEST(AccountsTest, NoOkOnceTheSqliteFileIsRemovedOrReplaced)
{
    if (UsingPostgres())
        GTEST_SKIP() << "a file of its own is SQLite's";
    for (const bool replace : {false, true}) {
        Server s;
        AddStudent(s.db, "amal", 1, "amal-pass");
        s.start();
        ASSERT_EQ(uploadFrom(kClassroom, s.port(), 18, "amal", "amal-pass", 1), "OK");
        if (replace) {
            // A restored copy put in its place, as a careless backup would.
            fs::copy_file(s.db, s.dir.file("copy.db"));
            // The copy is made beside the database and then renamed over it, so the path leads to
            // another file while the server still has the first one open.
            fs::rename(s.dir.file("copy.db"), s.db);
        } else {
            // On POSIX systems an open file lives on after its name is removed. Writes through the
            // server's handle could still succeed, into a file that nobody can open again.
            fs::remove(s.db);
        }
        for (int i = 2; i <= 4; ++i) {
            const auto r = GetFrom(kClassroom, s.port(),
                                   "/mx/up18.php?&username=amal&password=amal-pass&st_na=amal&co0=" + std::to_string(i));
            // Each upload is refused, not only the first after the change, and the 503 tells the
            // client that its count was not stored.
            EXPECT_EQ(r.body, texts::kStoreGone) << replace << " " << i;
            EXPECT_EQ(r.status, 503);
        }
        // Nor does a sign-up claim an account that is in no file.
        EXPECT_EQ(PostFrom(kClassroom, s.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                           signUpForm("badr", "badr-pass", 1))
                      .status,
                  503);
        EXPECT_TRUE(s.process.running());
        // Three uploads and a sign-up were refused, but the reason is logged once.
        EXPECT_EQ(countOf(s.process.accessLog(), replace ? "replaced" : "is gone"), 1) << s.process.accessLog();
        s.process.stop();
        if (replace) {
            // The file at the path holds none of the refused writes.
            const auto report = RunCommand({"report", "--db", s.db, "--csv"});
            const size_t row = report.out.find("\"amal\",1,18,");
            ASSERT_NE(row, std::string::npos) << report.out;
            const auto cells = Split(report.out.substr(row, report.out.find("\r\n", row) - row), ",");
            ASSERT_GE(cells.size(), 5u);
            // The cells are name, half, skill, a quoted text and then this count. Either 0 or 1
            // passes, while 2, 3 or 4 would be one of the refused uploads.
            EXPECT_TRUE(cells[4] == "0" || cells[4] == "1") << cells[4];
            EXPECT_EQ(report.out.find("badr"), std::string::npos);
        }
    }
}

TEST(AccountsTest, TwoServersOnOneDatabaseStoreEveryAcknowledgedCount)
{
    TempDir dir;
    const std::string db = NewDatabase(dir);
    constexpr int kStudents = 6, kUploads = 25;
    for (int i = 0; i < kStudents; ++i)
        AddStudent(db, "pupil" + std::to_string(i), 2, "pupil-pass");
    // Each server gets a working folder of its own; the database is the only thing they are given
    // in common.
    fs::create_directory(dir.file("a"));
    fs::create_directory(dir.file("b"));
    ServerProcess a, b;
    ASSERT_TRUE(a.start(db, dir.file("a"))) << a.error;
    ASSERT_TRUE(b.start(db, dir.file("b"))) << b.error;
    // Each student alternates servers, each verdict with an attempt id of its own; a
    // skill's stored count must be its number of acknowledged verdicts.
    std::vector<std::vector<int>> acknowledged(kStudents, std::vector<int>(101, 0));
    std::vector<std::thread> clients;
    for (int i = 0; i < kStudents; ++i)
        clients.emplace_back([&, i] {
            const std::string name = "pupil" + std::to_string(i);
            for (int u = 1; u <= kUploads; ++u) {
                // For one student the port changes with every upload, and students with odd and
                // even numbers start on different servers, so both write at the same time.
                const int port = (u + i) % 2 ? a.port() : b.port();
                // Runs through skills 17 to 28. With 25 uploads each skill gets two, and skill 18
                // a third, from u = 1, 13 and 25.
                const int skill = 17 + u % 12;
                char id[33];
                // Sixteen hex digits each for student and upload make 32 characters and the
                // closing NUL. No two uploads share an id, so none can be taken for a repeat of
                // another.
                std::snprintf(id, sizeof id, "%016x%016x", i, u);
                if (uploadFrom(kClassroom, port, skill, name, "pupil-pass", u, id) == "OK")
                    ++acknowledged[i][skill];
            }
        });
    for (auto &t : clients)
        t.join();
    for (int i = 0; i < kStudents; ++i) {
        const auto stored = Split(countsFrom(kClassroom, a.port(), "pupil" + std::to_string(i), "pupil-pass").body, "---");
        ASSERT_EQ(stored.size(), 101u);
        for (int skill = 17; skill <= 28; ++skill) {
            // Without this a skill with no acknowledged upload would pass below by comparing 0
            // with 0.
            EXPECT_GT(acknowledged[i][skill], 0) << i << " " << skill;
            // The number sent is u, not the number of verdicts: skill 18 is sent 1, 13 and 25.
            // With every upload acknowledged the stored count must be 3, because an upload with an
            // id adds one.
            EXPECT_EQ(stored[skill], std::to_string(acknowledged[i][skill])) << i << " " << skill;
        }
    }
}

TEST(AccountsTest, SignUpsAreLimitedPerAddress)
{
    Server s;
    // A limit of two lets the third good form show the refusal.
    s.start({"--signups-per-hour", "2"});
    const auto signUp = [&](const std::string &source, const std::string &name) {
        return PostFrom(source, s.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                        signUpForm(name, "pass-1234", 1));
    };
    // A refused form is not an account and is not counted.
    EXPECT_EQ(signUp("127.0.0.7", "\u200B").status, 422);
    EXPECT_EQ(signUp("127.0.0.7", "amal").status, 200);
    EXPECT_EQ(signUp("127.0.0.7", "badr").status, 200);
    const auto refused = signUp("127.0.0.7", "huda");
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.find(texts::kSignUpLimit), std::string::npos);
    // The form over the limit must not have made the account, and the name stays free: the next
    // line signs it up from another address.
    EXPECT_EQ(loginFrom(kClassroom, s.port(), "huda", "pass-1234"), texts::kWrongCredentials);
    EXPECT_EQ(signUp("127.0.0.8", "huda").status, 200);
    // A limit that is not a number makes the command exit with 2 and not serve with some other
    // limit.
    EXPECT_EQ(RunCommand({"serve", "--db", s.db, "--signups-per-hour", "many"}).exitCode, 2);
}

} // namespace
