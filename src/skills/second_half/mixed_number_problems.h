#pragma once

#include "practice/judgement.h"

#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// Four word problems, one per operation, on the mixed numbers at j = 0, 3, ..., 18 of
// ap4 (label j a numerator, j + 1 its denominator, j + 2 the whole part) and the
// number of pieces ap4(21):
//   distance  ap4(0..2) + ap4(3..5)      weights ap4(6..8) − ap4(9..11)
//   rice      ap4(12..14) × ap4(15..17)  cloth   ap4(18..20) ÷ ap4(21)
struct MixedNumberProblemsExercise {
    std::array<int, 22> ap4{};
    // ExpectedAnswer of Tk4(0) .. Tk4(7); only the numerator boxes hold one.
    QStringList expected;

    static MixedNumberProblemsExercise fromNumbers(const std::array<int, 22> &ap4);
};

// Reseeds, draws the 21 terms from 2 to 8, makes every fraction proper, makes the
// first weight's whole part the larger one, then draws 4 to 10 pieces.
MixedNumberProblemsExercise generateMixedNumberProblems(Drawing &draw);

// entries[i] is what Tk4(i) holds; rows (0, 1), (2, 3), (4, 5), (6, 7) in order.
Judgement checkMixedNumberProblems(const MixedNumberProblemsExercise &exercise, const QStringList &entries);

} // namespace tamreen
