#include "skills/first_half/quadrilateral_properties.h"

#include "common/numbers.h"

namespace tamreen {
namespace {
const char kCaption[] = "املاء الجدول بخصائص الرباعي";
// Exact spacing matters: positions 4 and 6 end with a space, position 1 with two
// spaces and a tatweel.
const char *const kEntries[] = {"[ع ط] , [ط س]", "س^ , ص^ , ع^ , ط^  ـ", "س ص ع ط", "س , ص , ع , ط",
                                "[س ص] , [ع ط] ", "[س ص] , [ص ع] , [ع ط] , [ط س]", "[س ع] , [ص ط] "};
const char *const kHeadings[] = {"اسم الشكل", "رؤوسه", "أضلاعه", "زواياه",
                                 "قطراه", "ضلعان متواجهان", "ضلعان متتاليان"};
// Fixed when the table was designed: name, vertices, sides, angles, diagonals,
// opposite sides, consecutive sides.
const char *const kExpectedAnswers[] = {"2", "3", "5",
                                        "1", "6", "4",
                                        "0"};
} // namespace

QuadrilateralPropertiesExercise generateQuadrilateralProperties(Drawing &)
{
    QuadrilateralPropertiesExercise e;
    e.caption = QString::fromUtf8(kCaption);
    for (const char *entry : kEntries)
        e.entries << QString::fromUtf8(entry);
    for (const char *heading : kHeadings)
        e.headings << QString::fromUtf8(heading);
    for (const char *expected : kExpectedAnswers)
        e.expectedAnswers << QString::fromUtf8(expected);
    return e;
}

Judgement checkQuadrilateralProperties(const QuadrilateralPropertiesExercise &e, const QList<int> &selected)
{
    // Every row counts, so a table with an empty row is never right.
    for (qsizetype row = 0; row < e.expectedAnswers.size(); ++row) {
        const int position = row < selected.size() ? selected[row] : -1;
        if (position < 0 || double(position) != ParseNumber(e.expectedAnswers[row]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}

} // namespace tamreen
