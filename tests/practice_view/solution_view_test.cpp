/*
 * Checks how a worked solution is laid out step by step, read aloud and scrolled. The tests fill a
 * view from one three-step sample and find the parts of a step by object name: stepNumber,
 * stepText and stepMaths. The last step is the answer, so the flag passed with the solution
 * decides whether two or three steps appear. A shared helper walks the visible widgets and
 * compares the room each has with what its text needs, for several window sizes.
 */
#include "practice/view/solution_view.h"
#include "practice/view/widgets.h"
#include "support/panel_look.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

// Three steps with every kind of term; the last one is the answer.
Solution sampleSolution()
{
    // The sum is consistent, 9/12 + 10/12 = 19/12 = 1 7/12, and the tests below look for these
    // very texts. They also pick terms of the last step by index, so a change of order here has to
    // be followed there.
    Solution s;
    s.steps << SolutionStep{QStringLiteral("نوحد المقامين: المقام المشترك هو 12."),
                            {MathTerm::fraction(3, 4), MathTerm::symbol(QStringLiteral("=")), MathTerm::fraction(9, 12)}};
    // The long sentence and its five terms give the narrow window something to wrap.
    s.steps << SolutionStep{QStringLiteral("نجمع البسطين ونترك المقام كما هو، ثم نكتب الناتج عددا كسريا إن كان أكبر من واحد."),
                            {MathTerm::fraction(9, 12), MathTerm::symbol(QStringLiteral("+")), MathTerm::fraction(10, 12),
                             MathTerm::symbol(QStringLiteral("=")), MathTerm::fraction(19, 12)}};
    // The -0.5 is no part of the sum. It is here to show that a minus sign keeps its place before
    // the digits inside right-to-left text.
    s.steps << SolutionStep{QStringLiteral("الاجابه"),
                            {MathTerm::fraction(19, 12), MathTerm::symbol(QStringLiteral("=")), MathTerm::mixed(1, 7, 12),
                             MathTerm::word(QStringLiteral("أو")), MathTerm::number(QStringLiteral("-0.5"))}};
    s.answer = QStringList{QStringLiteral("19"), QStringLiteral("12")};
    return s;
}

// Reads the labels themselves and not the Solution, so the result is what the student sees, in
// step order. Each step needs a child label named stepText.
QStringList shownSentences(const SolutionView &view)
{
    QStringList texts;
    for (int i = 0; i < view.stepCount(); ++i)
        texts << view.stepWidget(i)->findChild<QLabel *>(QStringLiteral("stepText"))->text();
    return texts;
}

// Every step lies inside the page and the scroll area reaches all of it; every term
// inside its line of maths; every label as wide as its text and as tall as its ink
// (the maths terms keep only what their ink needs); every wrapped sentence as tall as
// its lines at its width.
void expectWholeSolutionReadable(SolutionView &view)
{
    // Sizes and scroll ranges are settled while events are processed; read earlier, they could be
    // those of the previous layout.
    QApplication::processEvents();
    QWidget *page = view.widget();
    // A failed ASSERT returns from this helper alone, and the calling test goes on. It also needs
    // the helper to return void.
    ASSERT_NE(page, nullptr);
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        // A child counts as visible only when its parents are shown too. The view must therefore
        // be shown before this helper is called, or the loop would skip all the widgets and check
        // nothing.
        if (!widget->isVisible())
            continue;
        EXPECT_TRUE(page->rect().contains(placeIn(widget, *page))) << widget->objectName().toStdString();
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        // A wrapped label is narrower than its whole text by design, so the one-line width check
        // below would fail it. It is judged by the height its lines need at its present width.
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            continue;
        }
        EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text())) << label->text().toStdString();
        // The tight rectangle covers the ink alone and is lower than a full line of the font, so a
        // label trimmed to its digits still passes.
        EXPECT_GE(label->contentsRect().height(), metrics.tightBoundingRect(label->text()).height())
            << label->text().toStdString();
    }
    // Direct children only: the labels inside a fraction have geometry relative to the fraction,
    // which cannot be compared with the line's rectangle.
    for (QWidget *maths : page->findChildren<QWidget *>(QStringLiteral("stepMaths")))
        for (QWidget *term : maths->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(maths->rect().contains(term->geometry())) << "a term beyond its line's edge";
    // A page 400 high in a viewport 160 high must scroll by 240. A page shorter than the viewport
    // gives a negative number here, which becomes 0.
    const int hidden = page->height() - view.viewport()->height();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), std::max(0, hidden)) << "all of the page can be scrolled to";
    // The page may be wider than the viewport only by as much as the horizontal bar can move.
    EXPECT_LE(page->width(), view.viewport()->width() + view.horizontalScrollBar()->maximum());
}

} // namespace

