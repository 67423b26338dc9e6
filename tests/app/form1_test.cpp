/*
 * Drives the login screen from loading to the hand-over to a practice window, and checks the exact
 * requests, messages and opened addresses it causes. Most tests set the fake server's answers,
 * call start(), fill the two boxes, click and then read the fixture's log; an address without an
 * answer behaves as a lost connection. The remaining tests cover the helpers around the screen:
 * previews of a skill, the shortening of message texts and the placing of a verdict box.
 */
#include "app_fixture.h"
#include "app/texts.h"
#include "platform/message_box.h"
#include "practice/texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace tamreen;
using namespace tamreen::testing;

namespace {
QString msg(const char *text) { return QStringLiteral("MSG ") + QString::fromUtf8(text); }
}

TEST(Form1, LoadShowsTheMessageOfDayTrimmed)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("aaxx/msg.php")] = "  أهلا بكم \n ";
    Form1 &form = fx.start();
    EXPECT_EQ(fx.log.events, QStringList{QStringLiteral("GET aaxx/msg.php?&st_na=msg")});
    // Only spaces are trimmed: the two in front and the one at the end go, but the line break
    // stops the trimming, so it and the space before it stay.
    EXPECT_EQ(form.lmsg()->text(), QStringLiteral("أهلا بكم \n"));
    EXPECT_TRUE(QApplication::layoutDirection() == Qt::RightToLeft);
}

TEST(Form1, WithoutAServerTheDesignTextStaysAndNoMessageShows)
{
    LoginFixture fx;
    // No answer is set, so the request made while loading fails. That failure is silent, unlike
    // the one after a click on the login button.
    Form1 &form = fx.start();
    EXPECT_EQ(form.lmsg()->text(), QString::fromUtf8(texts::kMessageOfDayDesign));
    EXPECT_TRUE(fx.log.messages().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.Text4()->hasFocus()) << "nothing remembered: the name box";
}

TEST(Form1, AnswersChooseTheWindowOrAreShown)
{
    struct Case { QByteArray answer; QString outcome; };
    // The answer is compared after trimming spaces, with case and line breaks counting: " 1 "
    // passes, while "ok" and "OK\n" do not. What matches none of the accepted answers is shown
    // exactly as it came, even when it is empty.
    const QList<Case> cases = {
        {"OK", "SHOW Form3"}, {" 1 ", "SHOW Form3"}, {"2", "SHOW Form5"}, {"ok", "MSG ok"},
        {"3", "MSG 3"}, {"OK.", "MSG OK."}, {"", "MSG "}, {"OK\n", "MSG OK\n"},
    };
    for (const Case &c : cases) {
        LoginFixture fx;
        fx.http.answers[QStringLiteral("mmxx/")] = c.answer;
        // The counts requests of the hand-over need an answer, if only an empty one; without it
        // the screen reports no connection instead of showing the window.
        fx.http.answers[QStringLiteral("aaxx/")] = "";
        Form1 &form = fx.start();
        form.Text4()->setText(QStringLiteral("ali"));
        form.Text5()->setText(QStringLiteral("pw"));
        form.Command3()->click();
        // The anchored pattern leaves out the GET entries, so exactly one window or one message
        // must remain.
        const QStringList outcome = fx.log.events.filter(QRegularExpression(QStringLiteral("^(SHOW|MSG)")));
        ASSERT_EQ(outcome.size(), 1) << c.answer.toStdString();
        EXPECT_EQ(outcome[0], c.outcome) << c.answer.toStdString();
    }
}

