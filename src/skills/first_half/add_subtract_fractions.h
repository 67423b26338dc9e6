#pragma once

// One sum and one difference of two proper fractions, each answered as a fraction and
// judged by value. The fraction word problems draw and judge the same way on their
// own labels, so they use these functions too.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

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

// The title, the sum and the difference as shown, "؟" for each result.
QString describeAddSubtractFractions(const AddSubtractFractionsExercise &exercise);
// For the sum, then the difference: the common denominator (the least one), the
// numerators added or subtracted over it; then both results; `answer` holds the
// answer boxes 0 .. 3.
Solution solveAddSubtractFractions(const AddSubtractFractionsExercise &exercise);

// What a sum-and-difference solution says around its maths, so the word problems tell
// the same steps in their own words: the sentences that find each common denominator
// (%1 and %2 the two denominators, %3 the common one) or say the two are already equal,
// and the label that names each result in the answer (empty: the fraction alone).
struct SumDifferenceWording {
    QStringView sumCommon;
    QStringView sumSame;
    QStringView differenceCommon;
    QStringView differenceSame;
    QStringView sumName;
    QStringView differenceName;
};
Solution solveSumAndDifference(const AddSubtractFractionsExercise &exercise, const SumDifferenceWording &wording);

} // namespace tamreen
