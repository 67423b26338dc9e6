#pragma once

// One sum and one difference of two proper fractions, each answered as a fraction and
// judged by value. The fraction word problems draw and judge the same way on their
// own labels, so they use these functions too.

#include "practice/drawing.h"
#include "practice/judgement.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

struct AddSubtractFractionsExercise {
    // The eight number labels, as shown: [0]/[1] + [2]/[3] and [4]/[5] - [6]/[7].
    // Every fraction is proper; the first fraction of the difference is never the
    // smaller one.
    std::array<int, 8> shown{};
    // ExpectedAnswer of the answer boxes 0 .. 3: the sum on the numerator box 0 and
    // the difference on the numerator box 2, each the double nearest to the exact
    // fraction, in NumberText form. The denominator boxes carry none.
    std::array<QString, 4> expected;
};

// Reseeds, then draws every label with RandomInt(7, 2) and makes each fraction proper.
AddSubtractFractionsExercise generateAddSubtractFractions(Drawing &draw);

// entries[i] is the text of answer box i (0/1 the sum, 2/3 the difference). The sum is
// judged completely before the difference; a denominator below 1 is refused with
// "لايمكن ان يكون المقام صفر" and the focus on it.
Judgement checkAddSubtractFractions(const AddSubtractFractionsExercise &exercise, const QStringList &entries);

} // namespace tamreen
