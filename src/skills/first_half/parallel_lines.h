#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QList>
#include <QStringList>

namespace tamreen {

// A fixed figure of five named lines and a table of six pairs: in each cell the
// student says whether the row's line and the column's line are parallel.
struct ParallelLinesExercise {
    static constexpr int kListCount = 6;
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;

    QStringList entries;    // every coz3(i), in this order
    QList<int> expected;    // coz3(i) expects expected[i]
    QStringList rowLines;   // the table's header column, top to bottom
    QStringList columnLines; // the table's header row, right to left
    // cellList[row * kColumns + column]: the list coz3(...) in that body cell, columns
    // counted from the right. The list numbers do not follow the cells.
    QList<int> cellList;
};

// Draws nothing and leaves `draw` untouched.
ParallelLinesExercise generateParallelLines(Drawing &draw);

// `selected[i]`: the position chosen in coz3(i), -1 for none. Judged coz3(0), coz3(1)
// (parallel), then coz3(2) to coz3(5) (not parallel); the first wrong list makes the
// answer wrong and the focus stays.
Judgement checkParallelLines(const ParallelLinesExercise &e, const QList<int> &selected);

// The figure's lines, the table's rows and columns, and the entries of the cells.
QString describeParallelLines(const ParallelLinesExercise &e);
// What parallel means, which lines lean alike, then the table row by row, columns from
// the right; `answer` holds the position to choose in coz3(0) .. coz3(5).
Solution solveParallelLines(const ParallelLinesExercise &e);

} // namespace tamreen
