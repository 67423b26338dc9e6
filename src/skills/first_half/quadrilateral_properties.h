#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tamreen {

// A fixed figure of a quadrilateral and a table of seven of its properties; each row
// has a list of the same seven prepared descriptions.
struct QuadrilateralPropertiesExercise {
    static constexpr int kRowCount = 7;

    QStringList entries;  // every coz4(i), in this order
    QStringList headings; // the table's right-hand column, top to bottom
    // The ExpectedAnswer of coz4(i): its expected position, as text.
    QStringList expectedAnswers;
};

// Draws nothing and leaves `draw` untouched.
QuadrilateralPropertiesExercise generateQuadrilateralProperties(Drawing &draw);

// `selected[i]`: the position chosen in coz4(i), -1 for none. All seven rows are
// judged from top to bottom, each against its ExpectedAnswer read as a number; the
// first wrong row makes the answer wrong and the focus stays.
Judgement checkQuadrilateralProperties(const QuadrilateralPropertiesExercise &e, const QList<int> &selected);

// The figure, the table's rows and the entries of the lists.
QString describeQuadrilateralProperties(const QuadrilateralPropertiesExercise &e);
// What vertices, sides, angles, diagonals, opposite and consecutive sides are, then
// each row's entry from the top; `answer` holds the position to choose in coz4(0) ..
// coz4(6).
Solution solveQuadrilateralProperties(const QuadrilateralPropertiesExercise &e);

} // namespace tamreen
