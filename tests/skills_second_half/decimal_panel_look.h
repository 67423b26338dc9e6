#pragma once

// Shared by the widget tests of the decimal panels: puts a panel at the size it gets
// on the second-half screen, shows it with the keyboard focus in its window, checks
// that nothing is cut off and, when TAMREEN_SHOT_DIR names a folder, saves what it
// looks like there.

#include "practice/view/skill_panel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline constexpr QSize kSecondHalfPanelSize(890, 590);

inline void showOnScreen(SkillPanel &panel)
{
    panel.resize(kSecondHalfPanelSize);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
}

// The layout fits the space the screen gives, every visible child lies inside the
// panel, and no label is narrower or lower than its text needs.
inline void expectNothingCutOff(SkillPanel &panel)
{
    QApplication::processEvents();
    const QSize needed = panel.minimumSizeHint();
    EXPECT_LE(needed.width(), kSecondHalfPanelSize.width());
    EXPECT_LE(needed.height(), kSecondHalfPanelSize.height());
    for (QWidget *child : panel.findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        const QRect inPanel(child->mapTo(&panel, QPoint(0, 0)), child->size());
        EXPECT_TRUE(panel.rect().contains(inPanel)) << child->objectName().toStdString();
        if (auto *label = qobject_cast<QLabel *>(child)) {
            if (label->wordWrap())
                continue; // checked by the test that knows its text
            const QSize text = label->fontMetrics().size(0, label->text());
            EXPECT_GE(label->contentsRect().width(), text.width()) << label->objectName().toStdString();
            EXPECT_GE(label->contentsRect().height(), text.height()) << label->objectName().toStdString();
        }
    }
}

inline void saveShot(SkillPanel &panel, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("TAMREEN_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    EXPECT_TRUE(panel.grab().save(QDir(folder).filePath(fileName)));
}

// The x of a widget's centre in the panel.
inline int centreX(QWidget *widget, SkillPanel &panel)
{
    return widget->mapTo(&panel, widget->rect().center()).x();
}
inline int topY(QWidget *widget, SkillPanel &panel) { return widget->mapTo(&panel, QPoint(0, 0)).y(); }

} // namespace tamreen::testing
