// The worked solution, the marks and the praise in the real practice window: for every
// panel of both halves, in both verdict styles, a wrong verdict brings "كيف أحلها؟"
// after its messages; Tab reaches it after the confirm button; Return on it opens the
// steps without counting anything, clear of the answers, one step short until the
// second wrong verdict; editing an answer closes them; a right answer takes the button
// away. Then, on one window: the seen level each verdict carries, the marks, the praise,
// ShowAnswerAfter, and the server's record of recent verdicts.

#include "app/form1.h"
#include "files/data_files.h"
#include "platform/http_get.h"
#include "practice/feedback_texts.h"
#include "practice/texts.h"
#include "practice/view/practice_window.h"
#include "practice/view/progress_marks.h"
#include "practice/view/solution_view.h"
#include "server/skills_client.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"
#include "support/fake_practice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

class NoServer : public HttpGet {
public:
    HttpResponse get(const QString &) override { return {}; }
};

// Notes, for each verdict message, whether the solution button was already on show.
class VerdictWatch : public RecordingMessages {
public:
    void showVerdict(const QString &text, const MessageLook &) override
    {
        shown << text;
        buttonShownAtVerdict << (window && window->solutionButton()->isVisible());
    }
    PracticeWindow *window = nullptr;
    QList<bool> buttonShownAtVerdict;
};

struct Row {
    const char *half;
    int position;
    VerdictStyle style;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.half << " half, list position " << row.position
         << (row.style == VerdictStyle::Inline ? ", inline" : ", boxes");
}

std::unique_ptr<PracticeWindow> openWindow(bool first, SkillsClient &client, Messages &messages, RandomSource &random,
                                           DataFile &names, int position)
{
    auto window = std::make_unique<PracticeWindow>(first ? form3Layout() : form5Layout(), client, messages, random,
                                                   names,
                                                   first ? PracticeWindow::PanelFactory(createFirstHalfPanels)
                                                         : PracticeWindow::PanelFactory(createSecondHalfPanels));
    for (int i = 0; i < window->panels().size(); ++i)
        window->Co()->addItem(QStringLiteral("skill %1").arg(i));
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    window->Co()->setCurrentIndex(position);
    emit window->Co()->activated(position);
    return window;
}

// A wrong answer everywhere: a number no exercise asks for, every list at its first
// entry, the first option.
void fillWrong(QWidget &panel)
{
    for (QLineEdit *box : panel.findChildren<QLineEdit *>())
        if (!box->isReadOnly())
            box->setText(QStringLiteral("999"));
    for (QComboBox *list : panel.findChildren<QComboBox *>())
        list->setCurrentIndex(0);
    for (QAbstractButton *button : panel.findChildren<QAbstractButton *>())
        if (button->isCheckable()) {
            button->setChecked(true);
            break;
        }
}

// Edits one answer as the child would: a digit typed, a list entry chosen, an option clicked.
void editOneAnswer(SkillPanel &panel)
{
    for (QWidget *field : panel.judgingOrder()) {
        if (!field->isVisible())
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(field)) {
            QTest::keyClick(box, Qt::Key_1);
            return;
        }
        if (auto *list = qobject_cast<QComboBox *>(field)) {
            list->setCurrentIndex(1);
            emit list->activated(1);
            return;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(field)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no answer field to edit";
}

// Not a check: with TAMREEN_SHOT_DIR set, the window as it stands goes there, named by
// half, position, stage and the scale Qt runs at (QT_SCALE_FACTOR, which Zoom sets).
void keepShot(QWidget &window, const Row &row, const char *stage)
{
    const QString folder = qEnvironmentVariable("TAMREEN_SHOT_DIR");
    if (folder.isEmpty() || row.style != VerdictStyle::Boxes)
        return;
    // The layouts settle on posted events, as they do on screen before a paint.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window.grab().save(QStringLiteral("%1/solution-%2-%3-%4-zoom%5.png")
                           .arg(folder, QString::fromLatin1(row.half), QString::number(row.position + 1),
                                QString::fromLatin1(stage), scale));
}

