#pragma once

// Shared by the fraction panels' widget tests: puts a panel at the size it gets on the
// first-half screen, shows it with the keyboard focus in its window, and, when
// TAMREEN_SHOT_DIR names a folder, saves what it looks like there.

#include "support/panel_look.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline void showOnScreen(SkillPanel &panel) { showPanelAt(panel, kFirstHalfPanelSize); }

// Nothing may be cut off: the panel's layout must fit the space the screen gives it.
inline void expectFitsTheScreen(SkillPanel &panel)
{
    const QSize needed = panel.minimumSizeHint();
    EXPECT_LE(needed.width(), kFirstHalfPanelSize.width());
    EXPECT_LE(needed.height(), kFirstHalfPanelSize.height());
}

} // namespace tamreen::testing
