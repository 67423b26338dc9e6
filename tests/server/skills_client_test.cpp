/*
 * Checks the addresses the client builds, how it encodes values and how it reads what comes back,
 * with a fake in place of the network. Tests that need an answer first store it in the fake's
 * answers, under a full address or a part of one, then call the client and compare the result.
 * Asking for something that was not stored stands for a server that gave no answer. The tests of
 * ParseCountsList and IsCountsList need no client at all.
 */
#include "server/skills_client.h"
#include "support/fake_http.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>

using namespace tamreen;
using tamreen::testing::FakeHttp;

TEST(SkillsClient, BuildsEveryAddressByteForByte)
{
    // No answers are stored, because this test builds addresses and sends nothing.
    FakeHttp http{nullptr, QString()};
    SkillsClient c(http, QStringLiteral("http://h/"));
    // The & straight after the ? belongs to the expected text. Comparison is exact, so tidying it
    // away in the client would fail here.
    EXPECT_EQ(c.messageOfDayAddress(), QStringLiteral("http://h/aaxx/msg.php?&st_na=msg"));
    EXPECT_EQ(c.loginAddress(QStringLiteral("ali"), QStringLiteral("pw")),
              QStringLiteral("http://h/mmxx/login.php?&username=ali&password=pw"));
    EXPECT_EQ(c.countsAddress(CountKind::Correct, QStringLiteral("ali"), QStringLiteral("pw")),
              QStringLiteral("http://h/aaxx/p.php?&st_na=ali&password=pw"));
    // Wrong counts come from k.php and correct ones from p.php. Spaces around the name and
    // password are dropped here, unlike in the login address.
    EXPECT_EQ(c.countsAddress(CountKind::Wrong, QStringLiteral(" ali "), QStringLiteral(" pw ")),
              QStringLiteral("http://h/aaxx/k.php?&st_na=ali&password=pw"));
    // The skill number is part of the file name, kp19 for wrong and up7 for correct below, and the
    // name is sent twice, as username and as st_na.
    EXPECT_EQ(c.uploadAddress(CountKind::Wrong, 19, QStringLiteral("ali"), QStringLiteral("pw"), 4),
              QStringLiteral("http://h/mx/kp19.php?&username=ali&password=pw&st_na=ali&co0=4"));
    EXPECT_EQ(c.uploadAddress(CountKind::Correct, 7, QStringLiteral(" ali"), QStringLiteral("pw "), 12),
              QStringLiteral("http://h/mx/up7.php?&username=ali&password=pw&st_na=ali&co0=12"));
    EXPECT_EQ(c.signUpAddress(), QStringLiteral("http://h/mx/signup/"));
    EXPECT_EQ(c.forumAddress(), QStringLiteral("http://h/vb/showthread.php?t=3"));
    // The attempt follows the upload's own values, in UTF-8 whatever the server's encoding.
    const AttemptInfo attempt{QStringLiteral("00112233445566778899aabbccddeeff"), QStringLiteral("½ + ¼ = ?"),
                              {QStringLiteral("3"), QStringLiteral("4")}, 1};
    SkillsClient old(http, QStringLiteral("http://h/"), QStringLiteral("windows-1256"));
    // The ½ goes out as its two UTF-8 bytes, C2 BD, although this client encodes for windows-1256.
    // The entries 3 and 4 are joined by a line feed, which gives 3%0A4.
    EXPECT_EQ(old.uploadAddress(CountKind::Correct, 18, QStringLiteral("ali"), QStringLiteral("pw"), 2, &attempt),
              QStringLiteral("http://h/mx/up18.php?&username=ali&password=pw&st_na=ali&co0=2"
                             "&aid=00112233445566778899aabbccddeeff&ex=%C2%BD%20%2B%20%C2%BC%20%3D%20%3F&en=3%0A4&sol=1"));
    // Here the skill is a parameter of its own, and the & in the password becomes %26 so that it
    // does not start a new one.
    EXPECT_EQ(c.recentVerdictsAddress(19, QStringLiteral(" ali "), QStringLiteral("p&w")),
              QStringLiteral("http://h/aaxx/recent.php?&st_na=ali&password=p%26w&skill=19"));
}

