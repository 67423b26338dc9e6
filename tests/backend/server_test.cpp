// The real tamreen-server on a loopback port, spoken to byte for byte.

#include "server_harness.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace harness;
namespace texts = tamreen::backend::texts;

namespace {

// Names and passwords with everything that could break an address.
const std::string kArabicName = "سارة & = # + % 100";
// Its last word, the two Arabic letters after the final space, is also searched for in encoded
// form (%D8%B3%D8%B1) by the access log test. Change the ending here and that check has to change
// with it, or it will pass without testing anything.
const std::string kArabicPassword = "كلمة &=#+% سر";

// Hands back the body alone, because this address reports success and refusal alike as text: "1"
// or "2" for the student's half, or one of the messages in texts. Name and password go through
// Enc, so "&", "#" or "+" in them cannot split or cut the query.
std::string login(int port, const std::string &name, const std::string &password)
{
    return Get(port, "/mmxx/login.php?&username=" + Enc(name) + "&password=" + Enc(password)).body;
}

// `kind` is 'p' for the correct counts and 'k' for the wrong ones. Uploading uses a different pair
// of letters, 'u' and 'k', so correct answers sent with 'u' are read back here with 'p'. A refusal
// is an empty body, with no message to compare.
std::string countsAnswer(int port, char kind, const std::string &name, const std::string &password)
{
    return Get(port, std::string("/aaxx/") + kind + ".php?&st_na=" + Enc(name) + "&password=" + Enc(password)).body;
}

// Builds /mx/up19.php for kind 'u' and skill 19, or /mx/kp19.php for kind 'k'. The name is sent
// twice, as username and as st_na, since the server refuses an upload whose two names belong to
// different students. `count` goes out unencoded, so a caller has to pass text that can stand in
// an address.
std::string upload(int port, char kind, int skill, const std::string &name, const std::string &password,
                   const std::string &count)
{
    return Get(port, std::string("/mx/") + kind + "p" + std::to_string(skill) + ".php?&username=" + Enc(name) +
                         "&password=" + Enc(password) + "&st_na=" + Enc(name) + "&co0=" + count)
        .body;
}

// An upload as the program sends it: the upload's own values, then the attempt.
std::string uploadAttempt(int port, char kind, int skill, const std::string &name, const std::string &password,
                          int count, const std::string &attemptId, const std::string &exercise = {},
                          const std::string &entries = {}, const std::string &solution = "0")
{
    return Get(port, std::string("/mx/") + kind + "p" + std::to_string(skill) + ".php?&username=" + Enc(name) +
                         "&password=" + Enc(password) + "&st_na=" + Enc(name) + "&co0=" + std::to_string(count) +
                         "&aid=" + attemptId + "&ex=" + Enc(exercise) + "&en=" + Enc(entries) + "&sol=" + solution)
        .body;
}

// A distinct attempt id for each n.
std::string attemptId(int n)
{
    char id[33];
    std::snprintf(id, sizeof id, "%032x", n);
    return id;
}

// Turns "5---0---3" into {5, 0, 3}, where the position in the vector is the skill number.
// std::stoi throws on a piece that does not begin with a number, so a refusal text passed in here
// ends the test with an exception and not with a misleading vector.
std::vector<int> parseCounts(const std::string &answer)
{
    std::vector<int> values;
    for (const auto &piece : Split(answer, "---"))
        values.push_back(std::stoi(piece));
    return values;
}

// Lines are counted from 1 while skills are counted from 0, so the name of skill 19 is
// dataLine(file, 20). Carriage returns and spaces at the end are cut off, which lets a data file
// with Windows line ends still match the name as the server prints it.
std::string dataLine(const char *file, int line)
{
    std::ifstream in(std::string(TAMREEN_DATA_DIR) + "/" + file);
    std::string text;
    // Each getline overwrites `text`, so the last line read is what remains. `i < line` is tested
    // first, which keeps the loop from reading one line too many.
    for (int i = 0; i < line && std::getline(in, text); ++i) {
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = std::make_unique<TempDir>();
        db = NewDatabase(*dir);
        AddStudent(db, "ali", 1, "secret1");
        AddStudent(db, kArabicName, 2, kArabicPassword);
        AddTeacher(db, "teacher", "board-pass");
        ASSERT_EQ(RunCommand({"set-message", "--db", db, "أهلا <بكم> & مرحبا"}).exitCode, 0);
        server = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server->start(db, dir->path().string())) << server->error;
    }
    static void TearDownTestSuite()
    {
        server.reset();
        dir.reset();
    }
    // One server for the suite, a client address for each test: the failures a test
    // makes on purpose, and its place in the hashing queue, are its own.
    void SetUp() override
    {
        address = FreshClientAddress();
        UseClientAddress(address);
    }
    void TearDown() override { UseClientAddress({}); }
    // A student of its own for a test that changes counts or locks a name.
    static std::string freshStudent(const std::string &name, int half = 1, const std::string &password = "pass-1234")
    {
        AddStudent(db, name, half, password);
        return password;
    }
    int port() const { return server->port(); }
    // The lines of the shared access log that are this test's own.
    std::vector<std::string> ownLogLines() const
    {
        std::vector<std::string> own;
        for (const auto &line : Split(server->accessLog(), "\n"))
            if (line.find(" " + address + " ") != std::string::npos)
                own.push_back(line);
        return own;
    }

    std::string address; // the client address of this test's requests
    static std::unique_ptr<TempDir> dir;
    static std::string db;
    static std::unique_ptr<ServerProcess> server;
};
std::unique_ptr<TempDir> ServerTest::dir;
std::string ServerTest::db;
std::unique_ptr<ServerProcess> ServerTest::server;

TEST_F(ServerTest, MessageOfDayIsUtf8WithoutLineEnd)
{
    const auto r = Get(port(), "/aaxx/msg.php?&st_na=msg");
    EXPECT_EQ(r.status, 200);
    // The whole body is compared, so one extra line end would fail. The "<" and "&" arrive as they
    // were stored, since this answer is plain text; the forum page shows the same message escaped.
    EXPECT_EQ(r.body, "أهلا <بكم> & مرحبا");
    EXPECT_EQ(r.header("content-type"), "text/plain; charset=utf-8");
}

