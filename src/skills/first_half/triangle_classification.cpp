#include "skills/first_half/triangle_classification.h"

#include "skills/first_half/triangle_classification_texts.h"

namespace tamreen {

TriangleClassificationExercise generateTriangleClassification(Drawing &)
{
    TriangleClassificationExercise e;
    namespace t = triangle_classification_texts;
    for (QStringView entry : t::kAngleEntries)
        e.angleEntries << entry.toString();
    for (QStringView entry : t::kSideEntries)
        e.sideEntries << entry.toString();
    e.expectedByAngles = {0, 1, 2};
    e.expectedBySides = {0, 1, 2};
    // Upper row, right to left: acute zm(0) over coz1(1), right zm(1) over coz1(0),
    // obtuse zm(2) over coz1(2).
    e.anglePictures = {0, 1, 2};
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
    if (!angles.isCorrect())
        return angles;
    return JudgeChoices(bySides, e.expectedBySides);
}

} // namespace tamreen
