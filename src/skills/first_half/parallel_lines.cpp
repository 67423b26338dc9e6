/*
 * Supplies a fixed table of line pairs, judges the positions chosen in it, and puts the exercise
 * and its solution into words. The exercise struct carries everything between these steps:
 * `expected` is indexed by list number, while `cellList` maps table cells to those numbers. The
 * panel builds one exercise in its constructor to place the lists, and another on Generate() to
 * fill them.
 */
#include "skills/first_half/parallel_lines.h"

#include "skills/first_half/parallel_lines_texts.h"
#include "skills/first_half/teaching_steps.h"

namespace tamreen {

ParallelLinesExercise generateParallelLines(Drawing &)
{
    ParallelLinesExercise e;
    namespace t = parallel_lines_texts;
    for (QStringView entry : t::kEntries)
        e.entries << entry.toString();
    // Positions in kEntries, 0 for parallel and 1 for not parallel, so reordering those texts
    // means changing these numbers too.
    e.expected = {0, 0, 1, 1, 1, 1};
    for (QStringView line : t::kRowLines)
        e.rowLines << line.toString();
    for (QStringView line : t::kColumnLines)
        e.columnLines << line.toString();
    // Only the upper right cell (coz3(0)) and the lower middle cell (coz3(1)) hold a
    // parallel pair.
    e.cellList = {0, 4, 2,
                  3, 1, 5};
    return e;
}

Judgement checkParallelLines(const ParallelLinesExercise &e, const QList<int> &selected)
{
    return JudgeChoices(selected, e.expected);
}


QString describeParallelLines(const ParallelLinesExercise &e)
{
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    namespace t = teaching_texts;
    using teaching::cat;
    const QString gap = cat({t::kBetweenGroups, u" "});
    return cat({parallel_lines_texts::kCaption, t::kColon, u" ", t::kLinesInFigure, gap, t::kLinesTable, gap,
                t::kChoices, u" ", e.entries.join(cat({t::kBetween, u" "}))});
}

Solution solveParallelLines(const ParallelLinesExercise &e)
{
    // A default-built exercise has empty lists, and the indexing of cellList and expected below
    // would run past their end.
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    Solution s;
    s.steps << step(t::kParallelMeaning) << step(t::kParallelFirstPair) << step(t::kParallelSecondPair)
            << step(t::kParallelOthers);
    QList<MathTerm> answer;
    for (int row = 0; row < ParallelLinesExercise::kRows; ++row) {
        if (row > 0)
            answer << word(t::kBetweenGroups);
        answer << MathTerm::word(cat({e.rowLines.value(row), t::kColon}));
        for (int column = 0; column < ParallelLinesExercise::kColumns; ++column) {
            if (column > 0)
                answer << between();
            // Cell to list to entry: row 1, column 1 reads cellList[4] = 1, and expected[1] = 0
            // picks the entry for parallel.
            const int list = e.cellList[row * ParallelLinesExercise::kColumns + column];
            answer << MathTerm::word(e.entries.value(e.expected[list]));
        }
    }
    // In list order, 0 0 1 1 1 1, whereas the table told above reads 0 1 1, then 1 0 1.
    for (int position : e.expected)
        s.answer << QString::number(position);
    s.steps << step(t::kParallelAnswer, answer);
    return s;
}

} // namespace tamreen