TEST(Form1, HandOverOrderOnTheFirstHalfScreen)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("mmxx/")] = "1";
    fx.http.answers[QStringLiteral("aaxx/msg")] = "m";
    // Each piece but the last equals its own position, so a count read from the wrong place would
    // show that position. Piece 18 holds 42, and 18 is the number of the first skill of this half.
    fx.http.answers[QStringLiteral("aaxx/p.php?&st_na=ali")] = "0---1---2---3---4---5---6---7---8---9---10---11---12---13---14---15---16---17---42";
    fx.http.answers[QStringLiteral("aaxx/")] = "";
    Form1 &form = fx.start();
    form.Text4()->setText(QStringLiteral("ali "));
    form.Text5()->setText(QStringLiteral(" pw"));
    form.Command3()->click();
    // The login sends the boxes as typed, with the spaces encoded as %20, while the counts
    // requests carry the trimmed name and password. A first pair goes out while both are still
    // empty, the second once they are known, and the window is shown only after that.
    const QStringList expected = {
        QStringLiteral("GET aaxx/msg.php?&st_na=msg"),
        QStringLiteral("GET mmxx/login.php?&username=ali%20&password=%20pw"),
        QStringLiteral("GET aaxx/p.php?&st_na=&password="),
        QStringLiteral("GET aaxx/k.php?&st_na=&password="),
        QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
        QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw"),
        QStringLiteral("SHOW Form3"),
    };
    EXPECT_EQ(fx.log.events, expected);
    ASSERT_TRUE(fx.shown);
    // The labels keep the typed spaces; trimming happens only where the counts requests are built.
    EXPECT_EQ(fx.shown->l()->text(), QStringLiteral("ali "));
    EXPECT_EQ(fx.shown->l1()->text(), QStringLiteral(" pw"));
    EXPECT_EQ(fx.shown->windowTitle(), QStringLiteral("صف رابع"));
    EXPECT_TRUE(fx.shown->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fx.shown->ls()->text(), QStringLiteral("42"));
    EXPECT_EQ(fx.shown->Co()->count(), 9);
    EXPECT_EQ(fx.shown->Co()->itemText(0).size(), 100); // the field as stored, spaces and all
}

TEST(Form1, TheSecondHalfScreenFetchesAfterEachIdentityLabel)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("mmxx/")] = "2";
    fx.http.answers[QStringLiteral("aaxx/")] = "";
    Form1 &form = fx.start();
    form.Text4()->setText(QStringLiteral("ali"));
    form.Text5()->setText(QStringLiteral("pw"));
    form.Command3()->click();
    const QStringList requests = fx.log.requests();
    // The six are the message of the day, the login and two pairs of counts requests. Unlike the
    // first half, this screen already fetches when only the name is set, so its first pair carries
    // ali and an empty password.
    ASSERT_EQ(requests.size(), 6);
    EXPECT_EQ(requests.mid(2), (QStringList{QStringLiteral("GET aaxx/p.php?&st_na=ali&password="),
                                            QStringLiteral("GET aaxx/k.php?&st_na=ali&password="),
                                            QStringLiteral("GET aaxx/p.php?&st_na=ali&password=pw"),
                                            QStringLiteral("GET aaxx/k.php?&st_na=ali&password=pw")}));
    ASSERT_TRUE(fx.shown);
    EXPECT_EQ(fx.shown->objectName(), QStringLiteral("Form5"));
    EXPECT_EQ(fx.shown->Co()->count(), 12);
}

TEST(Form1, AFailureDuringTheHandOverSaysNoConnectionAndShowsNothing)
{
    LoginFixture fx;
    fx.http.answers[QStringLiteral("mmxx/")] = "1"; // the counts requests get no answer
    Form1 &form = fx.start();
    form.Text4()->setText(QStringLiteral("ali"));
    form.Command3()->click();
    // The login itself succeeded here, yet the user sees the same text as for a server that cannot
    // be reached, and only once although several requests belong to the hand-over.
    EXPECT_EQ(fx.log.messages(), QStringList{msg(texts::kNoConnection)});
    EXPECT_FALSE(fx.shown);
}

TEST(Form1, NoServerAtLoginSaysNoConnection)
{
    LoginFixture fx;
    Form1 &form = fx.start();
    form.Command3()->click();
    EXPECT_EQ(fx.log.messages(), QStringList{msg(texts::kNoConnection)});
}

TEST(Form1, AnEmptySkillListIsReportedAsAFailedHandOver)
{
    // Both files still hold their filler records, so they exist and can be read, but no skill is
    // left to list. The server answers every request, so the message comes from the empty list
    // alone.
    LoginFixture fx(0, 0);
    fx.http.answers[QStringLiteral("mmxx/")] = "1";
    fx.http.answers[QStringLiteral("aaxx/")] = "";
    Form1 &form = fx.start();
    form.Command3()->click();
    EXPECT_EQ(fx.log.messages(), QStringList{msg(texts::kNoConnection)});
    EXPECT_FALSE(fx.shown);
}

