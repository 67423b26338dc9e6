/*
 * Drives a practice session against a fake server, a fake screen and recorded messages, and checks
 * what happens in which order. The fakes write to one shared log, so a single list comparison
 * shows whether a message, a redraw or a request came first. A verdict runs through announcement,
 * redraw if it was right, upload, upload message and the fetching of both count lists. The
 * remaining tests choose a skill or change the user's name, which lead to only a part of that
 * path.
 */
#include "practice/practice_session.h"
#include "practice/texts.h"
#include "support/fake_http.h"
#include "platform/attempt_id.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace tamreen;
using tamreen::testing::FakeHttp;

namespace {
// One log of everything that happens, in order: requests, messages, redraws.
struct Log {
    QStringList events;
};

class RecordingMessages : public Messages {
public:
    explicit RecordingMessages(Log &log) : m_log(log) {}
    void show(const QString &text) override { m_log.events << QStringLiteral("MSG ") + text; }

private:
    Log &m_log;
};

// Stands in for the practice screen: the tests set the public fields as input, and the session
// writes the two counters back into ls and lk.
class FakeView : public PracticeScreenView {
public:
    explicit FakeView(Log &log) : m_log(log) {}
    int listPosition() const override { return position; }
    QString userName() const override { return user; }
    QString password() const override { return pass; }
    void setCorrectCounter(const QString &t) override { ls = t; }
    void setWrongCounter(const QString &t) override { lk = t; }
    void hideAllPanels() override {}
    bool showPanelAndGenerate(int p) override
    {
        // The counter text goes into the event, so the log also proves that the new count was on
        // show before the redraw.
        m_log.events << QStringLiteral("DRAW %1 ls=%2").arg(p).arg(ls);
        ++draws;
        return p < panels;
    }
    // The exercise on show is the draw's: a description read after the redraw would
    // name the next exercise, not the one judged.
    QString exerciseDescription() const override { return describe ? QStringLiteral("exercise %1").arg(draws) : QString(); }
    QStringList judgedEntries() const override { return entries; }
    bool describe = false;
    int draws = 0;
    QStringList entries;
    int position = 1;
    int panels = 9;
    // The spaces around the name are deliberate test input: the expected requests carry plain
    // "ali", so the session has to trim it.
    QString user = QStringLiteral(" ali ");
    QString pass = QStringLiteral("pw");
    QString ls, lk;

private:
    Log &m_log;
};

struct Screen {
    // Members are built in this order and hold references to those above them. The log must come
    // first and the session last; moving them would hand out references to objects not yet built.
    Log log;
    FakeHttp http{&log.events};
    RecordingMessages messages{log};
    FakeView view{log};
    SeededRandomSource source{1};
    Drawing drawing{source};
    SkillsClient client{http, QStringLiteral("http://h/")};
    // The 18 is added to the list position to get the skill number: position 1, the view's
    // default, is skill 19, and position 2 is skill 20.
    PracticeSession session{client, messages, view, drawing, 18};
    // A fixed id makes the whole upload address predictable, so the tests can compare it character
    // by character.
    Screen() { session.setAttemptIdSource([] { return QString::fromLatin1(kAttemptId); }); }
    static constexpr const char kAttemptId[] = "00112233445566778899aabbccddeeff";
};

// What follows the upload's own values of an upload when the panel tells nothing.
const QString kNoDescription = QStringLiteral("&aid=00112233445566778899aabbccddeeff&ex=&en=&sol=0");

QString msg(const char *text) { return QStringLiteral("MSG ") + QString::fromUtf8(text); }
} // namespace

