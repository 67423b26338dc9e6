#pragma once

// Shared by the widget tests of the angle, triangle and place-value panels: shows a
// panel at the size the second-half screen gives it, in an active window, and lets a
// test type, press and look.

#include "practice/view/skill_panel.h"
#include "support/fake_practice.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline constexpr QSize kPanelSize(890, 590);

inline void showPanel(SkillPanel &panel)
{
    panel.resize(kPanelSize);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
}

template <class Widget>
Widget *child(QWidget &panel, const QString &name)
{
    auto *widget = panel.findChild<Widget *>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Characters beyond ASCII (Arabic-Indic digits, the degree sign) as a keyboard sends them.
inline void typeUnicode(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a box as the student does: its old text replaced.
inline void type(QWidget &panel, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(panel, name);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeUnicode(box, text);
}

inline void confirm(SkillPanel &panel) { QTest::mouseClick(panel.confirmButton(), Qt::LeftButton); }

inline QString focusName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

inline QRect placeIn(const QWidget *widget, const QWidget &panel)
{
    return {widget->mapTo(&panel, QPoint(0, 0)), widget->size()};
}

// The layout fits the panel's size, every visible child lies inside the panel and no
// single-line label is smaller than its text.
inline void expectNothingCutOff(SkillPanel &panel)
{
    QApplication::processEvents();
    EXPECT_LE(panel.minimumSizeHint().width(), kPanelSize.width());
    EXPECT_LE(panel.minimumSizeHint().height(), kPanelSize.height());
    for (QWidget *widget : panel.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        EXPECT_TRUE(panel.rect().contains(placeIn(widget, panel))) << widget->objectName().toStdString();
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->wordWrap() || label->text().isEmpty())
            continue;
        const QSize text = label->fontMetrics().size(0, label->text());
        EXPECT_GE(label->contentsRect().width(), text.width()) << label->objectName().toStdString();
        EXPECT_GE(label->contentsRect().height(), text.height()) << label->objectName().toStdString();
    }
}

// When TAMREEN_SHOT_DIR names a folder, the panel as the student sees it is saved there.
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
