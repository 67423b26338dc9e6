#include "skills/first_half/parallel_lines.h"

namespace tamreen {
namespace {
const char kCaption[] = "أكتشف المستقيمات المتوازيه واملأ الجدول";
const char kParallel[] = "متوازي";
const char kNotParallel[] = "غير متوازي";
const char kRowLines[][16] = {"أب", "زح"};
const char kColumnLines[][16] = {"جـد", "طي", "هو"};
} // namespace

ParallelLinesExercise generateParallelLines(Drawing &)
{
    ParallelLinesExercise e;
    e.caption = QString::fromUtf8(kCaption);
    e.entries = {QString::fromUtf8(kParallel), QString::fromUtf8(kNotParallel)};
    e.expected = {0, 0, 1, 1, 1, 1};
    for (const char *line : kRowLines)
        e.rowLines << QString::fromUtf8(line);
    for (const char *line : kColumnLines)
        e.columnLines << QString::fromUtf8(line);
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