TEST(Form1, CredentialsAreRememberedTrimmedEvenWhenRefused)
{
    LoginFixture fx;
    // Storing does not wait for an accepted login: the refused name and password are there at the
    // next start.
    fx.http.answers[QStringLiteral("mmxx/")] = "كلمة السر خطأ";
    {
        Form1 &form = fx.start();
        form.Text4()->setText(QStringLiteral(" سارة "));
        form.Text5()->setText(QStringLiteral("pw "));
        form.Command3()->click();
        EXPECT_EQ(form.Text4()->text(), QStringLiteral(" سارة ")); // the boxes stay as typed
        EXPECT_EQ(fx.log.messages(), QStringList{QStringLiteral("MSG كلمة السر خطأ")});
    }
    // start() replaces the form, so the first reference is dead from here on; the inner block
    // keeps it from being used. The stored values come back trimmed, although the old boxes still
    // showed the spaces.
    Form1 &again = fx.start();
    EXPECT_EQ(again.Text4()->text(), QStringLiteral("سارة"));
    EXPECT_EQ(again.Text5()->text(), QStringLiteral("pw"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    EXPECT_TRUE(again.Text5()->hasFocus()) << "a remembered name: the password box";
}

TEST(Form1, EnterInEitherBoxLogsIn)
{
    LoginFixture fx;
    Form1 &form = fx.start();
    // Return and the keypad's Enter are different key codes, so each is tried once. No answer is
    // set, so both logins fail, but their requests are logged all the same.
    QTest::keyClick(form.Text5(), Qt::Key_Return);
    QTest::keyClick(form.Text4(), Qt::Key_Enter);
    EXPECT_EQ(fx.log.requests().filter(QStringLiteral("login.php")).size(), 2);
}

TEST(Form1, LinksOpenTheServerAddressesNotTheShownText)
{
    LoginFixture fx;
    Form1 &form = fx.start();
    form.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    // The link is a label, not a button, so it needs a real mouse click instead of click().
    auto *link = form.findChild<QLabel *>(QStringLiteral("Label11"));
    QTest::mouseClick(link, Qt::LeftButton);
    const QStringList opened = fx.log.events.filter(QStringLiteral("OPEN "));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("OPEN http://h/mx/signup/"),
                                   QStringLiteral("OPEN http://h/vb/showthread.php?t=3")}));
    EXPECT_TRUE(fx.log.messages().isEmpty());
}

TEST(Form1, WhenNoBrowserOpensTheAddressIsShownToType)
{
    LoginFixture fx;
    fx.shell.opens = false;
    Form1 &form = fx.start();
    form.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    QTest::mouseClick(form.findChild<QLabel *>(QStringLiteral("Label11")), Qt::LeftButton);
    const QString intro = msg(texts::kNoBrowser);
    // Each failed opening is followed by its own message, made of the intro, a line break and the
    // address. Keeping OPEN and MSG in one list checks that the browser is tried first.
    EXPECT_EQ(fx.log.events.filter(QRegularExpression(QStringLiteral("^(OPEN|MSG) "))),
              (QStringList{QStringLiteral("OPEN http://h/mx/signup/"), intro + QStringLiteral("\nhttp://h/mx/signup/"),
                           QStringLiteral("OPEN http://h/vb/showthread.php?t=3"),
                           intro + QStringLiteral("\nhttp://h/vb/showthread.php?t=3")}));

    // A long address is shown whole, over lines a message box keeps.
    fx.log.events.clear();
    // The server part alone has 116 characters, more than the 90 that a single run of text may
    // keep in a message box, so the address has to be broken over lines to survive whole.
    SkillsClient longClient(fx.http, QStringLiteral("http://") + QString(100, QLatin1Char('s')) + QStringLiteral(".example/"));
    Form1Services s;
    s.programFolder = fx.folder.path();
    s.settings = Settings::defaults();
    s.client = &longClient;
    s.messages = &fx.messages;
    s.protector = &fx.protector;
    s.shell = &fx.shell;
    // Only the sign-up button is used, so this form gets no random source or panel makers and is
    // never loaded. It is declared after longClient, which it points to, and so is destroyed
    // before it.
    Form1 longForm(s);
    longForm.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    ASSERT_EQ(fx.log.messages().size(), 1);
    // mid(4) drops the "MSG " of the log. Next, section() takes everything after the first line,
    // and removing the breaks must give back the address; this works only while the intro fills
    // exactly one line.
    const QString shown = readableMessage(fx.log.messages()[0].mid(4));
    EXPECT_EQ(shown.section(QLatin1Char('\n'), 1).remove(QLatin1Char('\n')), longClient.signUpAddress());
}

