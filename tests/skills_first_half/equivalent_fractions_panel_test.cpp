/*
 * Plays one exercise through on the equivalent fractions panel. The first row asks for three
 * fractions equal to a given one in boxes 0 to 5, and boxes 6 and 7 each take the missing number
 * of another equation. The steps build on each other: two refusals with a message, a wrong
 * verdict, then a correct one that brings a new exercise. The counts of messages and verdicts
 * therefore add up, and the steps cannot be reordered freely.
 */
#include "skills/first_half/equivalent_fractions_panel.h"

#include "fraction_panel_look.h"
#include "skills/first_half/equivalent_fractions_texts.h"
#include "practice/texts.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

TEST(EquivalentFractionsPanel, RefusesWithFocusThenJudgesAndRedraws)
{
    FakePracticeContext ctx(11);
    EquivalentFractionsPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("f1"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command1"));
    panel.Generate();
    showOnScreen(panel);
    expectFitsTheScreen(panel);

    const EquivalentFractionsExercise e = panel.exercise();
    for (int k = 0; k < 8; ++k) {
        auto *label = panel.findChild<QLabel *>(QStringLiteral("lk1[%1]").arg(k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->text(), QString::number(e.shown[k])) << k;
    }
    AnswerBox *box[8];
    for (int i = 0; i < 8; ++i) {
        box[i] = panel.findChild<AnswerBox *>(QStringLiteral("Tk1[%1]").arg(i));
        ASSERT_NE(box[i], nullptr) << i;
        EXPECT_FALSE(box[i]->accessibleName().isEmpty());
    }
    // Only the two missing numbers have a fixed answer. The first row accepts any suitable
    // fractions, so its boxes hold no expected text.
    EXPECT_EQ(box[6]->ExpectedAnswer(), e.expected[6]);
    EXPECT_EQ(box[7]->ExpectedAnswer(), e.expected[7]);
    EXPECT_TRUE(box[0]->ExpectedAnswer().isEmpty());
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(panel.findChild<QLabel *>(QStringLiteral("Label12[%1]").arg(k)), nullptr) << k;
    // The given fraction stands at the right of the row.
    auto *given = panel.findChild<QLabel *>(QStringLiteral("lk1[0]"));
    EXPECT_GT(given->mapTo(&panel, QPoint(0, 0)).x(), box[0]->mapTo(&panel, QPoint(0, 0)).x());

    const int a0 = e.shown[0], a1 = e.shown[1];
    // Boxes 6 and 7 always get the right numbers, so the outcome depends on the six values for the
    // first row.
    auto fill = [&](const QList<int> &rowOne) {
        for (int i = 0; i < 6; ++i)
            box[i]->setText(QString::number(rowOne[i]));
        box[6]->setText(e.expected[6]);
        box[7]->setText(e.expected[7]);
    };

    // The third pair repeats the question: refused, focus on it, no verdict.
    fill({2 * a0, 2 * a1, 3 * a0, 3 * a1, a0, a1});
    saveShot(panel, QStringLiteral("equivalent_fractions.png"));
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.recorded.shown, QStringList{equivalent_fractions_texts::kRepeatsQuestion.toString()});
    EXPECT_EQ(QApplication::focusWidget(), box[4]);
    EXPECT_TRUE(ctx.verdicts.isEmpty());

    // A first denominator left empty is refused on that box.
    fill({2 * a0, 2 * a1, 3 * a0, 3 * a1, 4 * a0, 4 * a1});
    box[1]->clear();
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    // value(1) is the second message. If there were none it would give an empty text and a failed
    // check instead of an access past the end.
    EXPECT_EQ(ctx.recorded.shown.value(1), QString::fromUtf8(texts::kZeroDenominator));
    EXPECT_EQ(QApplication::focusWidget(), box[1]);
    EXPECT_TRUE(ctx.verdicts.isEmpty());

    // A wrong missing denominator: wrong, focus on Tk1(7).
    box[1]->setText(QString::number(2 * a1));
    // The shown numerator and the answer are both at most 10, so adding 100 cannot hit the right
    // number.
    box[7]->setText(QString::number(e.shown[7] + 100));
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[7]);
    // A wrong answer keeps the same exercise, so the student can correct it.
    EXPECT_EQ(panel.exercise().shown, e.shown);

    // Corrected, then confirmed from the keyboard: correct, and a new exercise.
    box[7]->setText(e.expected[7]);
    QTest::keyClick(box[7], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    // Still the two refusals: neither verdict has added a message.
    EXPECT_EQ(ctx.recorded.shown.size(), 2);
    // The correct verdict brought one new exercise, while the refusals and the wrong answer
    // brought none.
    EXPECT_EQ(ctx.generations, 1);
    // The next exercise starts clean: its given fraction never stands beside the old
    // answers in a false equation.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(box[i]->text().isEmpty()) << i;
    EXPECT_EQ(QApplication::focusWidget(), box[0]);
}
