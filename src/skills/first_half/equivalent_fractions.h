#pragma once

// Equivalent fractions: three fractions equal to a given one (row 1), then a missing
// numerator (row 2) and a missing denominator (row 3).

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

struct EquivalentFractionsExercise {
    // The six pool numbers after each pair was made proper: a0/a1, a2/a3, a4/a5.
    std::array<int, 6> drawn{};
    int rowTwoFactor = 2;   // m: lk1(6) is a3 * m
    int rowThreeFactor = 2; // p: row 3's given fraction is (a4 * p) / (a5 * p)
    // What lk1(0) .. lk1(7) show.
    std::array<int, 8> shown{};
    // ExpectedAnswer of Tk1(0) .. Tk1(7); only Tk1(6) and Tk1(7) carry one, the
    // row-1 boxes are judged against the given fraction.
    std::array<QString, 8> expected;
};

// Reseeds, sets QuestionCounter to 1 and fills the pool with 1..10, reads pool
// positions 1 to 6, then reseeds before each of the two factors.
EquivalentFractionsExercise generateEquivalentFractions(Drawing &draw);

// entries[i] is the text of Tk1(i). Row 1 is tested for value pair by pair (a
// denominator below 1 is refused there), then for repeating the question, then for
// two answers alike (both refusals give no verdict); rows 2 and 3 need the exact
// number. The focus field is the Tk1 index.
Judgement checkEquivalentFractions(const EquivalentFractionsExercise &exercise, const QStringList &entries);

// The title and the three rows as shown, "؟" for each box.
QString describeEquivalentFractions(const EquivalentFractionsExercise &exercise);
// Row 1 multiplies by 2, 3 and 4 (one valid answer of many), row 2 by its factor,
// row 3 divides by its factor; `answer` holds Tk1(0) .. Tk1(7).
Solution solveEquivalentFractions(const EquivalentFractionsExercise &exercise);

} // namespace tamreen
