/*
 * Takes the read-and-write panel through one whole round: a wrong answer confirmed with the mouse,
 * then its correction and confirmation by keyboard. The fake context collects the verdicts, and
 * the test compares that list after each confirmation. The steps depend on each other, since each
 * starts from the focus, box contents and marks the previous one left.
 */
#include "skills/first_half/read_write_fractions_panel.h"

#include "common/numbers.h"
#include "fraction_panel_look.h"
#include "practice/view/panel_texts.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

TEST(ReadWriteFractionsPanel, ShowsTheNamesJudgesTheBoxesAndRedrawsAfterACorrectAnswer)
{
    FakePracticeContext ctx(7);
    ReadWriteFractionsPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("F14"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command18"));
    panel.Generate();
    showOnScreen(panel);
    expectFitsTheScreen(panel);

    // Kept as a copy, because the panel replaces its exercise after the right answer and the last
    // checks compare the new one with this.
    const ReadWriteFractionsExercise shown = panel.exercise();
    AnswerBox *box[6];
    for (int i = 0; i < 6; ++i) {
        box[i] = panel.findChild<AnswerBox *>(QStringLiteral("Tk[%1]").arg(i));
        ASSERT_NE(box[i], nullptr) << i;
        EXPECT_EQ(box[i]->ExpectedAnswer(), shown.expected[i]);
        EXPECT_FALSE(box[i]->accessibleName().isEmpty());
    }
    for (int row = 0; row < 3; ++row) {
        auto *name = panel.findChild<QLabel *>(QStringLiteral("ak%1").arg(row + 1));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), FractionWords(shown.wordIndex[row]));
        // The label keeps the padded name of 40 characters, so it is compared without trimming.
        EXPECT_EQ(name->text().size(), 40);
    }

    // Right to left: each name stands to the right of its answer.
    for (int row = 0; row < 3; ++row) {
        auto *name = panel.findChild<QLabel *>(QStringLiteral("ak%1").arg(row + 1));
        // Each row owns two boxes, so row 1 has boxes 2 and 3. Mapping to the panel gives both
        // widgets the same coordinate origin.
        EXPECT_GT(name->mapTo(&panel, QPoint(0, 0)).x(), box[2 * row]->mapTo(&panel, QPoint(0, 0)).x());
    }

    for (int i = 0; i < 6; ++i)
        box[i]->setText(shown.expected[i]);
    // One box out of six is off by one, so the verdict, the focus and the mark can be traced to
    // box 3 alone.
    box[3]->setText(QString::number(ParseNumber(shown.expected[3]) + 1));
    saveShot(panel, QStringLiteral("read_write_fractions.png"));
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[3]);
    EXPECT_EQ(panel.exercise().wordIndex, shown.wordIndex) << "a wrong answer keeps the exercise";
    // The wrong box is shown, and said, as wrong; no other box is.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(isMarkedWrong(box[i]), i == 3) << i;
    EXPECT_EQ(box[3]->accessibleDescription(), panel_texts::kWrongBox.toString());
    saveShot(panel, QStringLiteral("read_write_fractions_wrong.png"));

    // Keyboard alone: the corrected box, Tab through the rest to the confirm button, Space.
    QTest::keyClick(box[3], Qt::Key_Backspace);
    // The mark must go on the edit itself, before any new confirmation.
    EXPECT_FALSE(isMarkedWrong(box[3])) << "editing the box takes the mark away";
    EXPECT_EQ(box[3]->accessibleDescription(), panel_texts::kBoxHelp.toString()) << "its own description back";
    // Setting the text leaves the focus in box 3, so two Tabs reach boxes 4 and 5 and a third
    // reaches the button.
    box[3]->setText(shown.expected[3]);
    for (int i = 4; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty()) << "this skill shows no message of its own";
    // A new exercise is drawn, with empty boxes.
    EXPECT_NE(panel.exercise().wordIndex, shown.wordIndex);
    // The pointers found at the start are read again, so a redraw has to refill the same box
    // widgets rather than replace them.
    EXPECT_TRUE(box[0]->text().isEmpty());
    EXPECT_EQ(box[0]->ExpectedAnswer(), panel.exercise().expected[0]);
}
