#pragma once

#include "practice/judgement.h"

#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// ap1(0)/ap1(1) ÷ ap1(2), ap1(3) ÷ ap1(4)/ap1(5) and ap1(6)/ap1(7) ÷ ap1(8)/ap1(9);
// each quotient is judged by its value, reduced or not.
struct DivideFractionsExercise {
    std::array<int, 10> ap1{};
    // ExpectedAnswer of Tk1(0) .. Tk1(5): the numerator boxes hold the exact value of
    // their quotient, the denominator boxes nothing.
    QStringList expected;

    static DivideFractionsExercise fromNumbers(const std::array<int, 10> &ap1);
};

// Ten different numbers from 2 to 20, the first ten of a pool of 2..20;
// QuestionCounter ends at 10.
DivideFractionsExercise generateDivideFractions(Drawing &draw);

// entries[i] is what Tk1(i) holds; rows (0, 1), (2, 3), (4, 5) in order.
Judgement checkDivideFractions(const DivideFractionsExercise &exercise, const QStringList &entries);

} // namespace tamreen