TEST(SolutionView, ShowsEveryStepOnlyWhenTheAnswerMayBeShown)
{
    const Solution s = sampleSolution();
    SolutionView view;
    view.resize(600, 500);
    view.show();

    view.setSolution(s, false);
    EXPECT_EQ(view.stepCount(), 2);
    EXPECT_EQ(shownSentences(view), (QStringList{s.steps[0].text, s.steps[1].text}));
    // The mixed number stands in the last step alone. 19/12 could not serve for this check,
    // because the second step already shows it.
    EXPECT_FALSE(view.accessibleDescription().contains(QStringLiteral("1 7/12"))) << "the answer stays hidden";

    // Setting a solution again replaces the steps on view: the count goes from 2 to 3, not to 5.
    view.setSolution(s, true);
    EXPECT_EQ(view.stepCount(), 3);
    EXPECT_EQ(shownSentences(view).last(), s.steps[2].text);
    // Three steps have indices 0 to 2; an index past the end gives null.
    EXPECT_EQ(view.stepWidget(3), nullptr);

    view.clear();
    EXPECT_EQ(view.stepCount(), 0);
    EXPECT_TRUE(view.accessibleDescription().isEmpty());
}

TEST(SolutionView, AScreenReaderHearsTheWholeSolutionWithFractionsAsSlashes)
{
    SolutionView view;
    // The view is not shown in this test, so the spoken text must be ready without any layout or
    // painting.
    view.setSolution(sampleSolution(), true);
    const QStringList lines = view.accessibleDescription().split(QLatin1Char('\n'));
    // One line per step. The ASSERT guards the indexing below.
    ASSERT_EQ(lines.size(), 3);
    // The maths closes the line, after the step's number and sentence, hence a check of the end
    // only.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("3/4 = 9/12"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("19/12 = 1 7/12 أو -0.5"))) << lines[2].toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.stepWidget(i)->accessibleName(), lines[i]) << i;
        EXPECT_TRUE(lines[i].contains(QString::number(i + 1))) << "each step says its number";
    }
    EXPECT_FALSE(view.accessibleName().isEmpty());
}

