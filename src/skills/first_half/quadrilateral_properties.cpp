#include "skills/first_half/quadrilateral_properties.h"

#include "common/numbers.h"
#include "skills/first_half/quadrilateral_properties_texts.h"

namespace tamreen {
namespace {
// Fixed when the table was designed: name, vertices, sides, angles, diagonals,
// opposite sides, consecutive sides.
constexpr QStringView kExpectedAnswers[] = {u"2", u"3", u"5",
                                            u"1", u"6", u"4",
                                            u"0"};
} // namespace

QuadrilateralPropertiesExercise generateQuadrilateralProperties(Drawing &)
{
    QuadrilateralPropertiesExercise e;
    namespace t = quadrilateral_properties_texts;
    for (QStringView entry : t::kEntries)
        e.entries << entry.toString();
    for (QStringView heading : t::kHeadings)
        e.headings << heading.toString();
    for (QStringView expected : kExpectedAnswers)
        e.expectedAnswers << expected.toString();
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
