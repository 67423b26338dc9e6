#pragma once

// Shared by the widget tests of the angle, triangle and place-value panels: shows a
// panel at the size the second-half screen gives it, in an active window, and lets a
// test type, press and look.

#include "support/panel_look.h"
#include "support/fake_practice.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline constexpr QSize kPanelSize = kSecondHalfPanelSize;

inline void showPanel(SkillPanel &panel) { showPanelAt(panel, kPanelSize); }
inline void expectNothingCutOff(SkillPanel &panel) { expectNothingCutOff(panel, kPanelSize); }

// Types into a box as the student does: its old text replaced.
inline void type(QWidget &panel, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(panel, name);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeUnicode(box, text);
}

} // namespace tamreen::testing
