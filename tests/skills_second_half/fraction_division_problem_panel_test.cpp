/*
 * Plays a student at the division panel. Generate fills the labels, the answers are worked out
 * from what those labels show, typed into the boxes and confirmed, and the verdicts, messages and
 * focus are checked after each step. A second case measures the laid-out panel instead: reading
 * order, text colours and the path of the Tab key.
 */
#include "skills/second_half/fraction_division_problem_panel.h"

#include "fraction_panel_test_support.h"
#include "skills/second_half/fraction_texts.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

TEST(FractionDivisionProblemPanel, JudgesTheFractionThenThePieces)
{
    FakePracticeContext ctx(31);
    FractionDivisionProblemPanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F2");
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command2");
    EXPECT_EQ(child<QLabel>(panel, "ap1[16]")->text(), fraction_texts::kCutInto.toString());

    panel.Generate();
    const auto &e = panel.exercise();
    EXPECT_EQ(child<QLabel>(panel, "ap2[0]")->text(), e.namedProduct);
    // What the student sees: board ÷ piece is the number of pieces.
    const int boardTop = labelNumber(panel, "ap2[1]"), boardBottom = labelNumber(panel, "ap2[2]");
    const int pieceTop = labelNumber(panel, "ap2[3]"), pieceBottom = labelNumber(panel, "ap2[4]");
    // The integer division below would silently drop a remainder, so the labels must first prove
    // that the pieces fit the board exactly.
    ASSERT_EQ((boardTop * pieceBottom) % (boardBottom * pieceTop), 0);
    // Dividing by the piece is multiplying by it upside down: 48/6 ÷ 2/3 gives 48·3 / (6·2) = 12.
    const int pieces = boardTop * pieceBottom / (boardBottom * pieceTop);
    const Fraction a = FractionOfWord(e.nameIndices[0]), b = FractionOfWord(e.nameIndices[1]);

    // An empty denominator is refused, with no verdict.
    type(panel, "Tk2[0]", QString::number(a.numerator * b.numerator));
    type(panel, "Tk2[1]", "");
    // The count is wrong on purpose and stays in its box through two confirms. The first stops at
    // the empty denominator, and the second reaches the count and blames it.
    type(panel, "Tk2[2]", QString::number(pieces + 1));
    confirm(panel);
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    EXPECT_EQ(ctx.recorded.shown, QStringList{zeroDenominator()});
    EXPECT_EQ(focusName(), "Tk2[1]");

    type(panel, "Tk2[1]", QString::number(a.denominator * b.denominator));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk2[2]");

    // Only the count is retyped, since the fraction in the other two boxes is already right.
    type(panel, "Tk2[2]", QString::number(pieces));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_EQ(ctx.draw.QuestionCounter, 0);
}

TEST(FractionDivisionProblemPanel, ReadsFromRightToLeftInsideItsRoom)
{
    FakePracticeContext ctx(4);
    FractionDivisionProblemPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    type(panel, "Tk2[0]", "190");
    type(panel, "Tk2[1]", "96");
    expectLaidOutRightToLeft(panel, {"Label7", "ap2[0]", "equals1", "Tk2[0]"}, "fraction_division_problem");
    expectLaidOutRightToLeft(panel, {"ap1[14]", "ap2[1]", "ap1[15]", "ap1[16]", "ap2[3]", "ap1[10]"},
                             "fraction_division_problem");
    expectLaidOutRightToLeft(panel, {"ap1[11]", "ap1[12]", "equals2", "Tk2[2]"}, "fraction_division_problem");
    EXPECT_EQ(child(panel, "ap2[1]")->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(child(panel, "ap1[12]")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    expectTabOrder(panel, 3);
}

} // namespace
} // namespace tamreen