// Trimming covers spaces around the name and the password, while upper and lower case stay
// significant and a tab counts as part of the password.
TEST_F(ServerTest, LoginAnswersTheHalfWithNamesAndPasswordsTrimmed)
{
    // This student is refused four times below: three rows of the table and the request without a
    // password. Five failures from one client lock a name, so further failing rows for "lena"
    // could turn later answers into kTooManyAttempts.
    freshStudent("lena", 1, "secret1");
    struct Case {
        std::string name, password, answer;
    } cases[] = {
        {"lena", "secret1", "1"},
        {"  lena ", " secret1  ", "1"},
        {kArabicName, kArabicPassword, "2"},
        {" " + kArabicName + " ", kArabicPassword + " ", "2"},
        {"lena", "secret2", texts::kWrongCredentials},
        {"lena", "Secret1", texts::kWrongCredentials},
        {"Lena", "secret1", texts::kWrongCredentials},
        {"nobody", "secret1", texts::kWrongCredentials},
        {"", "", texts::kWrongCredentials},
        {"lena", "secret1\t", texts::kWrongCredentials}, // only spaces are trimmed
    };
    for (const auto &c : cases)
        EXPECT_EQ(login(port(), c.name, c.password), c.answer) << "[" << c.name << "] [" << c.password << "]";
    // A missing parameter is answered like a wrong one, with the same text and no separate error.
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=lena").body, texts::kWrongCredentials);
    EXPECT_EQ(Get(port(), "/mmxx/login.php").body, texts::kWrongCredentials);
}

TEST_F(ServerTest, RawPlusInAnAddressIsAPlusSign)
{
    // The password has both a plus and a space, so mixing up the two is bound to show. In an
    // address "+" stands for itself and only %20 is a space; in the body of the sign-up form "+"
    // does mean a space, as form() relies on.
    freshStudent("plus", 2, "a+b c");
    freshStudent("spaces", 1, "x y z1");
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=plus&password=a+b%20c").body, "2");
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=plus&password=a%2Bb%20c").body, "2");
    // Reading "+" as a space would turn this into the right password "x y z1" and the login would
    // succeed.
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=spaces&password=x+y+z1").body, texts::kWrongCredentials);
    EXPECT_EQ(Get(port(), "/mmxx/login.php?&username=spaces&password=x%20y%20z1").body, "1");
}

TEST_F(ServerTest, CountsAreAnsweredOnlyWithTheRightPassword)
{
    for (char kind : {'p', 'k'}) {
        const auto answer = countsAnswer(port(), kind, "ali", "secret1");
        // 101 values, because skills run from 0 to 100 and the index is the skill number. A
        // student who has uploaded nothing still gets the full row of zeros, which keeps "no
        // practice yet" apart from the empty answer of a refusal.
        EXPECT_EQ(parseCounts(answer), std::vector<int>(101, 0)) << kind;
        EXPECT_EQ(countsAnswer(port(), kind, "ali", "wrong"), "") << kind;
        EXPECT_EQ(Get(port(), std::string("/aaxx/") + kind + ".php?&st_na=ali").body, "") << kind;
        EXPECT_EQ(countsAnswer(port(), kind, "nobody", "secret1"), "") << kind;
        // What the first-half window asks before anyone is in its labels.
        EXPECT_EQ(Get(port(), std::string("/aaxx/") + kind + ".php?&st_na=").body, "") << kind;
    }
}

TEST_F(ServerTest, UploadStoresTheCountAndFetchShowsIt)
{
    const std::string pw = freshStudent("uploader", 2);
    // Without an attempt id a count is taken when it is the stored one plus one.
    SeedCount(db, "uploader", 'u', 19, 4);
    SeedCount(db, "uploader", 'k', 19, 2);
    SeedCount(db, "uploader", 'u', 100, 32766);
    SeedCount(db, "uploader", 'k', 28, 1);
    SeedCount(db, "uploader", 'u', 17, 10);
    EXPECT_EQ(upload(port(), 'u', 19, "uploader", pw, "5"), "OK");
    EXPECT_EQ(upload(port(), 'k', 19, "uploader", pw, "3"), "OK");
    EXPECT_EQ(upload(port(), 'u', 0, "uploader", pw, "0"), "OK"); // equal: a repeat, nothing changes
    EXPECT_EQ(upload(port(), 'u', 100, "uploader", pw, "32767"), "OK");
    EXPECT_EQ(upload(port(), 'k', 28, "uploader", pw, "2"), "OK");
    EXPECT_EQ(upload(port(), 'k', 28, "uploader", pw, "2"), "OK"); // the same again (a retry) adds nothing
    // Name and password with spaces around them are the same student.
    EXPECT_EQ(Get(port(), "/mx/up17.php?&username=%20uploader&password=" + Enc(pw + " ") +
                              "&st_na=uploader%20%20&co0=11")
                  .body,
              "OK");
    std::vector<int> correct(101, 0), wrong(101, 0);
    correct[19] = 5;
    correct[100] = 32767;
    correct[17] = 11;
    wrong[19] = 3;
    wrong[28] = 2;
    EXPECT_EQ(parseCounts(countsAnswer(port(), 'p', "uploader", pw)), correct);
    EXPECT_EQ(parseCounts(countsAnswer(port(), 'k', "uploader", pw)), wrong);
}

