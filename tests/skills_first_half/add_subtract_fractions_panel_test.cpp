/*
 * Shows the panel for adding and subtracting fractions on screen and checks its object names, its
 * fit and its right-to-left layout. Judging with mouse or keys is left to checkSumDifferencePanel,
 * which is shared with similar panels and gets the prefixes of this panel's labels and boxes.
 */
#include "skills/first_half/add_subtract_fractions_panel.h"

#include "sum_difference_panel_checks.h"

using namespace tamreen;
using namespace tamreen::testing;

TEST(AddSubtractFractionsPanel, RefusesAZeroDenominatorAndJudgesTheSumFirst)
{
    FakePracticeContext ctx(5);
    AddSubtractFractionsPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("F3"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command3"));
    panel.Generate();
    showOnScreen(panel);
    expectFitsTheScreen(panel);
    for (const char *sign : {"Label2[15]", "Label2[14]", "Label2[12]", "Label2[11]"})
        EXPECT_NE(panel.findChild<QLabel *>(QString::fromLatin1(sign)), nullptr) << sign;

    // Right to left: each row's first fraction at the right, its answer at the left.
    auto x = [&](const char *name) {
        auto *w = panel.findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(&panel, QPoint(w->width() / 2, 0)).x() : -1;
    };
    EXPECT_GT(x("ap3[0]"), x("Label2[15]"));
    EXPECT_GT(x("Label2[15]"), x("ap3[2]"));
    EXPECT_GT(x("ap3[2]"), x("Label2[14]"));
    EXPECT_GT(x("Label2[14]"), x("Tk3[0]"));
    EXPECT_GT(x("ap3[4]"), x("ap3[6]"));
    EXPECT_GT(x("ap3[6]"), x("Tk3[2]"));

    // This is a copy, so it still holds the first exercise when the last line checks that a new
    // one has replaced it.
    const AddSubtractFractionsExercise e = panel.exercise();
    checkSumDifferencePanel(panel, ctx, e, QStringLiteral("ap3"), QStringLiteral("Tk3"),
                            QStringLiteral("add_subtract_fractions.png"));
    EXPECT_NE(panel.exercise().shown, e.shown);
}