QRect inWindow(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

class EveryPanelSolution : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        window = openWindow(QByteArray(GetParam().half) == "first", client, messages, random, names,
                            GetParam().position);
        ASSERT_TRUE(window);
        window->setVerdictStyle(GetParam().style);
        messages.window = window.get();
        panel = window->panels()[GetParam().position];
        ASSERT_TRUE(panel->isVisible());
    }

    NoServer http;
    SkillsClient client{http, QStringLiteral("http://h/")};
    SeededRandomSource random{7};
    VerdictWatch messages;
    DataFile names;
    std::unique_ptr<PracticeWindow> window;
    SkillPanel *panel = nullptr;
};

TEST_P(EveryPanelSolution, AWrongVerdictOffersTheStepsWhichTheKeyboardOpensAndAnEditCloses)
{
    QPushButton *button = window->solutionButton();
    SolutionView *view = window->solutionView();
    EXPECT_FALSE(button->isVisible()) << "before any verdict";

    fillWrong(*panel);
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    const QString wrong = QString::fromUtf8(texts::kWrong);
    const auto wrongVerdicts = [this] { return window->session().WrongCounts[size_t(window->session().SkillNumber())]; };
    ASSERT_EQ(wrongVerdicts(), 1) << "the filled answer was not judged wrong";
    if (GetParam().style == VerdictStyle::Boxes) {
        EXPECT_EQ(messages.shown.count(wrong), 1);
        EXPECT_EQ(messages.buttonShownAtVerdict, QList<bool>{false}) << "the button came before the verdict";
    } else {
        EXPECT_EQ(window->verdictBand()->text(), wrong);
    }
    ASSERT_TRUE(button->isVisible());
    EXPECT_FALSE(view->isVisible());

    // Tab goes from the confirm button to it.
    panel->confirmButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->confirmButton(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);

    // Return on it opens the steps, one short of the answer, and counts nothing.
    const Counts right = window->session().CorrectCounts, wrongCounts = window->session().WrongCounts;
    const QString ls = window->ls()->text(), lk = window->lk()->text();
    const qsizetype said = messages.shown.size();
    QTest::keyClick(button, Qt::Key_Return);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(window->session().CorrectCounts, right);
    EXPECT_EQ(window->session().WrongCounts, wrongCounts);
    EXPECT_EQ(window->ls()->text(), ls);
    EXPECT_EQ(window->lk()->text(), lk);
    EXPECT_EQ(messages.shown.size(), said);
    const Solution solution = panel->workedSolution();
    ASSERT_GE(solution.steps.size(), 2);
    EXPECT_EQ(view->stepCount(), solution.steps.size() - 1);
    EXPECT_FALSE(view->showsAnswer());
    EXPECT_EQ(view->solution().steps.last().text, solution.steps.last().text) << "another exercise's solution";

    // It covers neither the answers nor the confirm button, and stays in the window.
    const QRect place = inWindow(view, window.get());
    EXPECT_TRUE(window->rect().contains(place));
    EXPECT_GE(place.width(), 200);
    EXPECT_GE(place.height(), 100);
    QList<QWidget *> keep = panel->answerControls();
    keep << panel->confirmButton() << button;
    for (QWidget *part : keep)
        if (part->isVisible())
            EXPECT_FALSE(place.intersects(inWindow(part, window.get()))) << part->objectName().toStdString();

    keepShot(*window, GetParam(), "steps");

    // A screen reader reaches it by Tab and reads the steps.
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_FALSE(view->accessibleDescription().isEmpty());

    // The second wrong verdict on the same exercise: the steps end with the answer.
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(wrongVerdicts(), 2);
    ASSERT_TRUE(view->isVisible());
    EXPECT_TRUE(view->showsAnswer());
    EXPECT_EQ(view->stepCount(), solution.steps.size());
    keepShot(*window, GetParam(), "answer");

    // Editing an answer closes them; the button stays for another look.
    editOneAnswer(*panel);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(button->isVisible());

    // A right answer: a new exercise, without the button.
    window->ApplyVerdict(true);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(view->isVisible());
}