TEST_F(ServerTest, RefusedUploadsStoreNothing)
{
    const std::string pw = freshStudent("refused");
    // "other" has to exist, so that the upload naming it is refused for the mismatch and not
    // because the student is unknown.
    freshStudent("other");
    const std::string who = "&username=refused&password=" + Enc(pw);
    // Each row is meant to break one rule, so the expected text tells which check answered. A
    // skill number has one spelling, hence "019" is refused although it would read as 19. A count
    // is not trimmed as names are: "%204" is a space and a 4 and is refused. The twenty-digit
    // count would overflow an integer and must end in the same message.
    struct Case {
        std::string target, answer;
    } cases[] = {
        {"/mx/up19.php?&username=refused&password=wrong&st_na=refused&co0=4", texts::kWrongCredentials},
        {"/mx/up19.php?&username=nobody&password=" + Enc(pw) + "&st_na=nobody&co0=4", texts::kWrongCredentials},
        {"/mx/up19.php?" + who + "&st_na=other&co0=4", texts::kOtherStudent},
        {"/mx/up19.php?" + who + "&co0=4", texts::kOtherStudent},
        {"/mx/up101.php?" + who + "&st_na=refused&co0=4", texts::kBadSkillNumber},
        {"/mx/kp999.php?" + who + "&st_na=refused&co0=4", texts::kBadSkillNumber},
        {"/mx/up019.php?" + who + "&st_na=refused&co0=4", texts::kBadSkillNumber},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=-1", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=32768", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=1.5", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=4e1", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=abc", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused&co0=", texts::kBadCount},
        {"/mx/up19.php?" + who + "&st_na=refused", texts::kBadCount},
        {"/mx/kp19.php?" + who + "&st_na=refused&co0=%204", texts::kBadCount},
        {"/mx/kp19.php?" + who + "&st_na=refused&co0=99999999999999999999", texts::kBadCount},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Get(port(), c.target).body, c.answer) << c.target;
    // Both kinds are read back in full: a refused upload must leave no trace under its own skill
    // or under another one.
    EXPECT_EQ(parseCounts(countsAnswer(port(), 'p', "refused", pw)), std::vector<int>(101, 0));
    EXPECT_EQ(parseCounts(countsAnswer(port(), 'k', "refused", pw)), std::vector<int>(101, 0));
    // These paths do not have the form of an upload address at all and get a 404, while an address
    // with digits that are out of range, such as up101, is recognised and answered with
    // kBadSkillNumber.
    for (const char *target : {"/mx/up.php", "/mx/upx.php", "/mx/up-1.php", "/mx/up19.phpx", "/mx/xp19.php"})
        EXPECT_EQ(Get(port(), std::string(target) + "?" + who + "&st_na=refused&co0=4").status, 404) << target;
}

// The lock belongs to a pair of client address and name. Both students here are used up by the
// test, so their names must not be needed elsewhere in the suite.
TEST_F(ServerTest, FiveFailuresFromOneClientLockTheNameForItAtLoginCountsAndUpload)
{
    const std::string pw = freshStudent("locked");
    const std::string pw2 = freshStudent("neighbour");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(login(port(), "locked", "guess" + std::to_string(i)), texts::kWrongCredentials) << i;
    // The fifth wrong password is still answered as wrong; the lock shows from the next attempt
    // on, and then even the right password is turned away. The spaces in " locked " change
    // nothing, because the name is trimmed before its failures are looked up.
    EXPECT_EQ(login(port(), "locked", pw), texts::kTooManyAttempts);
    EXPECT_EQ(login(port(), " locked ", pw), texts::kTooManyAttempts);
    EXPECT_EQ(upload(port(), 'u', 18, "locked", pw, "1"), texts::kTooManyAttempts);
    // The counts address gives no reason for a refusal, so a lock looks the same there as a wrong
    // password.
    EXPECT_EQ(countsAnswer(port(), 'p', "locked", pw), "");
    // The same client may still log in under another name, which shows that the five failures were
    // charged to "locked" and not to the client as a whole.
    EXPECT_EQ(login(port(), "neighbour", pw2), "1");

    // Failures through the counts address count just the same.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(countsAnswer(port(), 'k', "neighbour", "guess"), "");
    EXPECT_EQ(login(port(), "neighbour", pw2), texts::kTooManyAttempts);
}

// Sends requests that are broken in different places and then checks that the same process still
// answers, so an error status that comes with a crash would not pass.
TEST_F(ServerTest, MalformedOversizedAndUnknownRequestsGetAPlainErrorStatus)
{
    // The broken percent sign stands in turn in a value, in a parameter's name, in the path and in
    // a password. All of them are answered with 400 before the address is looked up or the login
    // judged: "/aaxx/ms%2.php" does not become a 404.
    for (const char *target : {"/aaxx/msg.php?&st_na=%", "/aaxx/msg.php?&st_na=%4", "/mmxx/login.php?&username=%G1",
                               "/mmxx/login.php?&user%zzname=ali", "/aaxx/ms%2.php", "/aaxx/p.php?&st_na=ali&password=%%"}) {
        const auto r = Get(port(), target);
        EXPECT_EQ(r.status, 400) << target;
        EXPECT_EQ(r.header("content-type"), "text/plain; charset=utf-8") << target;
    }
    EXPECT_EQ(Get(port(), "/nowhere").status, 404);
    EXPECT_EQ(Get(port(), "/").status, 404);
    EXPECT_EQ(Get(port(), "/aaxx/msg.php/").status, 404);
    EXPECT_EQ(Post(port(), "/mmxx/login.php?&username=ali&password=secret1", "text/plain", "x").status, 405);

    // Which error an overlong address gets is left open; it just has to be one. With the 7000
    // character request further down, this places the limit between the two lengths.
    const std::string longValue(9000, 'a');
    EXPECT_GE(Get(port(), "/aaxx/msg.php?&st_na=" + longValue).status, 400);
    // Neither header is too long by itself. It is their sum, over 9000 bytes, that has to be
    // refused.
    const std::string bigHeaders = "X-One: " + std::string(4500, 'b') + "\r\nX-Two: " + std::string(4500, 'c') + "\r\n";
    EXPECT_EQ(Get(port(), "/aaxx/msg.php?&st_na=msg", bigHeaders).status, 413);
    EXPECT_EQ(Post(port(), "/mx/signup/", "application/x-www-form-urlencoded", "name=" + std::string(9000, 'n')).status,
              413);
    // For bytes that are not HTTP, closing the connection without an answer (status 0) is as good
    // as a 400.
    const auto garbage = SendRaw(port(), "\x01\x02 nonsense\r\n\r\n");
    EXPECT_TRUE(garbage.status == 0 || garbage.status == 400) << garbage.status;
    // A request just under the limit is served.
    EXPECT_EQ(Get(port(), "/aaxx/msg.php?&st_na=" + std::string(7000, 'm')).status, 200);
    EXPECT_TRUE(server->running());
    EXPECT_EQ(Get(port(), "/aaxx/msg.php?&st_na=msg").status, 200);
}

