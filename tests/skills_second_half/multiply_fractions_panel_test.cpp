/*
 * Drives a MultiplyFractionsPanel through its widgets: the seven numbers are read from the labels
 * ap[0] to ap[6], answers go into the boxes Tk[0] to Tk[3], and verdicts come back through the
 * fake context. The context's seed fixes the draws, so the next exercise can be rebuilt from a
 * second source with the same seed. The panel is shown before anything is typed, because keyboard
 * focus is part of what the tests check.
 */
#include "skills/second_half/multiply_fractions_panel.h"

#include "exercise_terms.h"
#include "fraction_panel_test_support.h"
#include "skills/second_half/fraction_texts.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using namespace testing;

// Reads the numbers from the labels and not from the exercise, so a comparison with labelTerms()
// tells whether the screen agrees with the model.
std::array<int, 7> shown(const QWidget &panel)
{
    std::array<int, 7> ap{};
    for (int k = 0; k < 7; ++k)
        ap[k] = labelNumber(panel, QStringLiteral("ap[%1]").arg(k));
    return ap;
}

TEST(MultiplyFractionsPanel, JudgesWhatTheStudentTypesAndDrawsAgainWhenRight)
{
    FakePracticeContext ctx(11);
    MultiplyFractionsPanel panel(ctx);
    ctx.panel = &panel;
    showPanel(panel);
    EXPECT_EQ(panel.objectName(), "F14");
    EXPECT_EQ(panel.title(), QString()); // this panel alone has no title
    EXPECT_EQ(panel.confirmButton()->objectName(), "Command18");
    EXPECT_EQ(child<QLabel>(panel, "aaffgh")->text(), fraction_texts::kMultiplyTitle.toString());
    EXPECT_EQ(labelNumber(panel, "ap[4]"), 0); // before the first draw

    panel.Generate();
    const auto ap = shown(panel);
    EXPECT_EQ(ap, labelTerms(panel.exercise()));
    EXPECT_EQ(ctx.draw.QuestionCounter, 7);
    // Boxes 0 and 3 are one too high while 1 and 2 are right. The first check must therefore send
    // the focus to Tk[0], and once that box is corrected the next check must pass over the right
    // ones to Tk[3].
    type(panel, "Tk[0]", QString::number(ap[0] * ap[2] + 1));
    type(panel, "Tk[1]", QString::number(ap[1]));
    type(panel, "Tk[2]", QString::number(ap[3] * ap[5]));
    type(panel, "Tk[3]", QString::number(ap[4] * ap[6] + 1));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(focusName(), "Tk[0]");
    EXPECT_TRUE(ctx.recorded.shown.isEmpty());

    type(panel, "Tk[0]", QString::number(ap[0] * ap[2]));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false}));
    EXPECT_EQ(focusName(), "Tk[3]");
    EXPECT_EQ(shown(panel), ap); // a wrong answer keeps the exercise

    type(panel, "Tk[3]", QString::number(ap[4] * ap[6]));
    confirm(panel);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, false, true}));

    // The right answer brought the next exercise of the same seed, with empty boxes.
    SeededRandomSource source(11);
    Drawing draw(source);
    // Replays the exercise just answered and drops it; the second call gives the one now on
    // screen. Both calls need the same Drawing, and the match also shows that the two wrong
    // answers used up no random numbers.
    generateMultiplyFractions(draw);
    EXPECT_EQ(shown(panel), labelTerms(generateMultiplyFractions(draw)));
    EXPECT_TRUE(child<QLineEdit>(panel, "Tk[3]")->text().isEmpty());
    EXPECT_EQ(panel.box(0)->ExpectedAnswer(), panel.exercise().expected[0]);
}

TEST(MultiplyFractionsPanel, CanBeAnsweredWithTheKeyboardAlone)
{
    FakePracticeContext ctx(3);
    MultiplyFractionsPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    const QStringList answers = entriesOf(panel.exercise().expected);

    panel.box(0)->setFocus();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(focusName(), QStringLiteral("Tk[%1]").arg(i));
        EXPECT_FALSE(panel.box(i)->accessibleName().isEmpty());
        // Arabic-Indic digits as a child's keyboard gives them.
        QString typed = answers[i];
        // Moves each digit to the same place in the Arabic-Indic block: '7' (0x37) becomes 0x0667.
        // This works only because the answers are plain whole numbers, with no sign or point.
        for (QChar &c : typed)
            c = QChar(0x0660 + (c.unicode() - u'0'));
        typeUnicode(QApplication::focusWidget(), typed);
        // The box itself must turn the digits into Western ones, since checkMultiplyFractions()
        // reads Arabic-Indic digits as 0.
        EXPECT_EQ(panel.box(i)->text(), answers[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), panel.confirmButton());
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, QList<bool>{true});
}

TEST(MultiplyFractionsPanel, ReadsFromRightToLeftInsideItsRoom)
{
    FakePracticeContext ctx(5);
    MultiplyFractionsPanel panel(ctx);
    showPanel(panel);
    panel.Generate();
    type(panel, "Tk[0]", "190");
    type(panel, "Tk[1]", "96");
    expectLaidOutRightToLeft(panel, {"ap[0]", "times1", "ap[2]", "equals1", "Tk[0]", "Command18"},
                             "multiply_fractions");
    expectLaidOutRightToLeft(panel, {"ap[3]", "times2", "ap[5]", "equals2", "Tk[2]"}, "multiply_fractions");
    // Numerator over denominator, on both sides of the sign.
    EXPECT_LT(child(panel, "ap[3]")->mapTo(&panel, QPoint()).y(), child(panel, "ap[4]")->mapTo(&panel, QPoint()).y());
    // In Qt y grows downwards, so the smaller value is the higher label. mapTo() brings both
    // positions into the panel's coordinates.
    EXPECT_LT(child(panel, "Tk[2]")->mapTo(&panel, QPoint()).y(), child(panel, "Tk[3]")->mapTo(&panel, QPoint()).y());
}

} // namespace
} // namespace tamreen
