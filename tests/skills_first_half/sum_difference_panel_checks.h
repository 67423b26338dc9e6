#pragma once

// The add-and-subtract panel and the word-problem panel are judged alike on their own
// controls; this drives either through its widgets.

#include "fraction_panel_look.h"
#include "practice/texts.h"
#include "practice/view/widgets.h"
#include "skills/first_half/add_subtract_fractions.h"
#include "support/fake_practice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

// `labels` and `boxes` are the control-array names, e.g. "ap3" and "Tk3".
inline void checkSumDifferencePanel(SkillPanel &panel, FakePracticeContext &ctx,
                                    const AddSubtractFractionsExercise &e, const QString &labels,
                                    const QString &boxes, const QString &shotName)
{
    QLabel *shown[8];
    for (int k = 0; k < 8; ++k) {
        shown[k] = panel.findChild<QLabel *>(QStringLiteral("%1[%2]").arg(labels).arg(k));
        ASSERT_NE(shown[k], nullptr) << k;
        EXPECT_EQ(shown[k]->text(), QString::number(e.shown[k])) << k;
    }
    AnswerBox *box[4];
    for (int i = 0; i < 4; ++i) {
        box[i] = panel.findChild<AnswerBox *>(QStringLiteral("%1[%2]").arg(boxes).arg(i));
        ASSERT_NE(box[i], nullptr) << i;
        EXPECT_EQ(box[i]->ExpectedAnswer(), e.expected[i]);
        EXPECT_FALSE(box[i]->accessibleName().isEmpty());
    }
    const auto &ap = e.shown;
    const QStringList right = {QString::number(ap[0] * ap[3] + ap[2] * ap[1]), QString::number(ap[1] * ap[3]),
                               QString::number(ap[4] * ap[7] - ap[6] * ap[5]), QString::number(ap[5] * ap[7])};
    auto type = [&](const QStringList &entries) {
        for (int i = 0; i < 4; ++i)
            box[i]->setText(entries[i]);
    };
    const QString zero = QString::fromUtf8(texts::kZeroDenominator);

    // The sum right, the difference's denominator empty: refused, focus on that box.
    type({right[0], right[1], right[2], QString()});
    saveShot(panel, shotName);
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.recorded.shown, QStringList{zero});
    EXPECT_TRUE(ctx.verdicts.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), box[3]);

    // A wrong sum is judged before the empty denominator below it is looked at.
    type({QString::number(right[0].toInt() + 1), right[1], right[2], QString()});
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(ctx.verdicts, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), box[0]);
    EXPECT_EQ(ctx.recorded.shown.size(), 1);

    // Both right, doubled terms, confirmed from the keyboard: correct and redrawn.
    type({QString::number(2 * right[0].toInt()), QString::number(2 * right[1].toInt()), right[2], right[3]});
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), i < 3 ? static_cast<QWidget *>(box[i + 1]) : panel.confirmButton());
    }
    QTest::keyClick(panel.confirmButton(), Qt::Key_Space);
    EXPECT_EQ(ctx.verdicts, (QList<bool>{false, true}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(box[i]->text().isEmpty()) << "the next exercise starts with empty boxes";
    EXPECT_EQ(QApplication::focusWidget(), box[0]);
}

} // namespace tamreen::testing
