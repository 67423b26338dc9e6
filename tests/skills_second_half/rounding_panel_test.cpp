/*
 * Takes one RoundingPanel from its first draw through a wrong and a right answer to the next
 * exercise. The drawing counter lives in the context and carries on between exercises, so its
 * value is checked after each step. The numbers af[i] and boxes Te1[i] form two lines, the first
 * rounded to a whole number and the second to a tenth.
 */
#include "skills/second_half/rounding_panel.h"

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

TEST(RoundingPanel, CarriesTheCounterAndJudgesWithoutMovingTheFocus)
{
    FakePracticeContext ctx(9);
    RoundingPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("F9"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command13"));
    ctx.draw.QuestionCounter = 7; // left there by another skill
    panel.Generate();
    // Drawing raises the counter by one from where it stood. The fraction exercise, by contrast,
    // leaves it at 7 whatever it was before.
    EXPECT_EQ(ctx.draw.QuestionCounter, 8);
    showOnScreen(panel);
    expectNothingCutOff(panel);

    QLabel *number[2];
    AnswerBox *box[2];
    QLabel *caption[2] = {panel.findChild<QLabel *>(QStringLiteral("Label11")),
                          panel.findChild<QLabel *>(QStringLiteral("Label2[49]"))};
    for (int i = 0; i < 2; ++i) {
        number[i] = panel.findChild<QLabel *>(QStringLiteral("af[%1]").arg(i));
        box[i] = panel.findChild<AnswerBox *>(QStringLiteral("Te1[%1]").arg(i));
        ASSERT_TRUE(number[i] && box[i] && caption[i]) << i;
        EXPECT_FALSE(box[i]->accessibleName().isEmpty());
        // Each line from the right: the task, the number, the box.
        EXPECT_GT(centreX(caption[i], panel), centreX(number[i], panel));
        EXPECT_GT(centreX(number[i], panel), centreX(box[i], panel));
    }
    EXPECT_LT(topY(box[0], panel), topY(box[1], panel));
    // A copy, so the first exercise stays at hand even after the panel draws another.
    const RoundingExercise shown = panel.exercise();
    EXPECT_EQ(number[0]->text(), shown.shown[0]);
    EXPECT_EQ(number[1]->text(), shown.shown[1]);
    EXPECT_EQ(box[0]->ExpectedAnswer(), shown.expected[0]);
    EXPECT_EQ(box[1]->ExpectedAnswer(), shown.expected[1]);

    // Wrong first box: the verdict, the focus stays in the second box.
    box[0]->setText(NumberText(ParseNumber(shown.expected[0]) + 1));
    box[1]->setText(shown.expected[1]);
    // The first box is the wrong one, so the focus is put in the second, where a jump to the error
    // would be seen.
    box[1]->setFocus();
    panel.confirmButton()->click();
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[1]);
    EXPECT_EQ(ctx.draw.QuestionCounter, 8) << "a wrong answer draws nothing";

    // Keyboard alone; the tenth typed with a trailing zero.
    box[0]->clear();
    box[1]->clear();
    box[0]->setFocus();
    QTest::keyClicks(box[0], shown.expected[0]);
    QTest::keyClick(box[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    // "2.5" becomes "2.50", but "10" needs the point as well, because a bare zero would make it
    // 100. The value stays the same, so the entry must be accepted.
    const QString tenth = shown.expected[1].contains(QLatin1Char('.')) ? shown.expected[1] + "0"
                                                                           : shown.expected[1] + ".0";
    QTest::keyClicks(box[1], tenth);
    saveShot(panel, QStringLiteral("rounding.png"));
    QTest::keyClick(box[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());
    // The next exercise goes on from the counter.
    EXPECT_EQ(ctx.draw.QuestionCounter, 9);
    EXPECT_EQ(number[0]->text(), panel.exercise().shown[0]);
    EXPECT_EQ(box[1]->ExpectedAnswer(), panel.exercise().expected[1]);
    EXPECT_TRUE(box[1]->text().isEmpty()) << "a new exercise starts with empty boxes";
}
