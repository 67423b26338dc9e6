/*
 * Works the multiplication and the division of mixed numbers through the panel, taking the
 * operands from its labels. The same panel is confirmed three times while only the quotient boxes
 * are retyped, so the product typed at the start has to hold through all three. The second case
 * checks layout, spoken operator names and tab order.
 */
#include "skills/second_half/mixed_numbers_panel.h"

#include "fraction_panel_test_support.h"
#include "skills/second_half/fraction_texts.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

TEST(MixedNumbersPanel, JudgesBothResultsByValue)
{
    FakePracticeContext ctx(41);
    MixedNumbersPanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F3");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command3");
    EXPECT_EQ(child<QLabel>(panel, "Label8")->text(), fraction_texts::kMixedTitle.toString());

    // Generate must leave this counter as it was, so it gets a value other than 0 to make a reset
    // visible.
    ctx.draw.QuestionCounter = 5;
    panel.Generate();
    EXPECT_EQ(ctx.draw.QuestionCounter, 5);
    // Four mixed numbers of three labels each: numerator, denominator, whole part. The first two
    // are multiplied, the third is divided by the fourth.
    int a[12];
    for (int k = 0; k < 12; ++k)
        a[k] = labelNumber(panel, QStringLiteral("ap3[%1]").arg(k));
    auto top = [&](int j) { return a[j + 2] * a[j + 1] + a[j]; };

    // Product right (doubled), quotient with the lower denominator 0: refused.
    type(panel, "Tk3[0]", QString::number(2 * top(0) * top(3)));
    // Top and bottom are both doubled, so the value is unchanged and the product must count as
    // right without being reduced.
    type(panel, "Tk3[1]", QString::number(2 * a[1] * a[4]));
    type(panel, "Tk3[2]", QString::number(top(6) * a[10]));
    type(panel, "Tk3[3]", "0");
    confirm(panel);
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    EXPECT_EQ(ctx.recorded.shown, QStringList{zeroDenominator()});
    EXPECT_EQ(focusName(), "Tk3[3]");

    // The quotient the wrong way up.
    type(panel, "Tk3[2]", QString::number(a[7] * top(9)));
    // The swapped pair is wrong as long as the two operands differ. If they were equal, the
    // quotient would be 1 and its reciprocal would pass.
    type(panel, "Tk3[3]", QString::number(top(6) * a[10]));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk3[2]");

    type(panel, "Tk3[2]", QString::number(top(6) * a[10]));
    type(panel, "Tk3[3]", QString::number(a[7] * top(9)));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
}

TEST(MixedNumbersPanel, ReadsFromRightToLeftWithTheWholePartLeftOfItsFraction)
{
    FakePracticeContext ctx(9);
    MixedNumbersPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    type(panel, "Tk3[0]", "190");
    type(panel, "Tk3[1]", "96");
    // Numerator label, whole part, operator, second number, equals sign and answer, each with its
    // centre further left than the one before.
    expectLaidOutRightToLeft(panel, {"ap3[0]", "ap3[2]", "operation1", "ap3[3]", "ap3[5]", "equals1", "Tk3[0]"},
                             "mixed_numbers");
    expectLaidOutRightToLeft(panel, {"ap3[6]", "ap3[8]", "operation2", "ap3[9]", "ap3[11]", "equals2", "Tk3[2]"},
                             "mixed_numbers");
    // The operator labels carry a name for screen readers besides the sign they show.
    EXPECT_EQ(child<QLabel>(panel, "operation1")->accessibleName(), fraction_texts::kTimes.toString());
    EXPECT_EQ(child<QLabel>(panel, "operation2")->accessibleName(), fraction_texts::kDivides.toString());
    expectTabOrder(panel, 4);
}

} // namespace
} // namespace tamreen