TEST_F(ServerTest, AccessLogHasOneLinePerRequestAndNoPassword)
{
    // Only this test's lines: a line of an earlier test's request may still come.
    const auto lines = [&] { return ownLogLines().size(); };
    login(port(), kArabicName, kArabicPassword);
    countsAnswer(port(), 'p', kArabicName, kArabicPassword);
    upload(port(), 'u', 20, kArabicName, kArabicPassword, "1");
    Get(port(), "/aaxx/msg.php?&st_na=msg&password=%zz" + Enc(kArabicPassword));
    Post(port(), "/mx/signup/", "application/x-www-form-urlencoded",
         "name=logtest&password=" + Enc(kArabicPassword) + "&password2=" + Enc(kArabicPassword) + "&half=1");
    // A line is written just after its answer has gone out.
    for (int i = 0; i < 500 && lines() < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string log = server->accessLog();
    EXPECT_EQ(lines(), 5u);
    EXPECT_EQ(log.find(Enc(kArabicPassword)), std::string::npos);
    EXPECT_EQ(log.find(kArabicPassword), std::string::npos);
    EXPECT_EQ(log.find("%D8%B3%D8%B1"), std::string::npos); // the password's last word, encoded
    EXPECT_NE(log.find("/mmxx/login.php?&username=" + Enc(kArabicName) + "&password=*** 200"), std::string::npos);
    EXPECT_NE(log.find("/mx/up20.php?&username=" + Enc(kArabicName) + "&password=***&st_na="), std::string::npos);
}

TEST_F(ServerTest, ForumAddressShowsTheMessageOfDayEscaped)
{
    const auto r = Get(port(), "/vb/showthread.php?t=3");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "text/html; charset=utf-8");
    // The message is stored unescaped, as msg.php shows; escaping happens when this page is built.
    EXPECT_NE(r.body.find("أهلا &lt;بكم&gt; &amp; مرحبا"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("dir=\"rtl\""), std::string::npos);
}

TEST_F(ServerTest, SignUpPageIsArabicRightToLeftWithTheForm)
{
    const auto r = Get(port(), "/mx/signup/");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "text/html; charset=utf-8");
    // The names of the fields are a contract with form() below, which posts the same name,
    // password, password2 and half.
    for (const std::string &part : std::vector<std::string>{"<html lang=\"ar\" dir=\"rtl\">", "<meta charset=\"utf-8\">", "name=\"name\"",
                                   "name=\"password\"", "name=\"password2\"", "name=\"half\" value=\"1\"",
                                   "name=\"half\" value=\"2\"", std::string(texts::kSignUpTitle)})
        EXPECT_NE(r.body.find(part), std::string::npos) << part;
    // The page works without scripts, and its policy of default-src 'none' would block them in the
    // browser anyway.
    EXPECT_EQ(r.body.find("<script"), std::string::npos);
    EXPECT_NE(r.header("content-security-policy").find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(Get(port(), "/mx/signup").status, 301);
}

// Builds the body of a sign-up request. An empty `half` leaves the field out altogether, as a form
// does when neither choice is marked.
std::string form(const std::string &name, const std::string &password, const std::string &again, const std::string &half)
{
    // As a browser encodes a form: spaces as "+".
    auto enc = [](const std::string &v) {
        std::string e = Enc(v);
        std::string out;
        // Enc has already turned a real "+" into %2B, so each "+" written here stands for a space:
        // "a b+c" becomes "a%20b%2Bc" and then "a+b%2Bc". A typed "%20" arrives as "%2520" and
        // does not match. Adding 2 to `i`, with the loop's own step, skips the three characters of
        // the escape.
        for (size_t i = 0; i < e.size(); ++i) {
            if (e.compare(i, 3, "%20") == 0) {
                out += '+';
                i += 2;
            } else {
                out += e[i];
            }
        }
        return out;
    };
    return "name=" + enc(name) + "&password=" + enc(password) + "&password2=" + enc(again) +
        (half.empty() ? "" : "&half=" + half);
}

TEST_F(ServerTest, SignUpRefusalsShowWhatWasTypedExceptPasswords)
{
    // Exactly the longest name allowed. One more letter is refused here, and the next test signs
    // up with 40 characters.
    const std::string forty(40, 'x');
    // Each row leads to one particular message. "\xff" can never occur in UTF-8. "  ab  " has six
    // characters but two after trimming, so the length is measured on the trimmed password. "ali"
    // was added by the suite's setup and is therefore taken.
    struct Case {
        std::string name, password, again, half, error;
    } cases[] = {
        {"", "pw-1234", "pw-1234", "1", texts::kNameMissing},
        {"   ", "pw-1234", "pw-1234", "1", texts::kNameMissing},
        {forty + "y", "pw-1234", "pw-1234", "1", texts::kNameTooLong},
        {"tab\there", "pw-1234", "pw-1234", "1", texts::kNameBadCharacters},
        {"bad\xff", "pw-1234", "pw-1234", "1", texts::kNameBadCharacters},
        {"<b>&\"x'", "abc", "abc", "2", texts::kPasswordTooShort},
        {"short", "  ab  ", "  ab  ", "2", texts::kPasswordTooShort},
        {"differ", "pw-1234", "pw-12345", "1", texts::kPasswordsDiffer},
        {"nohalf", "pw-1234", "pw-1234", "", texts::kHalfMissing},
        {"badhalf", "pw-1234", "pw-1234", "3", texts::kHalfMissing},
        {"ali", "pw-1234", "pw-1234", "1", texts::kNameTaken},
    };
    for (const auto &c : cases) {
        const auto r = Post(port(), "/mx/signup/", "application/x-www-form-urlencoded",
                            form(c.name, c.password, c.again, c.half));
        EXPECT_EQ(r.status, 422) << c.name;
        EXPECT_NE(r.body.find(c.error), std::string::npos) << c.name;
        // "pw-1234" is also the beginning of "pw-12345", so this one search covers both password
        // fields of the row where they differ.
        EXPECT_EQ(r.body.find("pw-1234"), std::string::npos) << c.name;
        // The chosen half has to come back marked, so that a student who corrects the name does
        // not have to choose again.
        if (c.half == "2") {
            EXPECT_NE(r.body.find("value=\"2\" checked"), std::string::npos) << c.name;
        }
    }
    // The typed name comes back escaped and trimmed.
    const auto r = Post(port(), "/mx/signup/", "application/x-www-form-urlencoded", form("  <b>&\"x'  ", "abc", "abc", "2"));
    EXPECT_NE(r.body.find("value=\"&lt;b&gt;&amp;&quot;x&#39;\""), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("<b>"), std::string::npos);
    // The refused sign-up must not have created the account under the first of its two passwords.
    EXPECT_EQ(login(port(), "differ", "pw-1234"), texts::kWrongCredentials);
    EXPECT_EQ(Post(port(), "/mx/signup/", "application/x-www-form-urlencoded", "name=%zz").status, 400);
    const int multipart = Post(port(), "/mx/signup/", "multipart/form-data; boundary=x", "--x--").status;
    EXPECT_TRUE(multipart == 400 || multipart == 415) << multipart;
}

TEST_F(ServerTest, SignUpCreatesAStudentWhoLogsIn)
{
    // Four Arabic letters, a space and 34 times "a" make 39 characters but 43 bytes. The sign-up
    // succeeds only if the limit of 40 counts characters and not bytes.
    const std::string name = "  ليلى " + std::string(34, 'a') + " ";
    const std::string trimmed = "ليلى " + std::string(34, 'a'); // 39 characters
    const std::string password = " ب&=#+%1 ";
    const auto r = Post(port(), "/mx/signup/", "application/x-www-form-urlencoded", form(name, password, password, "2"));
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_NE(r.body.find(texts::kSignedUpTitle), std::string::npos);
    // The password was trimmed when it was stored, so it works with and without the spaces typed
    // at sign-up. Its "&", "=", "+" and "%" also have to survive two encodings: the form body
    // there and the address here.
    EXPECT_EQ(login(port(), trimmed, "ب&=#+%1"), "2");
    EXPECT_EQ(login(port(), name, password), "2");
    // One two-byte letter and 39 plain ones: exactly 40 characters in 41 bytes. "abcd" is likewise
    // accepted with four characters where "abc" was too short.
    const std::string forty = "م" + std::string(39, 'b');
    EXPECT_EQ(Post(port(), "/mx/signup/", "application/x-www-form-urlencoded", form(forty, "abcd", "abcd", "1")).status, 200);
    EXPECT_EQ(login(port(), forty, "abcd"), "1");
}

TEST_F(ServerTest, ReportNeedsATeacher)
{
    const auto basic = [](const std::string &credentials) {
        static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        size_t i = 0;
        for (; i + 2 < credentials.size(); i += 3) {
            const unsigned v = (unsigned char)credentials[i] << 16 | (unsigned char)credentials[i + 1] << 8 |
                (unsigned char)credentials[i + 2];
            out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], table[v & 63]};
        }
        if (credentials.size() - i == 1) {
            const unsigned v = (unsigned char)credentials[i] << 16;
            out += {table[v >> 18], table[(v >> 12) & 63], '=', '='};
        } else if (credentials.size() - i == 2) {
            const unsigned v = (unsigned char)credentials[i] << 16 | (unsigned char)credentials[i + 1] << 8;
            out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], '='};
        }
        return "Authorization: Basic " + out + "\r\n";
    };
    // A wrong password only where it stays under the lockout's count of failures.
    for (const auto &[target, tryWrongPassword] : std::vector<std::pair<std::string, bool>>{
             {"/report/", true}, {"/report.csv", true}, {"/report/report.csv", true},
             {"/report/?sort=share", false}, {"/report/student?id=1", false}}) {
        const auto none = Get(port(), target);
        EXPECT_EQ(none.status, 401) << target;
        EXPECT_NE(none.header("www-authenticate").find("Basic"), std::string::npos);
        if (tryWrongPassword) {
            EXPECT_EQ(Get(port(), target, basic("teacher:wrong")).status, 401) << target;
        }
        EXPECT_EQ(Get(port(), target, basic("ali:secret1")).status, 401) << target; // a student is no teacher
        EXPECT_EQ(Get(port(), target, "Authorization: Basic !!!\r\n").status, 401) << target;
    }

    const std::string pw1 = freshStudent("=HYPERLINK(\"x\")", 1);
    const std::string pw2 = freshStudent("<script>x</script>", 2);
    SeedCount(db, "=HYPERLINK(\"x\")", 'u', 19, 6);
    SeedCount(db, "=HYPERLINK(\"x\")", 'k', 19, 1);
    SeedCount(db, "<script>x</script>", 'u', 19, 3);
    ASSERT_EQ(upload(port(), 'u', 19, "=HYPERLINK(\"x\")", pw1, "7"), "OK");
    ASSERT_EQ(upload(port(), 'k', 19, "=HYPERLINK(\"x\")", pw1, "2"), "OK");
    ASSERT_EQ(upload(port(), 'u', 19, "<script>x</script>", pw2, "4"), "OK");

    const auto page = Get(port(), "/report/", basic(" teacher : board-pass "));
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.body.find("<script"), std::string::npos);
    const size_t shown = page.body.find("&lt;script&gt;x&lt;/script&gt;");
    ASSERT_NE(shown, std::string::npos);
    // Skill 19 is named by each student's own half: line 20 of that half's list.
    EXPECT_NE(page.body.find(dataLine("skills_first_half.txt", 20)), std::string::npos);
    EXPECT_NE(page.body.find(dataLine("skills_second_half.txt", 20)), std::string::npos);
    EXPECT_NE(page.body.find(dataLine("skills_second_half.txt", 29)), std::string::npos); // skill 28

    // The overview links each name to the student's own page, behind the same login.
    const std::string href = "href=\"student?id=";
    const size_t link = page.body.rfind(href, shown);
    ASSERT_NE(link, std::string::npos);
    const size_t from = link + href.size();
    const std::string id = page.body.substr(from, page.body.find('"', from) - from);
    const auto own = Get(port(), "/report/student?id=" + id, basic("teacher:board-pass"));
    ASSERT_EQ(own.status, 200) << id;
    EXPECT_EQ(own.header("content-security-policy").find("script-src"), std::string::npos); // default-src 'none' holds
    EXPECT_EQ(own.body.find("<script"), std::string::npos);
    EXPECT_NE(own.body.find("<h1><bdi>&lt;script&gt;x&lt;/script&gt;</bdi></h1>"), std::string::npos);
    EXPECT_NE(own.body.find("<svg"), std::string::npos);
    EXPECT_NE(own.body.find(dataLine("skills_second_half.txt", 29)), std::string::npos);
    for (const char *bad : {"0", "999999", "abc", "-1", "1e3", "99999999999999999999999", "", "1%00"}) {
        const auto none = Get(port(), std::string("/report/student?id=") + bad, basic("teacher:board-pass"));
        EXPECT_EQ(none.status, 404) << bad;
        EXPECT_NE(none.body.find(texts::kStudentNotFound), std::string::npos) << bad;
    }
    // Whatever the sort asks for, the page is the same overview, never an error.
    for (const char *sort : {"sort=share&dir=desc", "sort=19&half=2", "sort=19", "sort=500&half=1",
                             "sort=%3Cscript%3E&half=%3Cb%3E", "sort=name&dir=%22"}) {
        const auto sorted = Get(port(), std::string("/report/?") + sort, basic("teacher:board-pass"));
        EXPECT_EQ(sorted.status, 200) << sort;
        EXPECT_NE(sorted.body.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos) << sort;
        EXPECT_EQ(sorted.body.find("<script"), std::string::npos) << sort;
        EXPECT_EQ(sorted.body.find("<b>"), std::string::npos) << sort;
    }

    const auto csv = Get(port(), "/report/report.csv", basic("teacher:board-pass"));
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.header("content-type"), "text/csv; charset=utf-8");
    EXPECT_EQ(csv.body.rfind("\xEF\xBB\xBFstudent,half,skill,skill_name,correct,wrong,updated_at\r\n", 0), 0u);
    EXPECT_NE(csv.body.find("\"'=HYPERLINK(\"\"x\"\")\",1,19,\"" + dataLine("skills_first_half.txt", 20) + "\",7,2,\""),
              std::string::npos)
        << csv.body;
    EXPECT_NE(csv.body.find("\"<script>x</script>\",2,19,\"" + dataLine("skills_second_half.txt", 20) + "\",4,0,\""),
              std::string::npos);
    EXPECT_NE(csv.body.find("\"ali\",1,26,\"" + dataLine("skills_first_half.txt", 27) + "\",0,0,\"\"\r\n"),
              std::string::npos);
}