TEST(SkillsClient, RecentVerdictsAreOnlyTheirCompactFormElseNotOffered)
{
    // No value means that the answer was not in the expected form; an empty list is a proper
    // answer with no verdicts in it. The two must stay apart.
    struct Case {
        QByteArray body;
        std::optional<QList<RecentVerdict>> verdicts;
    };
    // The second field is the number after the colon, 0 when there is none: "1:2" reads as {true,
    // 2}.
    const RecentVerdict right{true, 0}, wrong{false, 0};
    // Verdicts keep the order of the text, and twelve are accepted where thirteen are refused as a
    // whole. Spaces around the text are ignored, as in " 0 ", but a line feed is not, as in
    // "1,0\\n".
    const Case cases[] = {
        {"1,0,1", QList<RecentVerdict>{right, wrong, right}},
        {" 0 ", QList<RecentVerdict>{wrong}},
        {"", QList<RecentVerdict>{}},
        {"1,1,1,1,1,1,1,1,1,1,1,1", QList<RecentVerdict>(12, right)},
        // Given after the steps (":1") or after the answer was shown (":2").
        {"0,1:1,1:2", QList<RecentVerdict>{wrong, {true, 1}, {true, 2}}},
        {"1:3", std::nullopt},
        {"1:", std::nullopt},
        {":2", std::nullopt},
        {"1,1,1,1,1,1,1,1,1,1,1,1,1", std::nullopt}, // more than the server gives
        {"not found", std::nullopt},                 // an older server's 404
        {"<html>404</html>", std::nullopt},
        {"1,,0", std::nullopt},
        {"1,0\n", std::nullopt},
        {"\xD8\xA7\xD8\xB3\xD9\x85", std::nullopt}, // a refusal in Arabic
    };
    for (const auto &c : cases) {
        FakeHttp http;
        http.answers[QStringLiteral("aaxx/recent.php")] = c.body;
        SkillsClient client(http, QStringLiteral("http://h/"));
        // Optionals are compared, so an empty list where no value is wanted counts as a failure,
        // and the reverse too.
        EXPECT_EQ(client.FetchRecentVerdicts(19, QStringLiteral("ali"), QStringLiteral("pw")), c.verdicts)
            << c.body.toStdString();
    }
    // A server that does not answer gives the same result as one whose answer cannot be read: no
    // value.
    FakeHttp down; // no answer at all
    EXPECT_EQ(SkillsClient(down, QStringLiteral("http://h/")).FetchRecentVerdicts(19, QStringLiteral("a"), QStringLiteral("b")),
              std::nullopt);
}

TEST(SkillsClient, AddsTheMissingSlashToTheServerBase)
{
    FakeHttp http{nullptr, QString()};
    EXPECT_EQ(SkillsClient(http, QStringLiteral("http://h")).signUpAddress(), QStringLiteral("http://h/mx/signup/"));
}

TEST(SkillsClient, PercentEncodesEveryValue)
{
    FakeHttp http{nullptr, QString()};
    SkillsClient c(http, QStringLiteral("http://h/"));
    // The login sends the boxes as typed, spaces included.
    EXPECT_EQ(c.loginAddress(QStringLiteral(" a&b=c "), QStringLiteral("#?+% x")),
              QStringLiteral("http://h/mmxx/login.php?&username=%20a%26b%3Dc%20&password=%23%3F%2B%25%20x"));
    // The four signs - . _ ~ are unreserved in addresses and stay as they are. Each Arabic letter
    // takes two bytes in UTF-8, so three letters give six escapes.
    EXPECT_EQ(c.loginAddress(QStringLiteral("علي"), QStringLiteral("-._~")),
              QStringLiteral("http://h/mmxx/login.php?&username=%D8%B9%D9%84%D9%8A&password=-._~"));
    // The same three letters take one byte each in windows-1256: DA, E1, ED. An empty password
    // still sends its key, with nothing after the equals sign.
    SkillsClient old(http, QStringLiteral("http://h/"), QStringLiteral("windows-1256"));
    EXPECT_EQ(old.loginAddress(QStringLiteral("علي"), QString()),
              QStringLiteral("http://h/mmxx/login.php?&username=%DA%E1%ED&password="));
}

