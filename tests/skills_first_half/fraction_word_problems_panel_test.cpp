/*
 * Takes the word-problem panel through one generated exercise. The panel is shown at the
 * first-half size early on, because the later comparisons read widget positions that the layout
 * has to set first. Sentences and their right-to-left order are checked while no answer has been
 * entered. Answering is left to checkSumDifferencePanel, which runs last because the panel is
 * expected to hold other numbers afterwards.
 */
#include "skills/first_half/fraction_word_problems_panel.h"

#include "sum_difference_panel_checks.h"
#include "skills/first_half/fraction_word_problems_texts.h"

using namespace tamreen;
using namespace tamreen::testing;

TEST(FractionWordProblemsPanel, ShowsTheProblemsRefusesAZeroDenominatorAndJudgesTheSumFirst)
{
    FakePracticeContext ctx(9);
    FractionWordProblemsPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("F2"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command2"));
    panel.Generate();
    showOnScreen(panel);
    expectFitsTheScreen(panel);

    namespace t = fraction_word_problems_texts;
    const std::pair<const char *, QStringView> sentences[] = {
        {"Label9", t::kGaveFirst}, {"Label10", t::kGaveSecond}, {"Label11", t::kAskSum}, {"Label13", t::kSum},
        {"Label14", t::kStripLength}, {"Label15", t::kCutFrom}, {"Label17", t::kMetre}, {"Label18", t::kAskLeft},
        {"Label19", t::kLeft},
    };
    // The ASSERT ends the test at a missing label, before its text would be read through a null
    // pointer.
    for (const auto &[name, text] : sentences) {
        auto *label = panel.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text.toString()) << name;
    }
    EXPECT_NE(panel.findChild<QLabel *>(QStringLiteral("Label2[0]")), nullptr);
    EXPECT_NE(panel.findChild<QLabel *>(QStringLiteral("Label2[1]")), nullptr);

    // Right to left, line by line: the sentence flows around its fractions and each
    // answer stands at the left end of its problem's last line.
    auto x = [&](const char *name) {
        // Centres are mapped into panel coordinates, so widgets with different parents can be
        // compared. A name that is not found gives -1.
        auto *w = panel.findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(&panel, QPoint(w->width() / 2, 0)).x() : -1;
    };
    EXPECT_GT(x("Label9"), x("ap4[0]"));
    EXPECT_GT(x("ap4[0]"), x("Label10"));
    EXPECT_GT(x("ap4[2]"), x("Label11"));
    EXPECT_GT(x("Label11"), x("Label13"));
    EXPECT_GT(x("Label13"), x("Label2[1]"));
    EXPECT_GT(x("Label2[1]"), x("Tk4[0]"));
    EXPECT_GT(x("Label14"), x("ap4[4]"));
    EXPECT_GT(x("ap4[4]"), x("Label15"));
    EXPECT_GT(x("Label15"), x("ap4[6]"));
    EXPECT_GT(x("ap4[6]"), x("Label17"));
    EXPECT_GT(x("Label18"), x("Label19"));
    EXPECT_GT(x("Label19"), x("Label2[0]"));
    EXPECT_GT(x("Label2[0]"), x("Tk4[2]"));

    // Copied by value: the last line still needs these numbers once the panel has moved on to
    // another exercise.
    const FractionWordProblemsExercise e = panel.exercise();
    checkSumDifferencePanel(panel, ctx, e, QStringLiteral("ap4"), QStringLiteral("Tk4"),
                            QStringLiteral("fraction_word_problems.png"));
    EXPECT_NE(panel.exercise().shown, e.shown);
}
