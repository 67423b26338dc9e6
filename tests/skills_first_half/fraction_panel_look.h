#pragma once

// Shared by the fraction panels' widget tests: puts a panel at the size it gets on the
// first-half screen, shows it with the keyboard focus in its window, and, when
// TAMREEN_SHOT_DIR names a folder, saves what it looks like there.

#include "practice/view/skill_panel.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline constexpr QSize kFirstHalfPanelSize(890, 520);

inline void showOnScreen(SkillPanel &panel)
{
    panel.resize(kFirstHalfPanelSize);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
}

// Nothing may be cut off: the panel's layout must fit the space the screen gives it.
inline void expectFitsTheScreen(SkillPanel &panel)
{
    const QSize needed = panel.minimumSizeHint();
    EXPECT_LE(needed.width(), kFirstHalfPanelSize.width());
    EXPECT_LE(needed.height(), kFirstHalfPanelSize.height());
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

} // namespace tamreen::testing
