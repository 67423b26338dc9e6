/*
 * Fills in the panel of four mixed-number problems from the numbers on its labels and confirms
 * three times: once refused, once wrong, once right. This shows that the problems are judged from
 * the first to the last and that judging stops at the first one that fails. The second case checks
 * the right-to-left layout, the stacking of the problems and the tab order.
 */
#include "skills/second_half/mixed_number_problems_panel.h"

#include "fraction_panel_test_support.h"
#include "skills/second_half/fraction_texts.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

TEST(MixedNumberProblemsPanel, JudgesTheFourProblemsInOrder)
{
    FakePracticeContext ctx(51);
    MixedNumberProblemsPanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F4");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command4");
    EXPECT_EQ(child<QLabel>(panel, "Label9")->text(), fraction_texts::kMixedTitle.toString());

    panel.Generate();
    // Seven mixed numbers take three labels each, in the order numerator, denominator, whole part.
    // Label 21 holds the whole number that problem four divides by.
    int a[22];
    for (int k = 0; k < 22; ++k)
        a[k] = labelNumber(panel, QStringLiteral("ap4[%1]").arg(k));
    // With the larger whole part first, the subtraction in problem two cannot go below zero.
    EXPECT_GT(a[8], a[11]);
    // Numerator of the improper fraction: 2 2/3 has 2·3 + 2 = 8 over 3.
    auto top = [&](int j) { return a[j + 2] * a[j + 1] + a[j]; };
    // Sum, difference, product and quotient, left unreduced. For 2 2/4 + 3 2/3 the first pair
    // would be 10·3 + 11·4 = 74 over 4·3 = 12. Dividing by a whole number just multiplies the
    // denominator by it.
    const QStringList right = {
        QString::number(top(0) * a[4] + top(3) * a[1]), QString::number(a[1] * a[4]),
        QString::number(top(6) * a[10] - top(9) * a[7]), QString::number(a[7] * a[10]),
        QString::number(top(12) * top(15)),              QString::number(a[13] * a[16]),
        QString::number(top(18)),                        QString::number(a[19] * a[21]),
    };
    auto fill = [&](QStringList entries) {
        for (int i = 0; i < 8; ++i)
            type(panel, QStringLiteral("Tk4[%1]").arg(i), entries[i]);
    };

    // The first three problems are right here, so that judging gets as far as the last
    // denominator.
    QStringList entries = right;
    entries[7] = "0.5"; // below 1, though not zero
    fill(entries);
    confirm(panel);
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    EXPECT_EQ(ctx.recorded.shown, QStringList{zeroDenominator()});
    EXPECT_EQ(focusName(), "Tk4[7]");

    entries = right;
    entries[4] = QString::number(top(12) * top(15) + 1);
    entries[7] = "";
    fill(entries); // the wrong third problem hides the empty fourth denominator
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk4[4]");

    fill(right);
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    // The one message is from the refusal. Neither the wrong nor the right verdict added another.
    EXPECT_EQ(ctx.recorded.shown.size(), 1);
}

TEST(MixedNumberProblemsPanel, ReadsFromRightToLeftInsideItsRoom)
{
    FakePracticeContext ctx(6);
    MixedNumberProblemsPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    type(panel, "Tk4[0]", "190");
    type(panel, "Tk4[1]", "96");
    // Within a mixed number the whole part, label j + 2, stands to the left of its fraction.
    expectLaidOutRightToLeft(panel, {"ap4[0]", "ap4[2]", "ap4[3]", "ap4[5]"}, "mixed_number_problems");
    expectLaidOutRightToLeft(panel, {"ap4[18]", "ap4[20]", "ap4[21]"}, "mixed_number_problems");
    for (int p = 1; p <= 4; ++p) {
        // Problem p has its numerator in box 2p − 2, so problem 3 starts at box 4.
        expectLaidOutRightToLeft(panel,
                                 {QStringLiteral("restated%1").arg(p), QStringLiteral("equals%1").arg(p),
                                  QStringLiteral("Tk4[%1]").arg(2 * p - 2)},
                                 "mixed_number_problems");
        EXPECT_EQ(child(panel, QStringLiteral("restated%1").arg(p))->palette().color(QPalette::WindowText),
                  QColor(0, 0, 128));
    }
    // Problems one below the other, in order.
    for (int i = 0; i + 2 < 8; i += 2)
        EXPECT_LT(panel.box(i)->mapTo(&panel, QPoint()).y(), panel.box(i + 2)->mapTo(&panel, QPoint()).y());
    expectTabOrder(panel, 8);
}

} // namespace
} // namespace tamreen
