#pragma once

// Helpers of the widget tests of the fraction and mixed-number panels.

#include "fraction_test_support.h"
#include "practice/view/skill_panel.h"
#include "practice/view/widgets.h"
#include "support/fake_practice.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/panel_look.h"

namespace tamreen::testing {

inline constexpr QSize kSecondHalfPanel = kSecondHalfPanelSize;

inline void showPanel(SkillPanel &panel) { showPanelAt(panel, kSecondHalfPanel); }

inline int labelNumber(const QWidget &panel, const QString &name)
{
    QLabel *label = child<QLabel>(panel, name);
    return label ? label->text().toInt() : -1;
}

inline void type(const QWidget &panel, const QString &box, const QString &text)
{
    QLineEdit *edit = child<QLineEdit>(panel, box);
    if (!edit)
        return;
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Tab from the first box must visit the boxes in judging order, then the confirm button.
inline void expectTabOrder(SkillPanel &panel, int boxes)
{
    // Each box also tells a screen reader which term of which answer it is.
    QSet<QString> names;
    for (int i = 0; i < boxes; ++i)
        names.insert(panel.box(i)->accessibleName());
    EXPECT_EQ(names.size(), boxes);
    EXPECT_FALSE(names.contains(QString()));

    panel.box(0)->setFocus();
    for (int i = 1; i < boxes; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), panel.box(i)) << "after box " << i - 1;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel.confirmButton());
}

// Everything inside the panel, every text shown whole, and the named widgets standing
// from right to left in the order given. With TAMREEN_SHOTS set, the panel is also
// saved there as <name>.png so it can be looked at.
inline void expectLaidOutRightToLeft(SkillPanel &panel, const QStringList &rightToLeft, const QString &shotName)
{
    EXPECT_LE(panel.minimumSizeHint().width(), kSecondHalfPanel.width());
    EXPECT_LE(panel.minimumSizeHint().height(), kSecondHalfPanel.height());
    QApplication::processEvents();
    const QRect inside = panel.rect();
    for (QWidget *w : panel.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QRect at(w->mapTo(&panel, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(at)) << w->objectName().toStdString() << " leaves the panel";
        if (auto *label = qobject_cast<QLabel *>(w)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << " is cut";
        }
    }
    int previous = INT_MAX;
    for (const QString &name : rightToLeft) {
        QWidget *w = child(panel, name);
        if (!w)
            continue;
        const int x = w->mapTo(&panel, w->rect().center()).x();
        EXPECT_LT(x, previous) << name.toStdString() << " is not left of the one before";
        previous = x;
    }
    const QString folder = qEnvironmentVariable("TAMREEN_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        panel.grab().save(folder + QLatin1Char('/') + shotName + QStringLiteral(".png"));
    }
}

} // namespace tamreen::testing
