#pragma once

#include "practice/judgement.h"

#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// A fraction times a whole number (ap(0)/ap(1) × ap(2)) and a fraction times a
// fraction (ap(3)/ap(4) × ap(5)/ap(6)). The products are expected exactly as
// multiplied, never reduced.
struct MultiplyFractionsExercise {
    std::array<int, 7> ap{};
    // ExpectedAnswer of Tk(0) .. Tk(3).
    QStringList expected;

    static MultiplyFractionsExercise fromNumbers(const std::array<int, 7> &ap);
};

// Seven different numbers from 2 to 20, the first seven of a pool of 2..20;
// QuestionCounter ends at 7.
MultiplyFractionsExercise generateMultiplyFractions(Drawing &draw);

// entries[i] is what Tk(i) holds; the four boxes are judged in order, term by term.
Judgement checkMultiplyFractions(const MultiplyFractionsExercise &exercise, const QStringList &entries);

} // namespace tamreen