// The two requests before the change give the server a chance to remember the old password; those
// after it show that a remembered password does not outlive the stored one. The change comes from
// another process, so the server has to notice it through the database.
TEST_F(ServerTest, AChangedPasswordIsForgottenAtOnce)
{
    freshStudent("changer", 1, "old-pass");
    ASSERT_EQ(login(port(), "changer", "old-pass"), "1");
    ASSERT_NE(countsAnswer(port(), 'p', "changer", "old-pass"), "");
    AddStudent(db, "changer", 2, "new-pass"); // while the server runs
    EXPECT_EQ(countsAnswer(port(), 'p', "changer", "old-pass"), "");
    EXPECT_EQ(upload(port(), 'u', 18, "changer", "old-pass", "1"), texts::kWrongCredentials);
    EXPECT_NE(countsAnswer(port(), 'p', "changer", "new-pass"), "");
    // The half was changed along with the password, so "2" shows that the whole record is fresh.
    EXPECT_EQ(login(port(), "changer", "new-pass"), "2");
}

TEST_F(ServerTest, ManyClientsAtOnceAreAllStored)
{
    constexpr int kClients = 12, kUploads = 20;
    for (int c = 0; c < kClients; ++c)
        freshStudent("crowd" + std::to_string(c), 1, "crowd-pass");
    std::atomic<int> notOk{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            const std::string name = "crowd" + std::to_string(c);
            for (int i = 1; i <= kUploads; ++i)
                if (uploadAttempt(port(), i % 2 ? 'u' : 'k', 17 + i % 12, name, "crowd-pass", i,
                                  attemptId(c * 1000 + i)) != "OK")
                    ++notOk;
        });
    // A teacher adding students meanwhile writes to the same file from another process.
    std::thread admin([&] {
        for (int i = 0; i < 3; ++i)
            AddStudent(db, "latecomer" + std::to_string(i), 2, "late-pass");
    });
    for (auto &t : clients)
        t.join();
    admin.join();
    EXPECT_EQ(notOk, 0);
    for (int c = 0; c < kClients; ++c) {
        const auto correct = parseCounts(countsAnswer(port(), 'p', "crowd" + std::to_string(c), "crowd-pass"));
        // Verdicts 7 and 19 were correct answers of skill 24: two, whatever co0 said.
        EXPECT_EQ(correct[17 + 19 % 12], 2) << c;
    }
    EXPECT_EQ(login(port(), "latecomer2", "late-pass"), "2");
}

