/*
 * Tests the panel with three divisions of fractions, where every answer is typed as a numerator
 * and a denominator. The first test confirms a refused, a wrong and a right set of answers in turn
 * on the same exercise; the boxes keep their entries between attempts, so each step retypes only
 * what changes. The second checks the right-to-left layout of the rows and the tab order.
 */
#include "skills/second_half/divide_fractions_panel.h"

#include "fraction_panel_test_support.h"
#include "skills/second_half/fraction_texts.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

TEST(DivideFractionsPanel, RefusesAZeroDenominatorAndJudgesByValue)
{
    FakePracticeContext ctx(21);
    DivideFractionsPanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F1");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command1");
    EXPECT_EQ(child<QLabel>(panel, "Label3[1]")->text(), fraction_texts::kDivideTitle.toString());

    panel.Generate();
    EXPECT_EQ(ctx.draw.QuestionCounter, 10);
    int a[10];
    // The numbers are random, so they are read from the labels. The rows are a0/a1 ÷ a2, a3 ÷
    // a4/a5 and a6/a7 ÷ a8/a9.
    for (int k = 0; k < 10; ++k)
        a[k] = labelNumber(panel, QStringLiteral("ap1[%1]").arg(k));
    EXPECT_EQ(panel.box(1)->ExpectedAnswer(), QString()); // denominators carry nothing

    // Row 1 right, doubled; row 2 with an empty denominator: refused, nothing counted.
    type(panel, "Tk1[0]", QString::number(2 * a[0]));
    type(panel, "Tk1[1]", QString::number(2 * a[1] * a[2]));
    // Dividing by a fraction multiplies by its inverse, so the numerator is a3 * a5 and the
    // denominator, left empty below, is a4.
    type(panel, "Tk1[2]", QString::number(a[3] * a[5]));
    type(panel, "Tk1[3]", "");
    type(panel, "Tk1[4]", QString::number(a[6] * a[9]));
    type(panel, "Tk1[5]", QString::number(a[7] * a[8]));
    confirm(panel);
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    // A refusal shows a message and records no verdict, unlike a wrong answer.
    EXPECT_EQ(ctx.recorded.shown, QStringList{zeroDenominator()});
    EXPECT_EQ(focusName(), "Tk1[3]");

    // A wrong third quotient: wrong, the focus on its numerator.
    type(panel, "Tk1[3]", QString::number(a[4]));
    type(panel, "Tk1[4]", QString::number(a[6] * a[9] + 1));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk1[4]");

    type(panel, "Tk1[4]", QString::number(a[6] * a[9]));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    // The one message is still the refusal; neither verdict added another.
    EXPECT_EQ(ctx.recorded.shown.size(), 1);
}

TEST(DivideFractionsPanel, ReadsFromRightToLeftInsideItsRoom)
{
    FakePracticeContext ctx(8);
    DivideFractionsPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    type(panel, "Tk1[0]", "190");
    type(panel, "Tk1[1]", "96");
    expectLaidOutRightToLeft(panel, {"ap1[0]", "divides1", "ap1[2]", "equals1", "Tk1[0]"}, "divide_fractions");
    expectLaidOutRightToLeft(panel, {"ap1[3]", "divides2", "ap1[4]", "equals2", "Tk1[2]"}, "divide_fractions");
    expectLaidOutRightToLeft(panel, {"ap1[6]", "divides3", "ap1[8]", "equals3", "Tk1[4]"}, "divide_fractions");
    // Keyboard order is judging order.
    expectTabOrder(panel, 6);
}

} // namespace
} // namespace tamreen