TEST(Form1, EveryControlHasItsArabicAccessibleName)
{
    LoginFixture fx;
    Form1 &form = fx.start();
    const std::map<QString, const char *> names = {
        {QStringLiteral("Text4"), texts::kNameCaption},      {QStringLiteral("Text5"), texts::kPasswordCaption},
        {QStringLiteral("Command3"), texts::kLogin},         {QStringLiteral("Command5"), texts::kSignUp},
        {QStringLiteral("Label11"), texts::kForumInvitation}, {QStringLiteral("Command2"), texts::kContactButton},
    };
    for (const auto &[name, text] : names) {
        auto *w = form.findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(text)) << name.toStdString();
    }
    // A control added later without its entry above is caught here.
    for (QWidget *w : form.findChildren<QWidget *>()) {
        // The sweep covers line edits and buttons. A label that acts as a link, such as Label11,
        // is checked only through its entry in the map.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w))
            EXPECT_TRUE(names.count(w->objectName())) << w->objectName().toStdString();
    }
}

TEST(MessageBox, ShowsAFewShortLinesOfAnyAnswer)
{
    EXPECT_EQ(readableMessage(QStringLiteral("كلمة السر خطأ")), QStringLiteral("كلمة السر خطأ"));
    EXPECT_EQ(readableMessage(QStringLiteral("OK\n")), QStringLiteral("OK\n"));
    const QString flood = readableMessage(QString(10'000'000, QLatin1Char('7')));
    // An answer can be of any length, so ten million characters without a single break must still
    // come out as at most 90.
    EXPECT_LE(flood.size(), 90);
    const QString lines = readableMessage(QString(QStringLiteral("x\n")).repeated(1000));
    EXPECT_LE(lines.count(QLatin1Char('\n')), 8);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x02b"
    // would be one character. Each control character becomes one replacement character, while the
    // line break above is kept.
    const QString binary = readableMessage(QString::fromLatin1("a\x01\x02" "b", 4));
    EXPECT_EQ(binary, QStringLiteral("a\uFFFD\uFFFDb"));
}

TEST(Form1, APreviewPastTheListIsRefusedAndTheNamesAreForAScreenReader)
{
    LoginFixture fx;
    Form1 &form = fx.start();
    EXPECT_EQ(form.preview(true, 9), nullptr) << "nine skills: positions 0 to 8";
    EXPECT_EQ(form.preview(false, -1), nullptr);
    PracticeWindow *w = form.preview(true, 8);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Co()->currentIndex(), 8);

    // The list keeps the names as stored; a screen reader hears them without the spaces.
    EXPECT_TRUE(w->Co()->itemText(0).startsWith(QStringLiteral("مهارة 0   ")));
    // The stored name is padded with spaces to its full field, so the role for screen readers
    // holds its own trimmed copy.
    EXPECT_EQ(w->Co()->itemData(0, Qt::AccessibleTextRole).toString(), QStringLiteral("مهارة 0"));
    // Every panel shown is called by what it holds, never by its frame's "Frame1".
    for (int p = 0; p < w->panels().size(); ++p)
        form.preview(true, p);
    for (SkillPanel *panel : w->panels()) {
        EXPECT_FALSE(panel->accessibleName().isEmpty()) << panel->objectName().toStdString();
        EXPECT_NE(panel->accessibleName(), QStringLiteral("Frame1"));
    }
    // A panel without a title of its own takes the trimmed name of the skill at its position, here
    // position 5.
    EXPECT_EQ(w->panels()[5]->accessibleName(), QStringLiteral("مهارة 5")) << "untitled: the skill's name";
}

TEST(MessageBox, AVerdictBoxStandsInsideTheScreenAndClearOfTheAnswers)
{
    // The box needs 140 free pixels above or below, or 260 at a side. In the second case only 8
    // remain below but 500 above; in the third the sides offer 300 and 304. In the last, a box
    // centred on the answers would end at 1060, past the screen's 1024, and has to move inwards.
    const QRect screen(0, 0, 1024, 768);
    const QSize box(260, 140);
    const struct {
        QRect avoid;
        bool room;
    } cases[] = {
        {{100, 200, 800, 200}, true},  // below
        {{100, 500, 800, 260}, true},  // above
        {{300, 0, 420, 768}, true},    // beside, the full height taken
        {{-50, -50, 1200, 900}, false}, // nowhere clear: still on the screen
        {{900, 700, 60, 40}, true},    // near a corner
    };
    for (const auto &c : cases) {
        const QRect placed(MessageBoxMessages::placeBeside(box, c.avoid, screen), box);
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
        // Where no clear place exists, staying on the screen comes first and covering the answers
        // is accepted.
        if (c.room)
            EXPECT_FALSE(placed.intersects(c.avoid)) << placed.x() << "," << placed.y();
    }
}
