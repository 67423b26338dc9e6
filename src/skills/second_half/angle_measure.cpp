#include "skills/second_half/angle_measure.h"

#include "skills/second_half/angle_measure_texts.h"
#include "skills/second_half/teaching_format.h"

namespace tamreen {
namespace {
constexpr QStringView kMeasures[kAnglePictureCount] = {u"120", u"160", u"20"};
// The scale whose 0 lies on the base arm: the outer, blue one counts from the right
// (pictures 0 and 2, arm to the right), the inner, red one from the left (picture 1).
constexpr bool kReadsBlueScale[kAnglePictureCount] = {true, false, true};
} // namespace

QString AngleMeasureOfPicture(int picture)
{
    // A picture number outside 0 to 2 gives an empty text instead of reading past the table.
    if (picture < 0 || picture >= kAnglePictureCount)
        return {};
    return kMeasures[picture].toString();
}

AngleMeasureExercise generateAngleMeasure(Drawing &draw)
{
    AngleMeasureExercise exercise;
    draw.ReseedRandom();
    exercise.picture = draw.RandomInt(kAnglePictureCount, 0);
    exercise.expected = AngleMeasureOfPicture(exercise.picture);
    return exercise;
}

Judgement checkAngleMeasure(const AngleMeasureExercise &exercise, const QString &entry)
{
    return JudgeAnswerBoxes({{kAngleMeasureBox, exercise.expected, entry}});
}

QString describeAngleMeasure(const AngleMeasureExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    using namespace second_half_teaching;
    if (e.picture < 0 || e.picture >= kAnglePictureCount)
        return {};
    return describeLine(angle_measure_texts::kCaption, {angle_measure_texts::kPictureNames[e.picture].toString()});
}

Solution solveAngleMeasure(const AngleMeasureExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected.isEmpty())
        return {};
    using namespace second_half_teaching;
    if (e.picture < 0 || e.picture >= kAnglePictureCount)
        return {};
    const AngleLetters &l = kAngleLetters[e.picture];
    const QChar space(u' ');
    const QString baseArm = l.vertex.toString() + space + l.baseEnd.toString();
    const QString otherArm = l.vertex.toString() + space + l.otherEnd.toString();
    const QString angle = l.baseEnd.toString() + space + l.vertex.toString() + space + l.otherEnd.toString();
    const int measure = AngleMeasureOfPicture(e.picture).toInt();

    Solution s;
    s.steps << step(kCentreOnVertex.toString().arg(l.vertex));
    s.steps << step(kStartAtZero.toString().arg(baseArm, kReadsBlueScale[e.picture] ? kBlueNumbers : kRedNumbers));
    s.steps << step(kFollowToArm.toString().arg(otherArm));
    s.steps << step(measure > 90 ? kObtuse : kAcute);
    s.steps << step(kMeasureIs.toString().arg(angle), {MathTerm::number(measure), word(kDegrees)});
    s.answer = {AngleMeasureOfPicture(e.picture)};
    return s;
}

} // namespace tamreen
