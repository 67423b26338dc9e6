/*
 * Supplies a fixed table of quadrilateral properties, judges one chosen position per row, and
 * words the exercise and its solution. Row number and list number are the same here, so headings,
 * expected answers and selections share one index. An expected answer is a position in `entries`
 * kept as text, and is parsed back to a number for judging and for the solution.
 */
#include "skills/first_half/quadrilateral_properties.h"

#include "common/numbers.h"
#include "skills/first_half/quadrilateral_properties_texts.h"
#include "skills/first_half/teaching_steps.h"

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
    // The panel's constructor copies these into its lists, so they must be filled before any
    // Generate().
    for (QStringView expected : kExpectedAnswers)
        e.expectedAnswers << expected.toString();
    return e;
}

Judgement checkQuadrilateralProperties(const QuadrilateralPropertiesExercise &e, const QList<int> &selected)
{
    // Every row counts, so a table with an empty row is never right.
    for (qsizetype row = 0; row < e.expectedAnswers.size(); ++row) {
        // A selection shorter than the table reads as -1, no choice, for the missing rows.
        const int position = row < selected.size() ? selected[row] : -1;
        // The position is compared as a double because ParseNumber yields one; row 0 expects "2",
        // so position 2 passes and -1 fails at the first test.
        if (position < 0 || double(position) != ParseNumber(e.expectedAnswers[row]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}


QString describeQuadrilateralProperties(const QuadrilateralPropertiesExercise &e)
{
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    namespace t = teaching_texts;
    using teaching::cat;
    const QString gap = cat({t::kBetweenGroups, u" "});
    QStringList entries;
    // Trims a copy for the sentence; e.entries keeps its spaces for the lists.
    for (const QString &entry : e.entries)
        entries << entry.trimmed();
    return cat({quadrilateral_properties_texts::kCaption, t::kColon, u" ", t::kQuadrilateralFigure, gap,
                t::kQuadrilateralRows, u" ", e.headings.join(cat({t::kBetween, u" "})), gap, t::kChoices, u" ",
                entries.join(gap)});
}

Solution solveQuadrilateralProperties(const QuadrilateralPropertiesExercise &e)
{
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    Solution s;
    s.steps << step(t::kVerticesLook) << step(t::kSidesAnglesLook) << step(t::kDiagonalsLook)
            << step(t::kOppositeSidesLook);
    QList<MathTerm> answer;
    for (qsizetype row = 0; row < e.expectedAnswers.size(); ++row) {
        if (row > 0)
            answer << word(t::kBetweenGroups);
        // The parsed position indexes the entries: row 1 holds "3", so its heading is followed by
        // entries[3]. value() turns a position outside the list into an empty text.
        const int position = int(ParseNumber(e.expectedAnswers[row]));
        answer << MathTerm::word(cat({e.headings.value(row), t::kColon}))
               << MathTerm::word(e.entries.value(position).trimmed());
        s.answer << QString::number(position);
    }
    s.steps << step(t::kQuadrilateralAnswer, answer);
    return s;
}

} // namespace tamreen