const Row kRows[] = {
    {"first", 0, VerdictStyle::Boxes},   {"first", 1, VerdictStyle::Boxes},  {"first", 2, VerdictStyle::Boxes},
    {"first", 3, VerdictStyle::Boxes},   {"first", 4, VerdictStyle::Boxes},  {"first", 5, VerdictStyle::Boxes},
    {"first", 6, VerdictStyle::Boxes},   {"first", 7, VerdictStyle::Boxes},  {"first", 8, VerdictStyle::Boxes},
    {"second", 0, VerdictStyle::Boxes},  {"second", 1, VerdictStyle::Boxes}, {"second", 2, VerdictStyle::Boxes},
    {"second", 3, VerdictStyle::Boxes},  {"second", 4, VerdictStyle::Boxes}, {"second", 5, VerdictStyle::Boxes},
    {"second", 6, VerdictStyle::Boxes},  {"second", 7, VerdictStyle::Boxes}, {"second", 8, VerdictStyle::Boxes},
    {"second", 9, VerdictStyle::Boxes},  {"second", 10, VerdictStyle::Boxes}, {"second", 11, VerdictStyle::Boxes},
    {"first", 0, VerdictStyle::Inline},  {"first", 4, VerdictStyle::Inline}, {"first", 8, VerdictStyle::Inline},
    {"second", 0, VerdictStyle::Inline}, {"second", 6, VerdictStyle::Inline}, {"second", 11, VerdictStyle::Inline},
};

INSTANTIATE_TEST_SUITE_P(BothHalves, EveryPanelSolution, ::testing::ValuesIn(kRows), [](const auto &info) {
    return std::string(info.param.half) + "_half_" + std::to_string(info.param.position) +
           (info.param.style == VerdictStyle::Inline ? "_inline" : "_boxes");
});

// One window of the first half at its first skill, with a server that offers nothing.
struct OneWindow : ::testing::Test {
    void SetUp() override
    {
        window = openWindow(true, client, messages, random, names, 0);
        ASSERT_TRUE(window);
    }
    int skill() const { return window->session().SkillNumber(); }

    NoServer http;
    SkillsClient client{http, QStringLiteral("http://h/")};
    SeededRandomSource random{3};
    VerdictWatch messages;
    DataFile names;
    std::unique_ptr<PracticeWindow> window;
};

TEST_F(OneWindow, WhatWasSeenTravelsWithTheVerdictAndAnAnswerAfterTheFullAnswerIsKeptApart)
{
    window->ApplyVerdict(false);
    EXPECT_EQ(window->session().attemptSeenLevel(), 0);
    window->openSolution();
    window->ApplyVerdict(false); // answered after the steps: the answer is shown now
    EXPECT_EQ(window->session().attemptSeenLevel(), 1);
    EXPECT_TRUE(window->solutionView()->showsAnswer());
    window->ApplyVerdict(true);
    EXPECT_EQ(window->session().attemptSeenLevel(), 2);
    // The next exercise starts unseen.
    window->ApplyVerdict(true);
    EXPECT_EQ(window->session().attemptSeenLevel(), 0);

    EXPECT_EQ(window->progressMarks()->marks(),
              (QList<AnswerMark>{AnswerMark::Wrong, AnswerMark::Wrong, AnswerMark::RightAfterAnswer, AnswerMark::Right}));
    EXPECT_EQ(window->progressMarks()->line()->text(), window->masteryBook().track(skill()).line());
}

TEST_F(OneWindow, PraiseComesInTheWindowForACorrectedAnswerAndForMastery)
{
    window->ApplyVerdict(false);
    EXPECT_FALSE(window->praiseBand()->isShowingPraise());
    window->ApplyVerdict(true);
    ASSERT_TRUE(window->praiseBand()->isShowingPraise());
    EXPECT_TRUE(QStringList({QString::fromUtf8(texts::kPraiseCorrected[0]), QString::fromUtf8(texts::kPraiseCorrected[1]),
                             QString::fromUtf8(texts::kPraiseCorrected[2])})
                    .contains(window->praiseBand()->text()));
    EXPECT_TRUE(window->praiseBand()->isVisible());

    for (int i = 0; i < 9; ++i)
        window->ApplyVerdict(true);
    EXPECT_TRUE(window->masteryBook().track(skill()).mastered());
    EXPECT_TRUE(QStringList({QString::fromUtf8(texts::kPraiseMastered[0]), QString::fromUtf8(texts::kPraiseMastered[1]),
                             QString::fromUtf8(texts::kPraiseMastered[2])})
                    .contains(window->praiseBand()->text()));
    EXPECT_EQ(window->progressMarks()->line()->text(), QString::fromUtf8(texts::kMasteredLine).arg(arabicIndicNumber(10)));

    // Another skill has marks of its own.
    window->Co()->setCurrentIndex(1);
    emit window->Co()->activated(1);
    EXPECT_TRUE(window->progressMarks()->marks().isEmpty());
}

