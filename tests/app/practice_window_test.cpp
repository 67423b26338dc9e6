/*
 * Exercises the practice windows of both halves through a real login: signIn() sets the server's
 * answers and returns the window, choose() picks a skill, and a click on the panel's confirm
 * button gives a verdict or a refusal. After a verdict the tests follow the upload, the "saved"
 * notice and the two fetches that refresh the counts, all read from the fixture's log. Signing in
 * fills that log too, so tests that compare whole lists clear it just before the click.
 */
#include "app_fixture.h"
#include "practice/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {
QString msg(const char *text) { return QStringLiteral("MSG ") + QString::fromUtf8(text); }

// Signs in and returns the practice window shown.
PracticeWindow *signIn(LoginFixture &fx, const QByteArray &half)
{
    fx.http.answers[QStringLiteral("mmxx/")] = half;
    fx.http.answers[QStringLiteral("aaxx/")] = "";
    // OK is the answer to an upload that leads to the "saved" notice; any other text is shown to
    // the user instead.
    fx.http.answers[QStringLiteral("mx/")] = "OK";
    Form1 &form = fx.start();
    form.Text4()->setText(QStringLiteral("ali"));
    form.Text5()->setText(QStringLiteral("pw"));
    form.Command3()->click();
    return fx.shown;
}

void choose(QComboBox *co, int position)
{
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    co->setCurrentIndex(position);
    emit co->activated(position);
}

int visiblePanels(PracticeWindow *w)
{
    int n = 0;
    // isVisibleTo() asks whether the panel would show if the window did, so the count does not
    // depend on the window being on the screen.
    for (SkillPanel *p : w->panels())
        n += p->isVisibleTo(w) ? 1 : 0;
    return n;
}
} // namespace

TEST(PracticeWindow, EverySkillShowsItsOwnPanelAndJudges)
{
    for (const QByteArray half : {QByteArray("1"), QByteArray("2")}) {
        LoginFixture fx;
        PracticeWindow *w = signIn(fx, half);
        ASSERT_TRUE(w);
        const int expectedPanels = half == "1" ? 9 : 12;
        ASSERT_EQ(w->panels().size(), expectedPanels);
        for (int p = 0; p < expectedPanels; ++p) {
            choose(w->Co(), p);
            ASSERT_EQ(visiblePanels(w), 1);
            SkillPanel *panel = w->panels()[p];
            ASSERT_TRUE(panel->isVisibleTo(w)) << p;
            EXPECT_EQ(panel->confirmButton()->text(), QString::fromUtf8(texts::kConfirm));
            fx.log.events.clear();
            // Nothing has been entered. Some panels judge that as an answer, others refuse it with
            // a message of their own, and both outcomes are accepted below.
            panel->confirmButton()->click();
            const QStringList messages = fx.log.messages();
            ASSERT_FALSE(messages.isEmpty()) << "position " << p;
            if (messages[0] == msg(texts::kWrong) || messages[0] == msg(texts::kCorrect)) {
                // A verdict: its upload carries this screen's skill number, then both fetches.
                const int skill = (half == "1" ? 18 : 17) + p;
                const QStringList requests = fx.log.requests();
                ASSERT_EQ(requests.size(), 3) << "position " << p;
                EXPECT_TRUE(requests[0].contains(QStringLiteral("php?&username=ali")));
                // "p23.php" is found in both up23.php and kp23.php, so the check holds for right
                // and wrong verdicts alike.
                EXPECT_TRUE(requests[0].contains(QStringLiteral("p%1.php").arg(skill))) << requests[0].toStdString();
                EXPECT_EQ(messages.value(1), msg(texts::kSaved));
            } else {
                EXPECT_TRUE(fx.log.requests().isEmpty()) << "a refusal sends nothing, position " << p;
            }
        }
    }
}

TEST(PracticeWindow, CountersFollowTheServer)
{
    LoginFixture fx;
    PracticeWindow *w = signIn(fx, "1");
    ASSERT_TRUE(w);
    // Positions 0 to 100, all zero except 23, which is 18 + 5: the first half's skill at position
    // 5. Reading any other piece would show 0.
    QStringList pieces(101, QStringLiteral("0"));
    pieces[23] = QStringLiteral("8");
    fx.http.answers[QStringLiteral("aaxx/k.php")] = pieces.join(QStringLiteral("---")).toUtf8();
    choose(w->Co(), 5); // the angles: a fixed key, nothing chosen is wrong
    w->panels()[5]->confirmButton()->click();
    // The 8 was put on the server after signing in, so it can reach the label only through a later
    // fetch.
    EXPECT_EQ(w->lk()->text(), QStringLiteral("8"));
    const QStringList uploads = fx.log.requests().filter(QStringLiteral("GET mx/kp23.php"));
    ASSERT_EQ(uploads.size(), 1);
    // The upload's own values first, then the verdict's attempt.
    EXPECT_TRUE(uploads[0].startsWith(QStringLiteral("GET mx/kp23.php?&username=ali&password=pw&st_na=ali&co0=1&aid=")))
        << uploads[0].toStdString();
}