// Servers of their own, for the switches of `serve`.

TEST(ServeTest, AnonymousCountsSwitchServesCountsWithoutPassword)
{
    TempDir dir;
    const std::string db = NewDatabase(dir, "db");
    AddStudent(db, "old", 1, "pass-old");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--allow-anonymous-counts"})) << server.error;
    ASSERT_EQ(upload(server.port(), 'u', 20, "old", "pass-old", "1"), "OK");
    const auto counts = parseCounts(Get(server.port(), "/aaxx/p.php?&st_na=old").body);
    ASSERT_EQ(counts.size(), 101u);
    EXPECT_EQ(counts[20], 1);
    EXPECT_EQ(Get(server.port(), "/aaxx/k.php?&st_na=nobody").body, "");
    // Uploads still need the password.
    EXPECT_EQ(upload(server.port(), 'u', 20, "old", "", "7"), texts::kWrongCredentials);
}

TEST(ServeTest, ForumUrlRedirects)
{
    TempDir dir;
    ServerProcess server;
    ASSERT_TRUE(server.start(NewDatabase(dir, "db"), dir.path().string(), {"--forum-url", "https://forum.example/t/3"}))
        << server.error;
    const auto r = Get(server.port(), "/vb/showthread.php?t=3");
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.header("location"), "https://forum.example/t/3");
    // A target that is not a web address is refused when the command is read, with exit code 2,
    // the code this program uses for wrong usage.
    EXPECT_EQ(RunCommand({"serve", "--db", NewDatabase(dir, "db"), "--forum-url", "javascript:alert(1)"}).exitCode, 2);
}

