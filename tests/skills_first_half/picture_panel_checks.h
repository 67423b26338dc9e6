#pragma once

// Checks shared by the tests of the picture panels: they fit the first-half screen,
// nothing covers anything, the pictures keep their drawn shape and every list shows
// its longest entry. With TAMREEN_SHOT_DIR set, the panel is also saved as a PNG there.

#include "practice/view/skill_panel.h"
#include "practice/view/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include "support/panel_look.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tamreen::testing {

inline QRect rectInPanel(const QWidget *widget, const QWidget *panel) { return placeIn(widget, *panel); }

inline void expectFitsFirstHalfScreen(tamreen::SkillPanel &panel, const QString &shotName)
{
    panel.resize(kFirstHalfPanelSize);
    panel.show();
    QApplication::processEvents();
    const QSize minimum = panel.minimumSizeHint();
    EXPECT_LE(minimum.width(), kFirstHalfPanelSize.width());
    EXPECT_LE(minimum.height(), kFirstHalfPanelSize.height());
    EXPECT_EQ(panel.size(), kFirstHalfPanelSize);

    QList<QWidget *> parts;
    for (QWidget *w : panel.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<QComboBox *>(w) || qobject_cast<tamreen::PictureBox *>(w) || qobject_cast<QPushButton *>(w) ||
            qobject_cast<QLabel *>(w))
            parts << w;
    }
    ASSERT_FALSE(parts.isEmpty());
    const QRect inside = panel.contentsRect();
    for (QWidget *w : parts) {
        const QRect r = rectInPanel(w, &panel);
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString() << " is cut off";
        if (auto *list = qobject_cast<QComboBox *>(w)) {
            EXPECT_GE(list->width(), list->sizeHint().width()) << w->objectName().toStdString() << " cuts its entries";
        }
        if (auto *picture = qobject_cast<tamreen::PictureBox *>(w)) {
            EXPECT_TRUE(picture->isValid()) << w->objectName().toStdString();
            const QSize drawn = picture->sizeHint();
            EXPECT_NEAR(double(picture->width()) / picture->height(), double(drawn.width()) / drawn.height(), 0.01)
                << w->objectName().toStdString() << " is stretched out of shape";
        }
    }
    // Lists may lie over the table picture they belong to, nothing else overlaps.
    for (QWidget *a : parts) {
        for (QWidget *b : parts) {
            if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            EXPECT_FALSE(rectInPanel(a, &panel).intersects(rectInPanel(b, &panel)))
                << a->objectName().toStdString() << " covers " << b->objectName().toStdString();
        }
    }

    saveShot(panel, shotName + QStringLiteral(".png"));
}

} // namespace tamreen::testing
