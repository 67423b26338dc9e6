/*
 * Picks one of three fixed pictures at random and judges the typed measure against the one stored
 * for it.
 */
#include "skills/second_half/angle_measure.h"

namespace tamreen {
namespace {
constexpr QStringView kMeasures[kAnglePictureCount] = {u"120", u"160", u"20"};
}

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

} // namespace tamreen
