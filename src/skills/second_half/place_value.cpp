#include "skills/second_half/place_value.h"

#include "common/numbers.h"

#include <cmath>

namespace tamreen {

PlaceValueExercise generatePlaceValue(Drawing &draw)
{
    PlaceValueExercise exercise;
    draw.ReseedRandom();
    exercise.green = draw.RandomInt(4, 2);
    exercise.greenTag = NumberText(exercise.green);
    for (int k = 0; k < kPlaceCount; ++k)
        exercise.digits[k] = draw.RandomInt(9, 1);
    return exercise;
}

Judgement checkPlaceValue(const PlaceValueExercise &exercise, int selected)
{
    const double tag = ParseNumber(exercise.greenTag);
    // A tag that names no option button (not a whole number of 0 to 5, or beyond a
    // double) can never be matched: wrong, never a crash.
    if (!std::isfinite(tag) || tag != std::floor(tag) || tag < 0 || tag >= kPlaceCount)
        return Judgement::wrong();
    if (selected < 0 || selected != int(tag))
        return Judgement::wrong();
    return Judgement::correct();
}

} // namespace tamreen
