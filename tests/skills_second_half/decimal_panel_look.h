#pragma once

// Shared by the widget tests of the decimal panels: puts a panel at the size it gets
// on the second-half screen, shows it with the keyboard focus in its window, checks
// that nothing is cut off and, when TAMREEN_SHOT_DIR names a folder, saves what it
// looks like there.

#include "support/panel_look.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline void showOnScreen(SkillPanel &panel) { showPanelAt(panel, kSecondHalfPanelSize); }
inline void expectNothingCutOff(SkillPanel &panel) { expectNothingCutOff(panel, kSecondHalfPanelSize); }

// The x of a widget's centre in the panel.
inline int centreX(QWidget *widget, SkillPanel &panel)
{
    return widget->mapTo(&panel, widget->rect().center()).x();
}
inline int topY(QWidget *widget, SkillPanel &panel) { return widget->mapTo(&panel, QPoint(0, 0)).y(); }

} // namespace tamreen::testing