TEST(PracticeWindow, AnExtraRecordListsASkillWithoutAPanel)
{
    // Ten records but nine panels: the tenth name is listed, and choosing it hides the previous
    // panel instead of leaving the wrong exercise on view.
    LoginFixture fx(10, 12);
    PracticeWindow *w = signIn(fx, "1");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->Co()->count(), 10);
    choose(w->Co(), 9);
    EXPECT_EQ(visiblePanels(w), 0);
    EXPECT_EQ(w->ls()->text(), QStringLiteral("0"));
}

TEST(PracticeWindow, OnTheFirstHalfScreenOnlyThePasswordLabelFetches)
{
    LoginFixture fx;
    PracticeWindow *w = signIn(fx, "1");
    ASSERT_TRUE(w);
    // Signing in has already fetched twice, and those requests would spoil the counts below.
    fx.log.events.clear();
    // Since a new name alone fetches nothing here, the name has to be set before the password; the
    // other way round, the requests would carry the old name.
    w->l()->setText(QStringLiteral("other"));
    EXPECT_TRUE(fx.log.requests().isEmpty());
    w->l1()->setText(QStringLiteral("pw2"));
    EXPECT_EQ(fx.log.requests().size(), 2);
    // With a name of nothing but spaces, even the password label stays quiet, so the total remains
    // 2.
    w->l()->setText(QStringLiteral("   "));
    w->l1()->setText(QStringLiteral("pw3"));
    EXPECT_EQ(fx.log.requests().size(), 2);
}

TEST(PracticeWindow, TheExitButtonEndsTheProgram)
{
    LoginFixture fx;
    PracticeWindow *w = signIn(fx, "2");
    ASSERT_TRUE(w);
    bool exited = false;
    // The button sits in the practice window, but the signal to wait for is the login form's.
    QObject::connect(fx.form.get(), &Form1::exitRequested, [&] { exited = true; });
    w->Command10()->click();
    EXPECT_TRUE(exited);
    // "mx/" picks out the uploads alone: in "mmxx/" and "aaxx/" a second x stands before the
    // slash. Leaving saves no verdict.
    EXPECT_TRUE(fx.log.requests().filter(QStringLiteral("mx/")).isEmpty());
}

namespace {
// Types into every numeric box of the panel the answer it carries.
void typeExpectedAnswers(SkillPanel *panel)
{
    // This gives a right answer only on panels whose boxes each carry their own expected text; the
    // tests choose such panels.
    for (AnswerBox *box : panel->findChildren<AnswerBox *>())
        box->setText(box->ExpectedAnswer());
}
} // namespace

