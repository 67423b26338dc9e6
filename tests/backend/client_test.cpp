// The program's own client code (SkillsClient over real libcurl) against the real
// tamreen-server: the addresses it builds are the ones the server answers.

#include "server_harness.h"
#include "texts.h"

#include "platform/http_get.h"
#include "server/skills_client.h"
#include "platform/attempt_id.h"

#include <gtest/gtest.h>

using namespace harness;
namespace texts = tamreen::backend::texts;
using tamreen::CountKind;

namespace {

// As typed into the login boxes: Arabic, spaces, and every character that
// means something in an address.
const QString kName = QStringLiteral(" نور & = # + % 2 ");
// The "%x" is no valid escape and a bare + may be read as a space, so the login works only if the
// client encodes both.
const QString kPassword = QStringLiteral(" سر&=#+%x ");

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class ClientTest : public ::testing::Test {
protected:
    // The student and the message are stored before the server starts. The client comes last,
    // because its address needs the port of the running server.
    void SetUp() override
    {
        db = NewDatabase(dir);
        // Stored trimmed, as the server trims every request.
        AddStudent(db, kName.trimmed().toStdString(), 2, kPassword.trimmed().toStdString());
        ASSERT_EQ(RunCommand({"set-message", "--db", db, "صباح الخير"}).exitCode, 0);
        ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
        client = std::make_unique<tamreen::SkillsClient>(
            http, QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
    }

    TempDir dir;
    std::string db;
    ServerProcess server;
    // Declared before client, which is built on it, and so destroyed after it.
    tamreen::CurlHttpGet http;
    std::unique_ptr<tamreen::SkillsClient> client;
};

TEST_F(ClientTest, SignInFetchUploadAndFetchAgain)
{
    const auto message = client->FetchMessageOfDay();
    ASSERT_TRUE(message.ok);
    EXPECT_EQ(message.text, QStringLiteral("صباح الخير"));

    const auto login = client->SendLogin(kName, kPassword);
    ASSERT_TRUE(login.ok);
    EXPECT_EQ(login.text, QStringLiteral("2"));

    for (auto kind : {CountKind::Correct, CountKind::Wrong}) {
        const auto counts = client->FetchCounts(kind, kName, kPassword);
        ASSERT_TRUE(counts);
        EXPECT_EQ(*counts, tamreen::Counts{});
    }

    // A verdict with its attempt; the same attempt again (a retry) is no second verdict.
    tamreen::AttemptInfo first{tamreen::NewAttemptId(), QStringLiteral("٣/٤ + ١/٤ = ؟ & <b>"),
                               {QStringLiteral("4"), QStringLiteral("4 & 1")}, 1};
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 19, kName, kPassword, 1, &first).text, QStringLiteral("OK"));
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 19, kName, kPassword, 1, &first).text, QStringLiteral("OK"));
    tamreen::AttemptInfo second{tamreen::NewAttemptId(), {}, {}, 0}; // a panel that cannot describe its exercise
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(client->UploadCount(CountKind::Wrong, 19, kName, kPassword, 1, &second).text, QStringLiteral("OK"));
    // An older program's upload: the stored count plus one.
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 19, kName, kPassword, 2).text, QStringLiteral("OK"));
    SeedCount(db, kName.trimmed().toStdString(), 'u', 17, 32766);
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 17, kName, kPassword, 32767).text, QStringLiteral("OK"));

    const auto correct = client->FetchCounts(CountKind::Correct, kName, kPassword);
    const auto wrong = client->FetchCounts(CountKind::Wrong, kName, kPassword);
    ASSERT_TRUE(correct && wrong);
    tamreen::Counts expectedCorrect{}, expectedWrong{};
    expectedCorrect[19] = 2;
    expectedCorrect[17] = 32767;
    expectedWrong[19] = 1;
    EXPECT_EQ(*correct, expectedCorrect);
    EXPECT_EQ(*wrong, expectedWrong);
    // The last verdicts of skill 19, oldest first: right, wrong, right.
    EXPECT_EQ(client->FetchRecentVerdicts(19, kName, kPassword),
              (QList<tamreen::RecentVerdict>{{true, 1}, {false, 0}, {true, 0}})); // the first after the steps
    EXPECT_EQ(client->FetchRecentVerdicts(20, kName, kPassword), QList<tamreen::RecentVerdict>{});
    // Checked like an upload: a wrong password is "not offered", never a message.
    EXPECT_EQ(client->FetchRecentVerdicts(19, kName, QStringLiteral("wrong-pass")), std::nullopt);
}

TEST_F(ClientTest, ACountSetByHandIsRefusedAndNothingIsStored)
{
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 18, kName, kPassword, 1).text, QStringLiteral("OK"));
    for (const int forged : {0 /* a repeat of nothing: 1 is stored */, 9999, 3}) {
        const auto answer = client->UploadCount(CountKind::Correct, 18, kName, kPassword, forged).text;
        EXPECT_EQ(answer, text(texts::kCountNotNext)) << forged;
    }
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 18, kName, kPassword, 1).text, QStringLiteral("OK")); // a repeat
    EXPECT_EQ((*client->FetchCounts(CountKind::Correct, kName, kPassword))[18], 1);
    EXPECT_NE(server.accessLog().find("upload refused"), std::string::npos) << "refusals are logged";
}

TEST_F(ClientTest, RefusalsReachTheStudentAsTheServersText)
{
    // Differs from the right password only in its last letter.
    const QString wrongPassword = QStringLiteral("سر&=#+%y");
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 19, kName, wrongPassword, 5).text, text(texts::kWrongCredentials));
    // The skills end at 100, so 101 is the first number past them.
    EXPECT_EQ(client->UploadCount(CountKind::Correct, 101, kName, kPassword, 5).text, text(texts::kBadSkillNumber));
    EXPECT_EQ(client->UploadCount(CountKind::Wrong, 19, kName, kPassword, 32768).text, text(texts::kBadCount));
    EXPECT_EQ(client->UploadCount(CountKind::Wrong, 19, kName, kPassword, -1).text, text(texts::kBadCount));
    // Without the right password the counts answer is empty: all zeros.
    EXPECT_EQ(*client->FetchCounts(CountKind::Correct, kName, wrongPassword), tamreen::Counts{});
    EXPECT_EQ(*client->FetchCounts(CountKind::Correct, QString(), QString()), tamreen::Counts{});
    // The right password shows that none of the four refused uploads left a count.
    EXPECT_EQ(*client->FetchCounts(CountKind::Correct, kName, kPassword), tamreen::Counts{}); // nothing was stored

    EXPECT_EQ(client->SendLogin(kName, wrongPassword).text, text(texts::kWrongCredentials));
    // With the login just above, these make five wrong ones in a row. That is enough for the lock
    // even if the refused upload and fetch before them did not count.
    for (int i = 0; i < 4; ++i)
        client->SendLogin(kName, wrongPassword);
    EXPECT_EQ(client->SendLogin(kName, kPassword).text, text(texts::kTooManyAttempts));
}

} // namespace
