/*
 * Builds a fixed exercise of six triangle pictures, judges the chosen positions and writes the
 * record line and the solution. A picture reaches its answer through two tables: its place in the
 * row gives a list number, and the list number gives the expected position among that row's
 * entries. No random number is used, so each call returns the same exercise.
 */
#include "skills/first_half/triangle_classification.h"

#include "skills/first_half/triangle_classification_texts.h"
#include "skills/first_half/teaching_steps.h"

namespace tamreen {

TriangleClassificationExercise generateTriangleClassification(Drawing &)
{
    TriangleClassificationExercise e;
    namespace t = triangle_classification_texts;
    for (QStringView entry : t::kAngleEntries)
        e.angleEntries << entry.toString();
    for (QStringView entry : t::kSideEntries)
        e.sideEntries << entry.toString();
    // List i expects entry i in both rows, so the puzzle lies in which list stands under which
    // picture.
    e.expectedByAngles = {0, 1, 2};
    e.expectedBySides = {0, 1, 2};
    // Upper row, right to left: acute zm(0) over coz1(1), right zm(1) over coz1(0),
    // obtuse zm(2) over coz1(2).
    e.anglePictures = {0, 1, 2};
    // Place 0 shows the acute zm(0) above coz1(1), which expects entry 1, «حاد». Changing one of
    // these tables alone would mark right answers wrong.
    e.angleListUnderPicture = {1, 0, 2};
    // Lower row, right to left: equilateral zm(3) over coz2(2), isosceles zm(4) over
    // coz2(1), scalene zm(5) over coz2(0).
    e.sidePictures = {3, 4, 5};
    e.sideListUnderPicture = {2, 1, 0};
    return e;
}

Judgement checkTriangleClassification(const TriangleClassificationExercise &e, const QList<int> &byAngles,
                                      const QList<int> &bySides)
{
    const Judgement angles = JudgeChoices(byAngles, e.expectedByAngles);
    // The lower row is judged only when the upper row is right, so with mistakes in both, the
    // upper row's judgement is returned.
    if (!angles.isCorrect())
        return angles;
    return JudgeChoices(bySides, e.expectedBySides);
}


QString describeTriangleClassification(const TriangleClassificationExercise &e)
{
    if (e.angleEntries.isEmpty()) // not drawn yet
        return {};
    namespace t = teaching_texts;
    namespace c = triangle_classification_texts;
    using teaching::cat;
    const QString gap = cat({t::kBetween, u" "});
    const auto row = [&](QStringView caption, QStringView pictures, const QStringList &entries) {
        return cat({caption, t::kColon, u" ", pictures, u" (", entries.join(gap), u")"});
    };
    return cat({row(c::kAngleCaption, t::kTrianglesByAngles, e.angleEntries), t::kBetweenGroups, u" ",
                row(c::kSideCaption, t::kTrianglesBySides, e.sideEntries)});
}

Solution solveTriangleClassification(const TriangleClassificationExercise &e)
{
    if (e.angleEntries.isEmpty()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    Solution s;
    s.steps << step(t::kRightTriangleLook) << step(t::kObtuseTriangleLook) << step(t::kAcuteTriangleLook)
            << step(t::kEqualSidesLook);
    QList<MathTerm> answer;
    const auto addRow = [&](const QList<int> &lists, const QList<int> &expected, const QStringList &entries) {
        for (int list : lists) {
            // Comparing with the first number is enough to skip the leading separator, since no
            // list number repeats within a row.
            if (list != lists.first())
                answer << between();
            answer << MathTerm::word(entries.value(expected[list]));
        }
    };
    addRow(e.angleListUnderPicture, e.expectedByAngles, e.angleEntries);
    answer << word(t::kBetweenGroups); // each row of pictures on a line of its own
    addRow(e.sideListUnderPicture, e.expectedBySides, e.sideEntries);
    // These positions go by list number, while the words above go by picture: 0, 1, 2 here against
    // حاد، قائم، منفرج there.
    for (int position : e.expectedByAngles + e.expectedBySides)
        s.answer << QString::number(position);
    s.steps << step(t::kTriangleAnswer, answer);
    return s;
}

} // namespace tamreen