TEST(ApplyVerdict, CorrectAnnouncesRedrawsUploadsThenRefreshes)
{
    Screen s;
    s.session.CorrectCounts[19] = 4;
    // Spaces around OK are ignored, so this still brings the saved message. A line break is not:
    // "OK\n" is shown as it came in a test below.
    s.http.answers[QStringLiteral("mx/up19.php")] = " OK ";
    s.http.answers[QStringLiteral("aaxx/p.php")] = "0---0---0---0---0---0---0---0---0---0---0---0---0---0---0---0---0---0---0---5";
    s.http.answers[QStringLiteral("aaxx/k.php")] = "";
    s.session.ApplyVerdict(true);
    // The redraw comes before the upload, so the next exercise does not wait for the server. The
    // upload carries the raised count, 4 + 1 = 5, and the fetches follow it.
    const QStringList expected = {
        msg(texts::kCorrect),
        QStringLiteral("DRAW 1 ls=5"),
        QStringLiteral("GET mx/up19.php?&username=ali&password=pw&st_na=ali&co0=5") + kNoDescription,
        msg(texts::kSaved),
        QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
        QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw"),
    };
    EXPECT_EQ(s.log.events, expected);
    EXPECT_EQ(s.view.ls, QStringLiteral("5"));
    EXPECT_EQ(s.view.lk, QStringLiteral("0"));
}

TEST(ApplyVerdict, WrongAnnouncesUploadsAndKeepsTheExercise)
{
    Screen s;
    s.session.WrongCounts[19] = 3;
    s.http.answers[QStringLiteral("mx/kp19.php")] = "ok";
    // This shorter key answers both p.php and k.php.
    s.http.answers[QStringLiteral("aaxx/")] = "";
    s.session.ApplyVerdict(false);
    // No DRAW event stands here: after a wrong answer the same exercise stays for another try.
    const QStringList expected = {
        msg(texts::kWrong),
        QStringLiteral("GET mx/kp19.php?&username=ali&password=pw&st_na=ali&co0=4") + kNoDescription,
        QStringLiteral("MSG ok"), // anything but "OK" is shown as it came
        QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
        QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw"),
    };
    EXPECT_EQ(s.log.events, expected);
}

TEST(ApplyVerdict, UploadAnswersOtherThanOkAreShownUnchanged)
{
    for (const QByteArray &answer : {QByteArray("OK\n"), QByteArray(""), QByteArray("<html>500</html>")}) {
        Screen s;
        s.http.answers[QStringLiteral("mx/")] = answer;
        s.http.answers[QStringLiteral("aaxx/")] = "";
        s.session.ApplyVerdict(false);
        // Stops before the index below could run past the end; entry 2 follows the verdict message
        // and the upload request.
        ASSERT_GE(s.log.events.size(), 3);
        EXPECT_EQ(s.log.events[2], QStringLiteral("MSG ") + QString::fromUtf8(answer));
    }
}

TEST(ApplyVerdict, WithoutConnectionTheCountsStayAndOneMessageShows)
{
    Screen s;
    s.session.CorrectCounts[19] = 7;
    s.session.WrongCounts[19] = 2;
    s.session.ApplyVerdict(true); // nothing answers
    // The verdict itself and one connection message, although the upload and both fetches all
    // fail.
    EXPECT_EQ(s.log.events.filter(QStringLiteral("MSG ")).size(), 2);
    EXPECT_EQ(s.log.events.count(msg(texts::kNoConnection)), 1);
    EXPECT_EQ(s.log.events.filter(QStringLiteral("GET aaxx/")).size(), 2); // the fetches still ran
    EXPECT_EQ(s.session.CorrectCounts[19], 8);
    EXPECT_EQ(s.session.WrongCounts[19], 2);
    EXPECT_EQ(s.view.ls, QStringLiteral("8"));
}

TEST(ApplyVerdict, ACountAtTheTopStaysThere)
{
    Screen s;
    s.session.WrongCounts[19] = 32767;
    s.http.answers[QStringLiteral("mx/")] = "OK";
    s.session.ApplyVerdict(false);
    // The upload repeats 32767, so one more wrong answer neither raises the count nor wraps it
    // round to a negative number.
    EXPECT_TRUE(s.log.events.contains(QStringLiteral("GET mx/kp19.php?&username=ali&password=pw&st_na=ali&co0=32767") +
                                      kNoDescription));
}

