#pragma once

// Place value: a number of three whole and three decimal digits with one digit in
// green; the student picks the place of that digit among six option buttons.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <array>

namespace tamreen {

// Places 0 to 5: thousandths, hundredths, tenths, ones, tens, hundreds. Option i names
// place i.
constexpr int kPlaceCount = 6;
// The cell after the six digit cells is the separator, which never changes.
constexpr int kSeparatorCell = 6;

struct PlaceValueExercise {
    int greenPlace = 2; // the place of the green digit, 2 to 5
    // The option to choose, as the text kept on the thousandths cell: the green place.
    QString expected;
    std::array<int, kPlaceCount> digits{}; // the digit of each place, 1 to 9
};

// Reseeds, draws the green place (2 to 5: never hundredths or thousandths), then the
// six digits from the thousandths up.
PlaceValueExercise generatePlaceValue(Drawing &draw);

// `selected` is the index of the option button that is selected, -1 when none is.
// Correct when it is the option that `expected` names; no focus moves.
Judgement checkPlaceValue(const PlaceValueExercise &exercise, int selected);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describePlaceValue(const PlaceValueExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solvePlaceValue(const PlaceValueExercise &e);

} // namespace tamreen
