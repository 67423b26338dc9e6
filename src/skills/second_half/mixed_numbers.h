#pragma once

#include "practice/judgement.h"

#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// Two mixed-number exercises: ap3(2) ap3(0)/ap3(1) × ap3(5) ap3(3)/ap3(4) and
// ap3(8) ap3(6)/ap3(7) ÷ ap3(11) ap3(9)/ap3(10). Label j is a numerator, j + 1 its
// denominator, j + 2 the whole part. Results are judged by value.
struct MixedNumbersExercise {
    std::array<int, 12> ap3{};
    // ExpectedAnswer of Tk3(0) .. Tk3(3); only the numerator boxes hold one.
    QStringList expected;

    static MixedNumbersExercise fromNumbers(const std::array<int, 12> &ap3);
};

// Twelve independent numbers from 2 to 8, every fraction made proper; the pool and
// QuestionCounter are left alone.
MixedNumbersExercise generateMixedNumbers(Drawing &draw);

// entries[i] is what Tk3(i) holds; rows (0, 1) and (2, 3) in order.
Judgement checkMixedNumbers(const MixedNumbersExercise &exercise, const QStringList &entries);

} // namespace tamreen
