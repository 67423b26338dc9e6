#pragma once

// What the tests of worked solutions share: that a solution on show in the solution
// view can be read whole.

#include "practice/view/solution_view.h"
#include "support/panel_look.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tamreen::testing {

// Every step lies inside the page and the scroll area reaches all of it; every term
// inside its line of maths; every label as wide as its text and as tall as its ink
// (the maths terms keep only what their ink needs); every wrapped sentence as tall as
// its lines at its width.
inline void expectWholeSolutionReadable(SolutionView &view)
{
    QApplication::processEvents();
    QWidget *page = view.widget();
    ASSERT_NE(page, nullptr);
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        EXPECT_TRUE(page->rect().contains(placeIn(widget, *page))) << widget->objectName().toStdString();
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            continue;
        }
        EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text())) << label->text().toStdString();
        EXPECT_GE(label->contentsRect().height(), metrics.tightBoundingRect(label->text()).height())
            << label->text().toStdString();
    }
    for (QWidget *maths : page->findChildren<QWidget *>(QStringLiteral("stepMaths")))
        for (QWidget *term : maths->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(maths->rect().contains(term->geometry())) << "a term beyond its line's edge";
    const int hidden = page->height() - view.viewport()->height();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), std::max(0, hidden)) << "all of the page can be scrolled to";
    EXPECT_LE(page->width(), view.viewport()->width() + view.horizontalScrollBar()->maximum());
}

} // namespace tamreen::testing
