/*
 * Runs one OrderNumbersPanel through a whole round: layout, a wrong answer, a right answer by
 * keyboard, and the new draw that follows. A hand-made exercise replaces the drawn one first, so
 * the texts and the sorted order are known in advance. Cells am[k] keep the order of drawing while
 * boxes tta[k] expect ascending order, both counted from the right.
 */
#include "skills/second_half/order_numbers_panel.h"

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

TEST(OrderNumbersPanel, ShowsTheNumbersFromTheRightAndJudgesWithoutMovingTheFocus)
{
    FakePracticeContext ctx(5);
    OrderNumbersPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("f10"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command14"));
    panel.Generate();
    showOnScreen(panel);
    panel.showExercise(makeOrderNumbers({3.5, 0.25, 10.05, 7}));
    expectNothingCutOff(panel);

    QLabel *cell[4];
    AnswerBox *box[4];
    for (int k = 0; k < 4; ++k) {
        cell[k] = panel.findChild<QLabel *>(QStringLiteral("am[%1]").arg(k));
        box[k] = panel.findChild<AnswerBox *>(QStringLiteral("tta[%1]").arg(k));
        // Stops here when a widget is missing, before the null pointer is used below.
        ASSERT_TRUE(cell[k] && box[k]) << k;
        EXPECT_FALSE(box[k]->accessibleName().isEmpty());
    }
    EXPECT_EQ(cell[0]->text(), QStringLiteral("3.5"));
    EXPECT_EQ(cell[2]->text(), QStringLiteral("10.05"));
    // The box under 3.5 expects 0.25: a box's place stands for a rank in the sorted order, not for
    // the number above it.
    EXPECT_EQ(box[0]->ExpectedAnswer(), QStringLiteral("0.25"));
    EXPECT_EQ(box[3]->ExpectedAnswer(), QStringLiteral("10.05"));
    // am(0) rightmost, each box right under its number, the arrow above am(0).
    for (int k = 0; k + 1 < 4; ++k)
        EXPECT_GT(centreX(cell[k], panel), centreX(cell[k + 1], panel));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(centreX(box[k], panel), centreX(cell[k], panel), 2);
        EXPECT_GT(topY(box[k], panel), topY(cell[k], panel));
    }
    auto *arrow = panel.findChild<QLabel *>(QStringLiteral("Label20"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(centreX(arrow, panel), centreX(cell[0], panel), 2);
    EXPECT_LT(topY(arrow, panel), topY(cell[0], panel));

    // Typed from left to right: wrong, and the focus stays where it was.
    const QStringList leftToRight{"10.05", "7", "3.5", "0.25"};
    for (int k = 0; k < 4; ++k)
        box[k]->setText(leftToRight[k]);
    // Box 2 is neither the first wrong box nor the button, so a panel that moved the focus after
    // judging would be noticed. click() does not take the focus by itself.
    box[2]->setFocus();
    panel.confirmButton()->click();
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[2]);
    EXPECT_EQ(cell[0]->text(), QStringLiteral("3.5")) << "a wrong answer keeps the exercise";

    // Keyboard alone, smallest first from the rightmost box, with other spellings.
    for (AnswerBox *b : box)
        b->clear();
    box[0]->setFocus();
    // Same values, other spellings: the answers must be compared as numbers, not as text.
    const QStringList typed{".25", "3.50", "7", "10.050"};
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(QApplication::focusWidget(), box[k]);
        QTest::keyClicks(box[k], typed[k]);
        QTest::keyClick(box[k], Qt::Key_Tab);
    }
    // The picture has to be taken before Space is pressed, since the right answer replaces the
    // exercise and empties the boxes.
    saveShot(panel, QStringLiteral("order_numbers.png"));
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
    // A new draw shows in the cells, with empty boxes.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell[k]->text(), panel.exercise().shown[size_t(k)]);
        EXPECT_EQ(box[k]->ExpectedAnswer(), panel.exercise().expected[size_t(k)]);
        EXPECT_TRUE(box[k]->text().isEmpty()) << k;
    }
    // The loop compares the cells with the panel's current exercise, so its text checks would also
    // pass if the old one had stayed. This line shows that the numbers did change.
    EXPECT_NE(cell[0]->text(), QStringLiteral("3.5"));
}
