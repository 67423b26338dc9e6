/*
 * Runs the panel that shows a decimal number in words and takes its figures in one box. The first
 * test follows one exercise from wrong entries to a correct one, by mouse and by keyboard, and
 * sees the fake context have the panel draw the next. The second searches for the widest words and
 * checks that their label holds them on one line.
 */
#include "skills/second_half/write_decimals_panel.h"

#include "common/numbers.h"
#include "decimal_panel_look.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

TEST(WriteDecimalsPanel, ShowsTheWordsJudgesTheBoxAndRedrawsAfterACorrectAnswer)
{
    FakePracticeContext ctx(11);
    WriteDecimalsPanel panel(ctx);
    // Needed for the last part of the test: the fake context draws a new exercise after a correct
    // verdict only on a panel it has been given.
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("F7"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command8"));
    panel.Generate();
    showOnScreen(panel);
    expectNothingCutOff(panel);

    auto *words = panel.findChild<QLabel *>(QStringLiteral("ap7"));
    auto *box = panel.findChild<AnswerBox *>(QStringLiteral("Tk7"));
    auto *title = panel.findChild<QLabel *>(QStringLiteral("Label2[48]"));
    ASSERT_TRUE(words && box && title);
    EXPECT_FALSE(title->text().isEmpty());
    EXPECT_FALSE(box->accessibleName().isEmpty());
    // A copy, because the panel's own exercise is replaced after the correct answer, while the
    // steps in between still compare with and type this one.
    const WriteDecimalsExercise shown = panel.exercise();
    EXPECT_EQ(words->text(), shown.words) << "every space of the words is kept";
    EXPECT_EQ(box->ExpectedAnswer(), shown.expected);
    EXPECT_LT(topY(words, panel), topY(box, panel));

    // Wrong: the verdict, and the focus back in the box.
    box->setText(NumberText(ParseNumber(shown.expected) + 0.01));
    // Takes the focus away from the box first, so that finding it there afterwards shows that the
    // wrong verdict moved it back.
    panel.confirmButton()->setFocus();
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(panel.exercise().words, shown.words) << "a wrong answer keeps the exercise";

    // A number too large for a double is just wrong.
    box->setText(QStringLiteral("1e999"));
    panel.confirmButton()->click();
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false}));

    // Keyboard alone: type the answer with a trailing zero, Tab to the button, Space.
    box->clear();
    box->setFocus();
    // The drawn figures keep their trailing zeros, so 12.30 is typed as 12.300, which is still the
    // same number.
    QTest::keyClicks(box, shown.drawnFigures + QLatin1Char('0'));
    saveShot(panel, QStringLiteral("write_decimals.png"));
    QTest::keyClick(box, Qt::Key_Tab);
    // The Space below goes straight to the button, so only this line shows that Tab leads there
    // from the box.
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    // By now the correct verdict has already made the context call newExercise, so the checks that
    // follow read the new exercise.
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty()) << "this skill shows no message of its own";
    // A new exercise, with the box emptied.
    EXPECT_EQ(words->text(), panel.exercise().words);
    EXPECT_EQ(box->ExpectedAnswer(), panel.exercise().expected);
    EXPECT_TRUE(box->text().isEmpty());
}

// The widest words the exercise can show stand on one line, inside the panel.
TEST(WriteDecimalsPanel, TheWidestWordsFitOnOneLine)
{
    // The seed does not matter here, as showExercise later puts a chosen exercise on the panel.
    FakePracticeContext ctx(3);
    WriteDecimalsPanel panel(ctx);
    showOnScreen(panel);
    auto *words = panel.findChild<QLabel *>(QStringLiteral("ap7"));
    ASSERT_NE(words, nullptr);
    // Taken from the label itself, so the widths compared are those of the font the words are
    // shown in.
    const QFontMetrics metrics(words->font());
    int widestWhole = 1;
    int widestFraction = 1;
    // The whole part and the decimal part are searched separately, each with the other fixed at 1.
    // That measures 99 and 998 candidates instead of 98,802 pairs. On equal widths the smaller
    // number stays.
    for (int w = 1; w <= 99; ++w) {
        if (metrics.horizontalAdvance(makeWriteDecimals(w, 1).wholeWords) >
            metrics.horizontalAdvance(makeWriteDecimals(widestWhole, 1).wholeWords))
            widestWhole = w;
    }
    for (int f = 1; f <= 998; ++f) {
        if (metrics.horizontalAdvance(makeWriteDecimals(1, f).decimalWords) >
            metrics.horizontalAdvance(makeWriteDecimals(1, widestFraction).decimalWords))
            widestFraction = f;
    }
    panel.showExercise(makeWriteDecimals(widestWhole, widestFraction));
    // Lets the layout settle for the new text before sizes are read.
    QApplication::processEvents();
    expectNothingCutOff(panel);
    // Measures the whole text as one line, so a label that is too narrow fails here even if it
    // could wrap the words.
    EXPECT_GE(words->contentsRect().width(), metrics.horizontalAdvance(words->text()))
        << widestWhole << "." << widestFraction;
    // Two lines of text would need at least two line spacings, so a smaller height leaves room for
    // one line only.
    EXPECT_LT(words->height(), 2 * metrics.lineSpacing()) << "one line";
    saveShot(panel, QStringLiteral("write_decimals_widest.png"));
}
