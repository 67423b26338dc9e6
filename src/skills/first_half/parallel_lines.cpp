#include "skills/first_half/parallel_lines.h"

#include "skills/first_half/parallel_lines_texts.h"

namespace tamreen {

ParallelLinesExercise generateParallelLines(Drawing &)
{
    ParallelLinesExercise e;
    namespace t = parallel_lines_texts;
    for (QStringView entry : t::kEntries)
        e.entries << entry.toString();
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

} // namespace tamreen