// Waits for the process itself instead of calling stop(), since stop() sends SIGTERM and SIGINT
// has to be tried as well.
TEST(ServeTest, StopsCleanlyOnSigtermAndSigint)
{
    for (int sig : {SIGTERM, SIGINT}) {
        TempDir dir;
        ServerProcess server;
        ASSERT_TRUE(server.start(NewDatabase(dir, "db"), dir.path().string())) << server.error;
        ASSERT_EQ(Get(server.port(), "/aaxx/msg.php?&st_na=msg").status, 200);
        ::kill(server.pid(), sig);
        int status = 0;
        ASSERT_EQ(waitpid(server.pid(), &status, 0), server.pid());
        // True only if the process ended by exiting. One that the signal simply killed would fail
        // here, and its exit status would mean nothing.
        EXPECT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
        EXPECT_NE(server.output().find("stopped"), std::string::npos);
        server.kill(); // already reaped; only forgets the pid
    }
}

TEST(ServeTest, ListensOnlyOnTheAddressGiven)
{
    TempDir dir;
    const std::string portFile = dir.file("port");
    ServerProcess first;
    ASSERT_TRUE(first.start(NewDatabase(dir, "db"), dir.path().string())) << first.error;
    // Same port taken: refused, unless a free port may be taken instead.
    const std::string taken = "127.0.0.1:" + std::to_string(first.port());
    const auto refused = RunCommand({"serve", "--db", NewDatabase(dir, "db2"), "--listen", taken});
    // Exit code 1 stands for a command that was understood but could not be carried out, in
    // contrast to 2 for wrong usage.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot listen"), std::string::npos);

    TempDir dir2;
    ServerProcess second;
    // The same occupied address as before, but with the fallback switch the server has to come up
    // on another port.
    ASSERT_TRUE(second.start(NewDatabase(dir2, "db"), dir2.path().string(), {"--listen", taken, "--fallback-free-port"}));
    EXPECT_NE(second.port(), first.port());

    TempDir dir3;
    ServerProcess other;
    ASSERT_TRUE(other.start(NewDatabase(dir3, "db"), dir3.path().string(), {"--listen", "127.0.0.2:0"})) << other.error;
    EXPECT_EQ(SendRaw(other.port(), "GET /aaxx/msg.php HTTP/1.1\r\nConnection: close\r\n\r\n", "127.0.0.2").status, 200);
    EXPECT_EQ(SendRaw(other.port(), "GET /aaxx/msg.php HTTP/1.1\r\nConnection: close\r\n\r\n", "127.0.0.1").status, 0);
}

TEST(CommandTest, CommandsRefuseBadInputAndChangeNothing)
{
    TempDir dir;
    const std::string db = NewDatabase(dir, "db");
    // `input` is what the command reads as the password. The rows cover a half that is wrong or
    // absent, names too long, blank or with a colon, passwords too short or absent, a password
    // given as an argument, and commands that are incomplete or unknown. The colon matters for
    // teachers because Basic authentication separates name and password at the first one.
    struct Case {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"add-student", "--db", db, "--name", "x", "--half", "3"}, "pass1\n"},
        {{"add-student", "--db", db, "--name", "x"}, "pass1\n"},
        {{"add-student", "--db", db, "--name", std::string(41, 'n'), "--half", "1"}, "pass1\n"},
        {{"add-student", "--db", db, "--name", "  ", "--half", "1"}, "pass1\n"},
        {{"add-student", "--db", db, "--name", "x", "--half", "1"}, "abc\n"},
        {{"add-student", "--db", db, "--name", "x", "--half", "1"}, ""},
        {{"add-teacher", "--db", db, "--name", "a:b"}, "pass1\n"},
        {{"add-student", "--db", db, "--name", "x", "--half", "1", "--password", "p"}, "pass1\n"},
        {{"set-message", "--db", db}, ""},
        {{"frobnicate"}, ""},
        {{}, ""},
    };
    for (const auto &c : cases) {
        const auto r = RunCommand(c.args, c.input);
        EXPECT_EQ(r.exitCode, 2) << (c.args.empty() ? "" : c.args[0]) << " " << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // An empty report proves that none of the refused add-student commands left a student behind.
    const auto report = RunCommand({"report", "--db", db});
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_EQ(report.out, "no students\n");
    EXPECT_EQ(RunCommand({"report", "--db", dir.file("missing/folder/db")}).exitCode, 1);
}

