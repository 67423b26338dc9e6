// A school behind one address, a crowd of addresses at the hashing queue, and names
// that look like others, through the real server on either engine.

#include "server_harness.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace harness;
namespace texts = tamreen::backend::texts;

namespace {

const std::string kSchool = "127.0.0.20";

// The answer is the bare body: the student's half as "1" or "2" when the login is accepted,
// otherwise one of the messages in texts. Callers therefore compare strings and not HTTP statuses.
std::string loginFrom(const std::string &source, int port, const std::string &name, const std::string &password)
{
    return GetFrom(source, port, "/mmxx/login.php?&username=" + Enc(name) + "&password=" + Enc(password)).body;
}

// The skill is part of the path (/mx/up18.php for skill 18), and the name goes out twice, as the
// credential and as st_na. An upload carries its own password, so it passes the same sign-in
// checks as a login.
std::string uploadFrom(const std::string &source, int port, int skill, const std::string &name,
                       const std::string &password, int count)
{
    return GetFrom(source, port,
                   "/mx/up" + std::to_string(skill) + ".php?&username=" + Enc(name) + "&password=" + Enc(password) +
                       "&st_na=" + Enc(name) + "&co0=" + std::to_string(count))
        .body;
}

std::string basic(const std::string &credentials)
{
    // ENCODED_LEN counts the terminating NUL that sodium_bin2base64 writes, so the buffer is one
    // byte longer than the text. "mona:board-pass" is 15 bytes, which gives 20 characters in a
    // buffer of 21; the resize below drops the NUL, which would otherwise end up inside the
    // header.
    std::string out(sodium_base64_ENCODED_LEN(credentials.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(credentials.data()),
                      credentials.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return "Authorization: Basic " + out + "\r\n";
}

// Mistyped logins from `source`, a few at once as a class would send them (past ten
// failures the address is slowed, and only a few of its checks wait at once).
void mistypes(int port, const std::string &source, int count)
{
    // Four threads draw from one counter, so each index below count is sent once, whichever thread
    // gets it. Every attempt uses a different name, so the failures add up on the address and not
    // on a single student.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                // Which of the three refusals comes back depends on how far the failures have got
                // and how many checks are waiting, so any of them is accepted. A successful login
                // here would fail the test.
                const std::string answer = loginFrom(source, port, "child" + std::to_string(i), "mistyped");
                EXPECT_TRUE(answer == texts::kWrongCredentials || answer == texts::kTooManyAttempts ||
                            answer == texts::kServerBusy)
                    << answer;
            }
        });
    for (auto &t : threads)
        t.join();
}

} // namespace

