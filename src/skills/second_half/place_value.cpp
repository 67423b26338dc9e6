#include "skills/second_half/place_value.h"

#include "common/numbers.h"

#include <cmath>

namespace tamreen {

PlaceValueExercise generatePlaceValue(Drawing &draw)
{
    PlaceValueExercise exercise;
    draw.ReseedRandom();
    exercise.greenPlace = draw.RandomInt(4, 2);
    exercise.expected = NumberText(exercise.greenPlace);
    for (int k = 0; k < kPlaceCount; ++k)
        exercise.digits[k] = draw.RandomInt(9, 1);
    return exercise;
}

Judgement checkPlaceValue(const PlaceValueExercise &exercise, int selected)
{
    const double choice = ParseNumber(exercise.expected);
    // A text that names no option button (not a whole number of 0 to 5, or beyond a
    // double) can never be matched: wrong, never a crash.
    if (!std::isfinite(choice) || choice != std::floor(choice) || choice < 0 || choice >= kPlaceCount)
        return Judgement::wrong();
    if (selected < 0 || selected != int(choice))
        return Judgement::wrong();
    return Judgement::correct();
}

} // namespace tamreen
