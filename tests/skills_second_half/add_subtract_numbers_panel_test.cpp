/*
 * Takes one panel with two decimal columns, a sum and a difference, through a fixed exercise and
 * then a drawn one. It checks the layout first, then confirms three attempts: both boxes wrong,
 * the difference alone wrong, and both right. All steps share one panel and one context whose list
 * of verdicts grows, so the expectations hold only in this order. The label and box pointers are
 * looked up once and used again after the new draw, so the panel has to refill its widgets rather
 * than replace them.
 */
#include "skills/second_half/add_subtract_numbers_panel.h"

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

TEST(AddSubtractNumbersPanel, SetsOutTheColumnsAndFocusesTheFirstWrongBox)
{
    FakePracticeContext ctx(13);
    AddSubtractNumbersPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("f11"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command5"));
    panel.Generate();
    showOnScreen(panel);
    // Fixed numbers replace the random draw so that literals can be compared: 1009.999 + 1009.999
    // = 2019.998 and 898.598 - 851.235 = 47.363. 1009.999 is also the largest number an exercise
    // draws, which makes the cut-off check stricter.
    panel.showExercise(makeAddSubtractNumbers(1009.999, 1009.999, 898.598, 851.235));
    expectNothingCutOff(panel);

    QLabel *number[4];
    for (int k = 0; k < 4; ++k) {
        number[k] = panel.findChild<QLabel *>(QStringLiteral("af6[%1]").arg(k));
        ASSERT_NE(number[k], nullptr) << k;
    }
    AnswerBox *box[2] = {panel.findChild<AnswerBox *>(QStringLiteral("Te6[0]")),
                         panel.findChild<AnswerBox *>(QStringLiteral("Te6[1]"))};
    ASSERT_TRUE(box[0] && box[1]);
    EXPECT_EQ(number[0]->text(), QStringLiteral("1009.999"));
    EXPECT_EQ(number[3]->text(), QStringLiteral("851.235"));
    EXPECT_EQ(box[0]->ExpectedAnswer(), QStringLiteral("2019.998"));
    EXPECT_EQ(box[1]->ExpectedAnswer(), QStringLiteral("47.363"));
    EXPECT_FALSE(box[0]->accessibleName().isEmpty());
    EXPECT_NE(box[0]->accessibleName(), box[1]->accessibleName());

    // The sum at the right of the difference; each a column with its sign at the right
    // of the lower number and "=" at the right of the box.
    EXPECT_GT(centreX(number[0], panel), centreX(number[2], panel));
    // One row per column of the exercise: the operator sign, then its "=". The label numbers
    // follow no pattern, so the pairs are spelled out.
    const char *signs[2][2] = {{"ll[7]", "ll[9]"}, {"ll[8]", "ll[6]"}};
    for (int c = 0; c < 2; ++c) {
        // Column c owns labels 2c and 2c + 1 and box c, so the difference (c = 1) uses labels 2
        // and 3.
        QLabel *upper = number[2 * c];
        QLabel *lower = number[2 * c + 1];
        auto *sign = panel.findChild<QLabel *>(QString::fromLatin1(signs[c][0]));
        auto *equals = panel.findChild<QLabel *>(QString::fromLatin1(signs[c][1]));
        ASSERT_TRUE(sign && equals);
        EXPECT_LT(topY(upper, panel), topY(lower, panel));
        EXPECT_LT(topY(lower, panel), topY(box[c], panel));
        EXPECT_NEAR(centreX(upper, panel), centreX(box[c], panel), 2);
        EXPECT_GT(centreX(sign, panel), centreX(lower, panel));
        EXPECT_GT(centreX(equals, panel), centreX(box[c], panel));
    }

    // Both wrong: the sum box gets the focus.
    box[0]->setText(QStringLiteral("2019.99"));
    box[1]->setText(QStringLiteral("47.36"));
    // Moving the focus to the button first proves that judging puts it in the box, not that it was
    // left there.
    panel.confirmButton()->setFocus();
    panel.confirmButton()->click();
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[0]);

    // Keyboard alone: correct the sum, Tab on; only the difference is wrong now.
    box[0]->clear();
    // The extra zero leaves the value at 2019.998, so this entry passes only if judging goes by
    // value and not by text.
    QTest::keyClicks(box[0], QStringLiteral("2019.9980"));
    QTest::keyClick(box[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    QTest::keyClick(box[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false}));
    EXPECT_EQ(QApplication::focusWidget(), box[1]);

    box[1]->setText(QStringLiteral("47.363"));
    // The picture is taken before the click because a right answer replaces the exercise.
    saveShot(panel, QStringLiteral("add_subtract_numbers.png"));
    panel.confirmButton()->click();
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
    // A new draw: four fresh numbers, the larger of the difference on top.
    const AddSubtractNumbersExercise next = panel.exercise();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(number[k]->text(), next.shown[size_t(k)]);
    // Equal numbers are allowed here; their difference is 0.
    EXPECT_GE(ParseNumber(next.shown[2]), ParseNumber(next.shown[3]));
    EXPECT_EQ(box[0]->ExpectedAnswer(), next.expected[0]);
    EXPECT_TRUE(box[1]->text().isEmpty()) << "a new exercise starts with empty boxes";
    saveShot(panel, QStringLiteral("add_subtract_numbers_drawn.png"));
}
