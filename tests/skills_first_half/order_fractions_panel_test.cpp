/*
 * Plays one exercise through the ordering panel's own widgets: first a refusal, then a wrong
 * answer, then a correct one. The steps build on each other, since each edits only a few of the
 * boxes filled before it. The context collects messages and verdicts, so the lists compared at the
 * end of a step cover the whole test so far. The panel has to be on screen first, because the
 * focus checks need a window with the keyboard focus.
 */
#include "skills/first_half/order_fractions_panel.h"

#include "fraction_panel_look.h"
#include "skills/first_half/order_fractions_texts.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tamreen;
using namespace tamreen::testing;

TEST(OrderFractionsPanel, AsksForTheDenominatorThenJudgesTheOrder)
{
    FakePracticeContext ctx(3);
    OrderFractionsPanel panel(ctx);
    ctx.panel = &panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("f7"));
    ASSERT_EQ(panel.confirmButton()->objectName(), QStringLiteral("Command7"));
    panel.Generate();
    showOnScreen(panel);
    expectFitsTheScreen(panel);

    // A copy, so the numbers and the pairs built from them stay those of the first exercise.
    const OrderFractionsExercise e = panel.exercise();
    QLabel *given[6];
    for (int k = 0; k < 6; ++k) {
        given[k] = panel.findChild<QLabel *>(QStringLiteral("lk2[%1]").arg(k));
        ASSERT_NE(given[k], nullptr);
        EXPECT_EQ(given[k]->text(), QString::number(e.shown[k]));
    }
    AnswerBox *box[6];
    for (int i = 0; i < 6; ++i) {
        box[i] = panel.findChild<AnswerBox *>(QStringLiteral("tta[%1]").arg(i));
        ASSERT_NE(box[i], nullptr);
        EXPECT_EQ(box[i]->ExpectedAnswer(), e.expected[i]);
        EXPECT_FALSE(box[i]->accessibleName().isEmpty());
    }
    auto x = [&](QWidget *w) { return w->mapTo(&panel, QPoint(w->width() / 2, 0)).x(); };
    // The first given fraction and the first answer stand at the right.
    EXPECT_GT(x(given[0]), x(given[2]));
    EXPECT_GT(x(given[2]), x(given[4]));
    EXPECT_GT(x(box[0]), x(box[2]));
    EXPECT_GT(x(box[2]), x(box[4]));
    auto *arrow = panel.findChild<QLabel *>(QStringLiteral("Label20"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_GE(x(arrow), x(box[2])) << "the arrow stands at the right end";

    struct Pair { int n, d; };
    std::array<Pair, 3> pairs{{{e.shown[0], e.shown[1]}, {e.shown[2], e.shown[3]}, {e.shown[4], e.shown[5]}}};
    // Cross-multiplying compares the fractions exactly in integers, which is valid because the
    // denominators are positive. 3/5 comes before 9/2, as 3*2 = 6 is less than 9*5 = 45.
    std::stable_sort(pairs.begin(), pairs.end(), [](Pair a, Pair b) { return a.n * b.d < b.n * a.d; });
    for (int j = 0; j < 3; ++j) {
        box[2 * j]->setText(QString::number(pairs[j].n));
        box[2 * j + 1]->setText(QString::number(pairs[j].d));
    }
    saveShot(panel, QStringLiteral("order_fractions.png"));

    // An empty denominator: "اكتب المقام", no verdict, and the focus stays where it
    // was (on the confirm button the student just pressed), not on the empty box.
    box[5]->clear();
    panel.confirmButton()->setFocus();
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.recorded.shown, QStringList{order_fractions_texts::kWriteDenominator.toString()});
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), panel.confirmButton());

    // The largest first: wrong, focus on the first numerator.
    box[5]->setText(QString::number(pairs[2].d));
    // Boxes 0 and 1 now repeat the largest fraction, which still stands in the last pair as well,
    // so the first comparison fails.
    box[0]->setText(QString::number(pairs[2].n));
    box[1]->setText(QString::number(pairs[2].d));
    // The focus starts elsewhere, so finding it on box 0 shows that the verdict moved it.
    box[4]->setFocus();
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[0]);

    // Mended, with a keyboard press of the confirm button: correct and redrawn.
    box[0]->setText(QString::number(pairs[0].n));
    box[1]->setText(QString::number(pairs[0].d));
    panel.confirmButton()->setFocus();
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    // Two verdicts for three presses: the refusal added none.
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    EXPECT_EQ(ctx.draw.QuestionCounter, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(box[i]->text().isEmpty()) << "the next exercise starts with empty boxes";
}