TEST(CommandTest, ConnectionStringsWithAPasswordAreRefusedNeverTakenAsFiles)
{
    for (const std::string location :
         {"POSTGRESQL://u:pw-123@localhost/x", "postgres://u:pw-123@localhost/x", "dbname=x password=pw-123",
          "postgresql://u@localhost/x?PGPASSWORD=pw-123"}) {
        for (const auto &args : {std::vector<std::string>{"report", "--db", location},
                                 {"serve", "--db", location, "--listen", "127.0.0.1:0"},
                                 {"migrate", "--from", location, "--to", "postgresql://u@localhost/y"}}) {
            const auto r = RunCommand(args);
            EXPECT_EQ(r.exitCode, 2) << args[0] << " " << location << ": " << r.err;
            EXPECT_NE(r.err.find("carries a password"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("pw-123"), std::string::npos) << "the password is echoed";
        }
        EXPECT_FALSE(std::filesystem::exists(location)) << "made an SQLite file named " << location;
    }
}

TEST(CommandTest, ReportAndDemoFromTheCommandLine)
{
    TempDir dir;
    const std::string db = NewDatabase(dir, "db");
    const auto first = RunCommand({"demo", "--db", db});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // "  first half   name: N   password: P"
    const auto account = [](const std::string &out, const std::string &label) {
        const size_t at = out.find(label);
        std::istringstream line(out.substr(at + label.size()));
        std::string word, name, password;
        line >> word >> name >> word >> password;
        return std::pair{name, password};
    };
    const auto [name1, pass1] = account(first.out, "first half");
    const auto [name2, pass2] = account(first.out, "second half");
    EXPECT_FALSE(name1.empty());
    EXPECT_GE(pass1.size(), 8u);

    std::string pass1b = pass1;
    if (db.rfind("postgres", 0) == 0) {
        // Nothing lies beside a PostgreSQL database: its demo passwords are new on every run.
        EXPECT_NE(first.out.find("new passwords on every run"), std::string::npos) << first.out;
    } else {
        // The passwords are kept beside the database, for its owner only, and stay the
        // same at the next start, so a remembered password keeps working.
        const std::filesystem::path kept = db + ".demo-passwords";
        ASSERT_TRUE(std::filesystem::exists(kept));
        EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const auto again = RunCommand({"demo", "--db", db});
        EXPECT_EQ(account(again.out, "first half"), account(first.out, "first half"));
        EXPECT_EQ(account(again.out, "second half"), account(first.out, "second half"));
        EXPECT_EQ(account(again.out, "teacher"), account(first.out, "teacher"));

        // A password changed since is no longer the kept one: that account gets a new one.
        EXPECT_EQ(RunCommand({"add-student", "--db", db, "--name", name1, "--half", "1"}, "changed1\n").exitCode, 0);
        const auto third = RunCommand({"demo", "--db", db});
        const auto [name1b, changedPassword] = account(third.out, "first half");
        EXPECT_EQ(name1b, name1);
        pass1b = changedPassword;
        EXPECT_NE(pass1b, pass1);
        EXPECT_NE(pass1b, "changed1");
        EXPECT_EQ(account(third.out, "second half").second, pass2);
    }

    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    EXPECT_EQ(login(server.port(), name1, pass1b), "1");
    if (pass1b != pass1) {
        EXPECT_EQ(login(server.port(), name1, pass1), texts::kWrongCredentials);
    }
    EXPECT_EQ(login(server.port(), name2, pass2), "2");
    SeedCount(db, name1, 'k', 21, 3);
    EXPECT_EQ(upload(server.port(), 'k', 21, name1, pass1b, "4"), "OK");
    EXPECT_FALSE(Get(server.port(), "/aaxx/msg.php?&st_na=msg").body.empty());

    const auto text = RunCommand({"report", "--db", db});
    EXPECT_NE(text.out.find(name1 + " (half 1)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("skill 21"), std::string::npos);
    const auto csv = RunCommand({"report", "--db", db, "--csv"});
    EXPECT_NE(csv.out.find("\"" + name1 + "\",1,21,\"" + dataLine("skills_first_half.txt", 22) + "\",0,4,\""),
              std::string::npos)
        << csv.out;
}

} // namespace

// Checking a password at login may be turned away under load, but students whose password is
// already remembered must not feel it. Sixty logins run in parallel while the main thread uploads
// and fetches counts, and none of these requests may be answered as busy.
TEST_F(ServerTest, ABurstOfLoginsIsAnsweredWhileStudentsGoOnPractising)
{
    const std::string password = freshStudent("burst", 1, "burst-pass");
    ASSERT_EQ(login(port(), "burst", password), "1"); // remembered from now on
    std::atomic<int> accepted{0}, busy{0}, other{0};
    std::vector<std::thread> logins;
    for (int i = 0; i < 60; ++i)
        logins.emplace_back([&] {
            // The conditional picks one of the three counters itself, not a copy, so each answer
            // raises exactly one of them. Anything but success or "busy", a lockout or a lost
            // connection for instance, ends up in `other`.
            const std::string answer = login(port(), "burst", password);
            (answer == "1" ? accepted : answer == texts::kServerBusy ? busy : other)++;
        });
    // Meanwhile a student who signed in reads and writes as usual.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(upload(port(), 'u', 20, "burst", password, std::to_string(i)), "OK");
        // at() throws if the answer is too short, so a refused fetch cannot pass unnoticed.
        EXPECT_EQ(Split(countsAnswer(port(), 'p', "burst", password), "---").at(20), std::to_string(i));
    }
    for (auto &t : logins)
        t.join();
    // How many logins are accepted depends on the machine, so the test asks only for at least one
    // and for a total of 60 with the busy ones.
    EXPECT_EQ(other.load(), 0);
    EXPECT_GT(accepted.load(), 0);
    EXPECT_EQ(accepted + busy, 60);
    EXPECT_EQ(login(port(), "burst", password), "1"); // the burst over, logins go through again
}
