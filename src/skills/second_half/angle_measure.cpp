#include "skills/second_half/angle_measure.h"

namespace tamreen {
namespace {
constexpr const char *kMeasures[kAnglePictureCount] = {"120", "160", "20"};
}

QString AngleMeasureOfPicture(int picture)
{
    if (picture < 0 || picture >= kAnglePictureCount)
        return {};
    return QString::fromLatin1(kMeasures[picture]);
}

AngleMeasureExercise generateAngleMeasure(Drawing &draw)
{
    AngleMeasureExercise exercise;
    draw.ReseedRandom();
    exercise.picture = draw.RandomInt(kAnglePictureCount, 0);
    exercise.ExpectedAnswer = AngleMeasureOfPicture(exercise.picture);
    return exercise;
}

Judgement checkAngleMeasure(const AngleMeasureExercise &exercise, const QString &entry)
{
    return JudgeAnswerBoxes({{kAngleMeasureBox, exercise.ExpectedAnswer, entry}});
}

} // namespace tamreen
