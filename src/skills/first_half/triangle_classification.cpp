#include "skills/first_half/triangle_classification.h"

namespace tamreen {
namespace {
const char kAngleCaption[] = "حدد نوع المثلث من حيث الزاوياء";
const char kSideCaption[] = "حدد نوع المثلث من حيث الاضلاع";
// Masculine words, agreeing with "triangle"; the angle exercise uses the feminine ones.
const char kRight[] = "قائم";
const char kAcute[] = "حاد";
const char kObtuse[] = "منفرج";
const char kScalene[] = "مختلف الاضلاع";
const char kIsosceles[] = "متطابق الضلعين";
const char kEquilateral[] = "متطابق الاضلاع";
} // namespace

TriangleClassificationExercise generateTriangleClassification(Drawing &)
{
    TriangleClassificationExercise e;
    e.angleCaption = QString::fromUtf8(kAngleCaption);
    e.sideCaption = QString::fromUtf8(kSideCaption);
    e.angleEntries = {QString::fromUtf8(kRight), QString::fromUtf8(kAcute), QString::fromUtf8(kObtuse)};
    e.sideEntries = {QString::fromUtf8(kScalene), QString::fromUtf8(kIsosceles), QString::fromUtf8(kEquilateral)};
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