TEST(PlacesTest, ChildrenWhoSignedInAtTheSchoolBeforeAreAnsweredWhenItsAddressIsLocked)
{
    // sodium_init returns 1 if the library is already initialised and -1 on failure, so a result
    // of 0 or more is what counts, not exactly 0.
    ASSERT_GE(sodium_init(), 0);
    TempDir dir;
    const std::string db = NewDatabase(dir);
    const int kChildren = 6;
    for (int i = 0; i < kChildren; ++i)
        AddStudent(db, "pupil" + std::to_string(i), 1, "pass-" + std::to_string(i));
    AddStudent(db, "newcomer", 1, "new-pass");
    AddTeacher(db, "mona", "board-pass");
    {
        // This server lives in its own block, so it has stopped and released the database before
        // the second one opens the same file.
        ServerProcess server;
        ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
        // These logins must come before the mistyped ones: a success from kSchool is what makes
        // the address a known place for the pupil. The newcomer is left out on purpose and serves
        // as the contrast below.
        for (int i = 0; i < kChildren; ++i)
            ASSERT_EQ(loginFrom(kSchool, server.port(), "pupil" + std::to_string(i), "pass-" + std::to_string(i)), "1");
        ASSERT_EQ(GetFrom(kSchool, server.port(), "/report/", basic("mona:board-pass")).status, 200);
        ASSERT_EQ(server.stop(), 0);
    }
    // Started again, the server knows nothing in memory: the places are in the database.
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    // 35 failures is well past the ten after which the address is slowed, and none of the names
    // child0 to child34 exists in the database.
    mistypes(server.port(), kSchool, 35);
    // The address is locked for whoever never signed in there...
    EXPECT_EQ(loginFrom(kSchool, server.port(), "newcomer", "new-pass"), texts::kTooManyAttempts);
    // The same name and password work from a neighbouring address, so the refusal above belongs to
    // the address and not to the account.
    EXPECT_EQ(loginFrom("127.0.0.21", server.port(), "newcomer", "new-pass"), "1");
    // ...and not for the class and its teacher, logins and uploads alike.
    for (int i = 0; i < kChildren; ++i) {
        const std::string name = "pupil" + std::to_string(i), password = "pass-" + std::to_string(i);
        EXPECT_EQ(loginFrom(kSchool, server.port(), name, password), "1") << name;
        EXPECT_EQ(uploadFrom(kSchool, server.port(), 18, name, password, 1), "OK") << name;
    }
    EXPECT_EQ(GetFrom(kSchool, server.port(), "/report/", basic("mona:board-pass")).status, 200);
    // A child's own mistakes still count against that child.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loginFrom(kSchool, server.port(), "pupil0", "oops"), texts::kWrongCredentials);
    // Being known at the address lifts the address lock but not the limit on the name: after five
    // wrong passwords, even the right one is refused.
    EXPECT_EQ(loginFrom(kSchool, server.port(), "pupil0", "pass-0"), texts::kTooManyAttempts);
    // pupil1 signs in from the same address straight afterwards, so the refusal of pupil0 has not
    // spread to the rest of the class.
    EXPECT_EQ(loginFrom(kSchool, server.port(), "pupil1", "pass-1"), "1");
}

TEST(PlacesTest, AKnownStudentSignsInWhileFiftyAddressesFloodTheHashingQueue)
{
    ASSERT_GE(sodium_init(), 0);
    TempDir dir;
    const std::string db = NewDatabase(dir);
    AddStudent(db, "flood", 1, "flood-pass");
    AddStudent(db, "amal", 2, "amal-pass");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    const std::string home = "127.0.0.2";
    // This first login makes home a known place for amal before the queue fills. Without it the
    // logins timed below would compete as those of a stranger.
    ASSERT_EQ(loginFrom(home, server.port(), "amal", "amal-pass"), "2");

    // 50 addresses with 8 connections each: half sign in right as one account (known
    // at each of them after its first), half guess passwords of names that are not.
    std::atomic<bool> done{false};
    std::atomic<int> floodBusy{0}, floodAnswers{0};
    // From here until the threads are joined, use EXPECT and not ASSERT: a failing ASSERT returns
    // from the test, and destroying a joinable std::thread ends the whole program.
    std::vector<std::thread> flood;
    for (int a = 0; a < 50; ++a)
        for (int c = 0; c < 8; ++c)
            flood.emplace_back([&, a] {
                const std::string source = "127.0.3." + std::to_string(a + 1);
                while (!done) {
                    const std::string answer = a % 2 == 0 ? loginFrom(source, server.port(), "flood", "flood-pass")
                                                          : loginFrom(source, server.port(), "guess", "wrong");
                    ++floodAnswers;
                    if (answer == texts::kServerBusy)
                        ++floodBusy;
                }
            });
    // Fifty busy answers prove the queue is full. The bound of 5000 answers ends the wait if the
    // server never says busy, and the check below then reports it.
    while (floodBusy < 50 && floodAnswers < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(floodBusy.load(), 0) << "the flood never filled the queue";
    // Each try is answered right, never "busy". (The times are printed, not judged: a
    // loaded two-core machine decides them.)
    using Ms = std::chrono::duration<double, std::milli>;
    double slowest = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(loginFrom(home, server.port(), "amal", "amal-pass"), "2") << i;
        slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - start).count());
    }
    done = true;
    for (auto &t : flood)
        t.join();
    std::printf("slowest of 20 logins under the flood: %.0f ms (%d flood answers, %d busy)\n", slowest,
                floodAnswers.load(), floodBusy.load());
}

