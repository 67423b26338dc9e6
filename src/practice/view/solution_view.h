#pragma once

// The one widget that draws a worked solution, for every skill of both halves.

#include "practice/teaching.h"

#include <QFont>
#include <QScrollArea>

class QVBoxLayout;

namespace tamreen {

// The steps of a `Solution`, right to left and numbered: each step's sentence in plain
// Arabic (wrapped, never cut off) and its maths on a line below, drawn with the
// panels' own labels. Before the answer may be shown the last step is left out. Taller
// than its room, it scrolls.
//
// A screen reader gets the whole solution as the view's description (fractions read
// as "3/4") and each step as a child named with its number, sentence and maths.
class SolutionView : public QScrollArea {
    Q_OBJECT
public:
    explicit SolutionView(QWidget *parent = nullptr);

    // Shows `solution`: every step when `showAnswer`, otherwise all but the last.
    void setSolution(const Solution &solution, bool showAnswer);
    void clear() { setSolution({}, false); }

    const Solution &solution() const { return m_solution; }
    bool showsAnswer() const { return m_showAnswer; }
    // The steps on show, in order.
    QList<SolutionStep> shownSteps() const;
    // The widget of shown step `index` (0 for the first), nullptr past the end.
    QWidget *stepWidget(int index) const;
    int stepCount() const { return int(m_stepWidgets.size()); }

    // What a screen reader says: the steps, one a line, each "الخطوة n: sentence maths".
    static QString spokenText(const QList<SolutionStep> &steps);
    static QString spokenStep(int number, const SolutionStep &step);
    // One step's maths as read aloud, first term first: "3/4 + 1/4 = 1".
    static QString spokenMaths(const QList<MathTerm> &maths);

    // The type of the solution: the exercise font, a little smaller.
    static QFont textFont();
    static QFont mathsFont();

private:
    QWidget *makeStep(int number, const SolutionStep &step, bool answer);
    QWidget *makeMaths(const QList<MathTerm> &maths, QWidget *parent);

    Solution m_solution;
    bool m_showAnswer = false;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_steps = nullptr;
    QList<QWidget *> m_stepWidgets;
};

} // namespace tamreen
