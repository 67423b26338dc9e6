#pragma once

// What the widget tests of every exercise panel share: the room a panel gets on its
// screen, showing it active, typing as a keyboard does, finding its controls, and
// checking and saving what it looks like (when TAMREEN_SHOT_DIR names a folder).

#include "practice/view/skill_panel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline constexpr QSize kFirstHalfPanelSize(890, 520);
inline constexpr QSize kSecondHalfPanelSize(890, 590);

// Shows the panel at its screen's size, in an active window, so focus can be checked.
inline void showPanelAt(SkillPanel &panel, QSize size)
{
    panel.resize(size);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
}

template <typename T = QWidget>
T *child(const QWidget &panel, const QString &name)
{
    T *found = panel.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Characters a QTest key table does not know, such as Arabic-Indic digits, sent as a
// keyboard sends them.
inline void typeUnicode(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
}

inline void confirm(const SkillPanel &panel) { QTest::mouseClick(panel.confirmButton(), Qt::LeftButton); }

inline QString focusName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

inline QRect placeIn(const QWidget *widget, const QWidget &panel)
{
    return {widget->mapTo(&panel, QPoint(0, 0)), widget->size()};
}

// The layout fits the room, every visible child lies inside the panel, and no
// single-line label is smaller than its text.
inline void expectNothingCutOff(SkillPanel &panel, QSize room)
{
    QApplication::processEvents();
    EXPECT_LE(panel.minimumSizeHint().width(), room.width());
    EXPECT_LE(panel.minimumSizeHint().height(), room.height());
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

inline void saveShot(QWidget &panel, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("TAMREEN_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    EXPECT_TRUE(panel.grab().save(QDir(folder).filePath(fileName)));
}

} // namespace tamreen::testing