TEST(PracticeWindow, ARightAnswerCountsSavesAndDrawsAnew)
{
    LoginFixture fx;
    PracticeWindow *w = signIn(fx, "1");
    ASSERT_TRUE(w);
    choose(w->Co(), 0); // words to fractions: every box carries its own number
    SkillPanel *panel = w->panels()[0];
    const QStringList before = [&] {
        QStringList words;
        for (QLabel *label : panel->findChildren<QLabel *>())
            words << label->text();
        return words;
    }();
    typeExpectedAnswers(panel);
    QStringList pieces(101, QStringLiteral("0"));
    // Position 0 of the first half is skill 18, so this piece is the count the label must show
    // after the upload.
    pieces[18] = QStringLiteral("1");
    fx.http.answers[QStringLiteral("aaxx/p.php")] = pieces.join(QStringLiteral("---")).toUtf8();
    fx.log.events.clear();
    panel->confirmButton()->click();
    EXPECT_EQ(fx.log.messages(), (QStringList{msg(texts::kCorrect), msg(texts::kSaved)}));
    const QStringList requests = fx.log.requests();
    ASSERT_EQ(requests.size(), 3);
    // A right answer goes to up18.php, a wrong one to the kp page of its skill.
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("GET mx/up18.php?&username=ali&password=pw&st_na=ali&co0=1&aid=")));
    // The entries as typed, in judging order, travel with it.
    EXPECT_FALSE(requests[0].contains(QStringLiteral("&en=&"))) << requests[0].toStdString();
    // The counts are fetched after the upload; asked for earlier, they could not include the
    // answer just given.
    EXPECT_EQ(requests.mid(1), (QStringList{QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
                                            QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw")}));
    EXPECT_EQ(w->ls()->text(), QStringLiteral("1"));
    EXPECT_TRUE(panel->isVisibleTo(w));
    // The entries stay as typed; a new exercise stands beside them.
    QStringList after;
    for (QLabel *label : panel->findChildren<QLabel *>())
        after << label->text();
    // The new exercise leaves the panel with as many labels as it had before.
    EXPECT_EQ(after.size(), before.size());
}

TEST(PracticeWindow, AWrongAnswerMovesTheFocusToTheFirstWrongBox)
{
    LoginFixture fx;
    PracticeWindow *w = signIn(fx, "2");
    ASSERT_TRUE(w);
    w->show();
    choose(w->Co(), 0); // multiplying fractions: four boxes judged term by term
    SkillPanel *panel = w->panels()[0];
    typeExpectedAnswers(panel);
    const QList<AnswerBox *> boxes = panel->findChildren<AnswerBox *>();
    ASSERT_GE(boxes.size(), 2);
    AnswerBox *second = boxes[1];
    // One more digit makes a right entry wrong, as 6 becomes 61. The first box stays right, so the
    // focus has to pass over it.
    second->setText(second->text() + QStringLiteral("1"));
    w->activateWindow();
    // focusWidget() is null while no window of the program is active, so the click must wait for
    // the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    fx.log.events.clear();
    panel->confirmButton()->click();
    EXPECT_EQ(fx.log.messages().value(0), msg(texts::kWrong));
    EXPECT_EQ(QApplication::focusWidget(), second) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // Position 0 of the second half is skill 17.
    EXPECT_TRUE(fx.log.requests().value(0).startsWith(QStringLiteral("GET mx/kp17.php?")));
}

namespace {
// Logs the inline verdict's band and status line as they appear, among the requests.
class ShownLog : public QObject {
public:
    ShownLog(EventLog &log, PracticeWindow &w) : m_log(log), m_window(w)
    {
        // Qt drops a filter when its object is destroyed. The log is a local declared after the
        // fixture, so it goes before the window it watches.
        w.verdictBand()->installEventFilter(this);
        w.statusLine()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A Show event comes when a hidden label appears, and the text is read at that moment, so
        // it must be set before showing. A text changed on a label already visible is not logged.
        if (event->type() == QEvent::Show)
            m_log.events << (watched == m_window.verdictBand() ? QStringLiteral("BAND ") : QStringLiteral("STATUS ")) +
                                static_cast<QLabel *>(watched)->text();
        // False passes the event on, so the labels behave as they do without the log.
        return false;
    }

private:
    EventLog &m_log;
    PracticeWindow &m_window;
};
} // namespace

TEST(PracticeWindow, InTheInlineStyleTheVerdictIsABandAndSavedAQuietLineInTheSameOrder)
{
    LoginFixture fx;
    // start() copies the settings into the form's services, so the style must be chosen before
    // signing in.
    fx.settings.VerdictStyle = QStringLiteral("inline");
    PracticeWindow *w = signIn(fx, "1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->verdictStyle(), VerdictStyle::Inline);
    choose(w->Co(), 0);
    SkillPanel *panel = w->panels()[0];
    ShownLog shown(fx.log, *w);
    typeExpectedAnswers(panel);
    fx.log.events.clear();
    panel->confirmButton()->click();
    // The upload's attempt (its id random) follows its own values; the order is the point here.
    QStringList events = fx.log.events;
    ASSERT_EQ(events.size(), 5);
    EXPECT_TRUE(events[1].contains(QStringLiteral("&co0=1&aid="))) << events[1].toStdString();
    // Everything from the random id on is cut off, which leaves a text that can be compared
    // exactly.
    events[1] = events[1].section(QStringLiteral("&aid="), 0, 0);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("BAND ") + QString::fromUtf8(texts::kCorrect),
                           QStringLiteral("GET mx/up18.php?&username=ali&password=pw&st_na=ali&co0=1"),
                           QStringLiteral("STATUS ") + QString::fromUtf8(texts::kSaved),
                           QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
                           QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw")}));
    EXPECT_FALSE(w->verdictBand()->accessibleName().isEmpty()) << "the band says the verdict to a screen reader";

    // Whatever else the server answers is still a box, unchanged, and no "saved" line.
    fx.http.answers[QStringLiteral("mx/")] = "الحساب موقوف";
    fx.log.events.clear();
    panel->confirmButton()->click(); // the new exercise, unanswered: wrong
    EXPECT_EQ(fx.log.events.value(0), QStringLiteral("BAND ") + QString::fromUtf8(texts::kWrong));
    // The verdict stays in the band, while the server's own text still needs a box. The list holds
    // that text alone, so the inline style sends no verdict through the message service.
    EXPECT_EQ(fx.log.messages(), QStringList{QStringLiteral("MSG الحساب موقوف")});
    // The "saved" line of the first answer must be gone as well, or it would seem to belong to
    // this one.
    EXPECT_FALSE(w->statusLine()->isVisible());
}