TEST(SolutionView, MathsReadsRightToLeftAsOnThePanelsWithNumbersAndSymbolsAsWritten)
{
    SolutionView view;
    view.resize(700, 500);
    view.show();
    view.setSolution(sampleSolution(), true);
    QApplication::processEvents();

    QWidget *maths = view.stepWidget(2)->findChild<QWidget *>(QStringLiteral("stepMaths"));
    ASSERT_NE(maths, nullptr);
    // The children come back in the order they were added, which stands for the order of the
    // terms: fraction, equals sign, mixed number, word, number.
    const QList<QWidget *> terms = maths->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(terms.size(), 5);
    for (int i = 1; i < terms.size(); ++i)
        EXPECT_LT(terms[i]->geometry().right(), terms[i - 1]->geometry().left()) << "term " << i << " left of " << i - 1;

    // The step's number stands at the right of its sentence.
    QWidget *step = view.stepWidget(0);
    // Left edges are compared: the one further right belongs to the number.
    EXPECT_GT(step->findChild<QLabel *>(QStringLiteral("stepNumber"))->geometry().left(),
              step->findChild<QLabel *>(QStringLiteral("stepText"))->geometry().left());

    auto *fraction = qobject_cast<FractionLabel *>(terms[0]);
    ASSERT_NE(fraction, nullptr);
    EXPECT_LT(fraction->numerator()->y(), fraction->denominator()->y());
    EXPECT_EQ(fraction->numerator()->text(), QStringLiteral("19"));
    auto *mixed = qobject_cast<MixedNumberLabel *>(terms[2]);
    ASSERT_NE(mixed, nullptr);
    // The line runs right to left, but a mixed number keeps its own left-to-right order inside.
    EXPECT_LT(mixed->whole()->x(), mixed->fraction()->x()) << "whole part left of its fraction";
    auto *number = qobject_cast<SignLabel *>(terms[4]);
    ASSERT_NE(number, nullptr);
    // U+2066 and U+2069 open and close a left-to-right isolate. Without them the minus is a
    // neutral character in right-to-left text and could be drawn after the digits, as 0.5-.
    EXPECT_EQ(number->text(), QChar(0x2066) + QStringLiteral("-0.5") + QChar(0x2069)) << "isolated, never mirrored";
    EXPECT_LT(number->font().pointSizeF(), exerciseFont().pointSizeF()) << "a little smaller than the exercise";
    EXPECT_EQ(number->font().family(), exerciseFont().family());
}

TEST(SolutionView, NothingIsCutOffWideNarrowOrShort)
{
    // Wide enough for one line, narrow enough that every sentence wraps, and shorter
    // than the steps so the page scrolls.
    for (const QSize room : {QSize(900, 600), QSize(220, 900), QSize(600, 160)}) {
        // A new view for each size, so no layout carries over from the one before.
        SolutionView view;
        view.resize(room);
        view.show();
        view.setSolution(sampleSolution(), true);
        // Adds the size, such as 220x900, to failures reported inside the helper, which cannot
        // tell the rooms apart itself.
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(room.width()).arg(room.height()).toStdString());
        expectWholeSolutionReadable(view);
        if (room.height() < 200) {
            EXPECT_GT(view.verticalScrollBar()->maximum(), 0) << "too tall for its room: it scrolls";
        }
        if (room.width() < 300) {
            // The long line of the second step goes on below itself rather than past the edge.
            const QList<QWidget *> terms = view.stepWidget(1)->findChild<QWidget *>(QStringLiteral("stepMaths"))
                                               ->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            // Both heights are measured within the same line of maths, so a lower last term means
            // that the terms wrapped.
            EXPECT_GT(terms.last()->y(), terms.first()->y());
            // Wrapping has to be enough: at this width nothing may be left to reach by scrolling
            // sideways.
            EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
        }
    }
}

// Not a check: writes what the view looks like into TAMREEN_SHOT_DIR, at the zoom Qt
// is given (QT_SCALE_FACTOR=1.5 as the Zoom setting sets it).
TEST(SolutionView, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("TAMREEN_SHOT_DIR"))
        GTEST_SKIP() << "TAMREEN_SHOT_DIR not set";
    // Used in the file name only, so that shots taken at different zooms do not overwrite each
    // other. Qt reads the variable itself when the application starts.
    const QString zoom = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    // Gives two pictures per run, for example solution_sample_steps_zoom1.png and
    // solution_sample_answer_zoom1.png.
    for (const bool answer : {false, true}) {
        SolutionView view;
        view.resize(560, 420);
        view.show();
        view.setSolution(sampleSolution(), answer);
        saveShot(view, QStringLiteral("solution_sample_%1_zoom%2.png").arg(answer ? "answer" : "steps", zoom));
    }
}