TEST(ApplyVerdict, TheUploadCarriesTheJudgedExerciseNotTheNextOne)
{
    Screen s;
    s.view.describe = true;
    // Entries are joined by line breaks and then percent-encoded. The empty second box keeps its
    // place as %0A%0A, and the & becomes %26, as it would otherwise begin a new parameter.
    s.view.entries = {QStringLiteral("3"), QString(), QStringLiteral("a&b")};
    s.http.answers[QStringLiteral("mx/")] = "OK";
    s.http.answers[QStringLiteral("aaxx/")] = "";
    s.session.ApplyVerdict(true, 2); // draws exercise 1 before the upload; the answer had been shown
    const QStringList uploads = s.log.events.filter(QStringLiteral("GET mx/up19.php"));
    // "exercise 0" proves that the description was read before the redraw raised the view's draw
    // number to 1.
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_TRUE(uploads[0].endsWith(QStringLiteral("&co0=1&aid=00112233445566778899aabbccddeeff&ex=exercise%200"
                                                   "&en=3%0A%0Aa%26b&sol=2")))
        << uploads[0].toStdString();
}

TEST(ApplyVerdict, EveryVerdictHasAnIdOfItsOwnFromTheSystemsRandomSource)
{
    Screen s;
    s.session.setAttemptIdSource(NewAttemptId); // what the program uses
    s.http.answers[QStringLiteral("mx/")] = "OK";
    s.http.answers[QStringLiteral("aaxx/")] = "";
    QSet<QString> ids;
    for (int i = 0; i < 20; ++i) {
        s.session.ApplyVerdict(i % 2 == 0);
        // The log grows over all rounds, so the last upload is the one of this verdict.
        const QString upload = s.log.events.filter(QStringLiteral("GET mx/")).last();
        const QString id = upload.section(QStringLiteral("&aid="), 1).section(QLatin1Char('&'), 0, 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 20);
}

TEST(ApplyVerdict, AnUploadOutsideAVerdictTellsOfNoAttempt)
{
    Screen s;
    s.http.answers[QStringLiteral("mx/")] = "OK";
    // Calling upc directly, with count 3 and skill 19, leaves out aid, ex, en and sol; those
    // belong to a judged attempt.
    s.session.upc(3, 19);
    EXPECT_EQ(s.log.events.first(), QStringLiteral("GET mx/up19.php?&username=ali&password=pw&st_na=ali&co0=3"));
}

TEST(SelectSkill, ResetsTheQuestionCounterAbove88)
{
    Screen s;
    // 88 is the highest value that stays; 89 starts again at 0.
    s.drawing.QuestionCounter = 88;
    s.session.SelectSkill();
    EXPECT_EQ(s.drawing.QuestionCounter, 88);
    s.drawing.QuestionCounter = 89;
    s.session.SelectSkill();
    EXPECT_EQ(s.drawing.QuestionCounter, 0);
}

TEST(SelectSkill, ShowsTheCountsOfTheSelectedSkillWithoutARequest)
{
    Screen s;
    s.session.CorrectCounts[20] = 6;
    s.session.WrongCounts[20] = 1;
    s.view.position = 2;
    s.session.SelectSkill();
    EXPECT_EQ(s.view.ls, QStringLiteral("6"));
    EXPECT_EQ(s.view.lk, QStringLiteral("1"));
    EXPECT_TRUE(s.log.events.filter(QStringLiteral("GET")).isEmpty());
    s.view.position = -1; // nothing chosen: counters only, no panel
    s.session.SelectSkill();
    // Still the one redraw from position 2: position -1 adds none.
    EXPECT_EQ(s.log.events.filter(QStringLiteral("DRAW")).size(), 1);
}

TEST(IdentityChanged, FetchesOnlyForANonBlankName)
{
    Screen s;
    s.http.answers[QStringLiteral("aaxx/")] = "";
    s.view.user = QStringLiteral("   ");
    s.session.identityChanged();
    EXPECT_TRUE(s.log.events.isEmpty());
    s.view.user = QStringLiteral("ali");
    s.session.identityChanged();
    EXPECT_EQ(s.log.events, (QStringList{QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
                                          QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw")}));
}

TEST(IdentityChanged, DuringTheHandOverAFailureIsLeftToTheLogin)
{
    Screen s;
    // No reply is set up, so the fetches fail. The failure can still be read from requestFailed,
    // but no message is shown while the hand-over runs.
    s.session.setHandingOver(true);
    s.session.identityChanged();
    EXPECT_TRUE(s.session.requestFailed());
    EXPECT_TRUE(s.log.events.filter(QStringLiteral("MSG")).isEmpty());
}