TEST(PlacesTest, LookAlikesOfANameAreRefusedAndTheOriginalStillSignsIn)
{
    TempDir dir;
    const std::string db = NewDatabase(dir);
    // Each pair is a stored name and spellings that must count as the same: tatweel and vowel
    // marks, the forms of alef, Arabic-Indic and full-width digits, letter case, doubled or
    // missing spaces, and a final heh in place of teh marbuta.
    const std::vector<std::pair<std::string, std::vector<std::string>>> names{
        {"محمد", {"محـمد", "محمدـ", "مُحَمَّد"}},
        {"أحمد", {"احمد", "إحمد", "آحمد", "ٱحمد"}},
        {"ali12", {"ali١٢", "ali１２", "ALI12", "Ali12"}},
        {"سارة علي", {"سارة  علي", "سارةعلي", "ساره علي"}},
    };
    for (size_t i = 0; i < names.size(); ++i)
        AddStudent(db, names[i].first, 1, "pass-" + std::to_string(i));
    ServerProcess server;
    // All sign-ups come from one address, 18 in total, so the hourly limit is raised to keep it
    // from answering in place of the name check.
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--signups-per-hour", "1000"})) << server.error;
    const auto signUp = [&](const std::string &name) {
        return PostFrom("127.0.0.30", server.port(), "/mx/signup/", "application/x-www-form-urlencoded",
                        "name=" + Enc(name) + "&password=pass-9999&password2=pass-9999&half=1");
    };
    for (size_t i = 0; i < names.size(); ++i) {
        for (const auto &alike : names[i].second) {
            const auto r = signUp(alike);
            EXPECT_EQ(r.status, 422) << alike;
            EXPECT_NE(r.body.find(texts::kNameLooksLike), std::string::npos) << alike;
            // The command line is a second way to add a student and must refuse the same names. It
            // asks for half 2 while the originals are in half 1, so a look-alike is refused across
            // halves too.
            EXPECT_EQ(RunCommand({"add-student", "--db", db, "--name", alike, "--half", "2"}, "pass-9999\n").exitCode, 2)
                << alike;
        }
        // The original still has its own password and half after the attempts, so none of them
        // replaced or altered the account.
        EXPECT_EQ(loginFrom("127.0.0.31", server.port(), names[i].first, "pass-" + std::to_string(i)), "1")
            << names[i].first;
    }
    // U+FDFD is a single code point, so 39 of them make a short string by that count; the error
    // expected is about the character, not the length. The second name is one letter carrying 30
    // combining marks.
    std::string bismillah, shaddas = "ب";
    for (int i = 0; i < 39; ++i)
        bismillah += "\uFDFD";
    for (int i = 0; i < 30; ++i)
        shaddas += "\u0651";
    const std::pair<std::string, const char *> refused[] = {
        {bismillah, texts::kNameBadCharacters},
        {shaddas, texts::kNameTooManyMarks},
        {std::string(300, 'a'), texts::kNameTooLong},
    };
    for (const auto &[name, error] : refused) {
        const auto r = signUp(name);
        EXPECT_EQ(r.status, 422);
        // Matching the particular message shows which rule refused the name; status 422 alone
        // would be the same for all three.
        EXPECT_NE(r.body.find(error), std::string::npos) << r.body.substr(0, 200);
    }
    // A name unlike the others is still welcome, stored as typed.
    EXPECT_EQ(signUp("مُنى").status, 200);
    EXPECT_EQ(loginFrom("127.0.0.31", server.port(), "مُنى", "pass-9999"), "1");
    // The report is read back with the damma still in place, so the folding used to compare names
    // does not reach the stored one.
    EXPECT_NE(RunCommand({"report", "--db", db}).out.find("مُنى"), std::string::npos);
}