TEST(SkillsClient, TrimsAnswersOfSpacesOnly)
{
    FakeHttp http{nullptr, QString()};
    SkillsClient c(http, QStringLiteral("http://h/"));
    // Trimming stops at the first character that is not a space. The line feed at the end
    // therefore stays, and so does the space before it.
    http.answers[c.messageOfDayAddress()] = "  OK \n";
    EXPECT_EQ(c.FetchMessageOfDay().text, QStringLiteral("OK \n"));
    http.answers[c.loginAddress(QStringLiteral("a"), QStringLiteral("b"))] = "  2  ";
    const ServerAnswer login = c.SendLogin(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(login.ok);
    EXPECT_EQ(login.text, QStringLiteral("2"));
}

TEST(SkillsClient, ReportsAMissingAnswerApartFromAnEmptyOne)
{
    FakeHttp http{nullptr, QString()};
    SkillsClient c(http, QStringLiteral("http://h/"));
    // Nothing is stored for this address yet, so the call reports failure and not an empty text.
    EXPECT_FALSE(c.SendLogin(QStringLiteral("x"), QStringLiteral("y")).ok);
    EXPECT_FALSE(c.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y")).has_value());
    // An empty body is a real answer: it gives counts that are all zero, where a missing answer
    // gives no value.
    http.answers[c.countsAddress(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y"))] = "";
    const auto counts = c.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(*counts, Counts{});
}

TEST(ParseCountsList, ReadsPiecesBySeparator)
{
    // The map names the skills of interest; any skill left out of it is expected to be 0.
    struct Case { const char *answer; std::map<int, int> expected; };
    // Two separators in a row hold an empty piece, which is 0. Halves go to the even neighbour,
    // 3.5 to 4 and 2.5 to 2. Numbers beyond 16 bits are held at the ends of the range, so 40000
    // becomes 32767. Text that is no number reads as 0, which is why IsCountsList has to tell it
    // apart.
    const Case cases[] = {
        {"5---0---12", {{0, 5}, {1, 0}, {2, 12}}},
        {"7------3", {{0, 7}, {1, 0}, {2, 3}}},
        {"3.5---2.5", {{0, 4}, {1, 2}}},
        {"5---", {{0, 5}, {1, 0}}},
        {" 5 --- 3 ", {{0, 5}, {1, 3}}},
        {"", {}},
        {"<html>error</html>", {}},
        {"1----2", {{0, 1}, {1, -2}}}, // left to right without overlap: "1" and "-2"
        {"40000---  -40000", {{0, 32767}, {1, -32768}}},
    };
    for (const auto &c : cases) {
        const Counts counts = ParseCountsList(QString::fromUtf8(c.answer));
        // Goes over all the skills and not just those in the map, so a value that lands at a wrong
        // index is caught.
        for (int i = 0; i < kSkillCount; ++i) {
            const auto it = c.expected.find(i);
            const int want = it == c.expected.end() ? 0 : it->second;
            EXPECT_EQ(counts[size_t(i)], want) << c.answer << " at " << i;
        }
    }
}

TEST(ParseCountsList, IgnoresPiecesPastTheLastSkill)
{
    QStringList pieces;
    for (int i = 0; i < 150; ++i)
        pieces << QString::number(i);
    // The list runs from 0 to 149, each piece equal to its index, so a shift by one place would
    // show. Pieces past the last skill have to be dropped, not written beyond the end.
    const Counts counts = ParseCountsList(pieces.join(QStringLiteral("---")));
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[100], 100);
}

TEST(IsCountsList, TellsACountsListFromAnythingElse)
{
    struct Case { const char *answer; bool list; };
    // Signs, decimals and empty pieces are allowed, and so is an empty answer. Spaces may surround
    // a number but not split it, as in "1 2", and eleven digits in one piece are too many for a
    // count.
    const Case cases[] = {
        {"", true}, {"5---0---12", true}, {"7------3", true}, {" 5 --- 3 ", true}, {"3.5---2.5", true},
        {"-4---+2", true}, {"5---", true},
        {"<html>500</html>", false}, {"OK", false}, {"5---x", false}, {"12345678901", false},
        {"1 2", false}, {"\x01\x02", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsCountsList(QString::fromLatin1(c.answer)), c.list) << c.answer;
}

TEST(SkillsClient, AnAnswerThatIsNoCountsListIsNoAnswer)
{
    // Read as counts, an error page would become zeros that the next upload writes
    // over the student's real record.
    FakeHttp http{nullptr, QString()};
    SkillsClient c(http, QStringLiteral("http://h/"));
    const QString address = c.countsAddress(CountKind::Wrong, QStringLiteral("x"), QStringLiteral("y"));
    // The second body is given its length because it holds a zero byte; without it QByteArray
    // would stop there and keep two bytes of four. The third is digits alone, but far too long for
    // one count.
    for (const QByteArray &body : {QByteArray("<html><body>502 Bad Gateway</body></html>"), QByteArray("\xff\xfe\x00\x01", 4),
                                   QByteArray("456456456456456456")}) {
        // Replaces the body stored in the previous round, since the address stays the same.
        http.answers[address] = body;
        EXPECT_FALSE(c.FetchCounts(CountKind::Wrong, QStringLiteral("x"), QStringLiteral("y")).has_value()) << body.toStdString();
    }
}