TEST_F(OneWindow, ShowAnswerAfterDecidesWhenTheStepsEndWithTheAnswer)
{
    struct Case {
        int setting;
        QList<bool> answerShownAfterEachWrongVerdict;
    };
    for (const Case &c : {Case{0, {false, false, false}}, Case{1, {true, true, true}}, Case{3, {false, false, true}}}) {
        window->setShowAnswerAfter(c.setting);
        window->ApplyVerdict(true); // the setting holds from the next exercise
        QList<bool> shown;
        for (int i = 0; i < 3; ++i) {
            window->ApplyVerdict(false);
            window->openSolution();
            shown << window->solutionView()->showsAnswer();
        }
        EXPECT_EQ(shown, c.answerShownAfterEachWrongVerdict) << "ShowAnswerAfter=" << c.setting;
    }
}

TEST_F(OneWindow, TheServersRecordOfRecentVerdictsFillsTheMarksOnceAndNothingElseBreaks)
{
    QList<int> asked;
    // The last one given after the answer was shown: a hollow mark, no sign of mastery.
    std::optional<QList<RecentVerdict>> answer = QList<RecentVerdict>{{true, 0}, {false, 0}, {true, 2}};
    window->setRecentVerdicts([&](int skillNumber, const QString &name, const QString &) {
        asked << skillNumber;
        EXPECT_EQ(name, QStringLiteral("amal"));
        return answer;
    });
    window->l1()->setText(QStringLiteral("secret"));
    window->l()->setText(QStringLiteral("amal"));
    emit window->Co()->activated(0);
    EXPECT_EQ(asked, QList<int>{skill()});
    EXPECT_EQ(window->progressMarks()->marks(),
              (QList<AnswerMark>{AnswerMark::Right, AnswerMark::Wrong, AnswerMark::RightAfterAnswer}));
    // This sitting's answers go on from there; the server is not asked again.
    window->ApplyVerdict(false);
    emit window->Co()->activated(0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(window->progressMarks()->marks().size(), 4);

    // A server that does not offer it: this sitting's answers only.
    answer = std::nullopt;
    window->Co()->setCurrentIndex(1);
    emit window->Co()->activated(1);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(window->progressMarks()->marks().isEmpty());
    window->ApplyVerdict(true);
    EXPECT_EQ(window->progressMarks()->marks(), QList<AnswerMark>{AnswerMark::Right});

    // Another student signing in starts afresh.
    window->l1()->setText(QStringLiteral("other"));
    EXPECT_TRUE(window->progressMarks()->marks().isEmpty());
    EXPECT_FALSE(window->masteryBook().contains(skill()));
}

TEST(FreeRoomForSolution, TheLargestRectangleClearOfEveryKeptPart)
{
    const QRect room(0, 0, 900, 600);
    struct Case {
        QList<QRect> keep;
        QSize least;
        QRect expected;
    };
    const Case cases[] = {
        {{}, {100, 100}, room},
        // One box in the top right: the room below it, full width, is the largest.
        {{QRect(800, 0, 100, 50)}, {100, 100}, QRect(QPoint(0, 56), QPoint(899, 599))},
        // Boxes down the right side: the room left of them.
        {{QRect(800, 0, 100, 50), QRect(800, 500, 100, 100)}, {100, 100}, QRect(QPoint(0, 0), QPoint(793, 599))},
        // A column of boxes in the middle: the wider side.
        {{QRect(500, 0, 70, 600)}, {100, 100}, QRect(QPoint(0, 0), QPoint(493, 599))},
        // Nothing large enough: none.
        {{QRect(0, 0, 900, 550)}, {100, 100}, QRect()},
    };
    for (const Case &c : cases) {
        const QRect found = PracticeWindow::freeRoomForSolution(room, c.keep, c.least);
        EXPECT_EQ(found, c.expected);
        for (const QRect &kept : c.keep)
            EXPECT_FALSE(found.intersects(kept));
    }
}

} // namespace
