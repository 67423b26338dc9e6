#pragma once

// Two word problems, one sum and one difference of proper fractions. The numbers are
// drawn and judged exactly as in the add-and-subtract exercise, on this panel's own
// labels and boxes, so the model is that one.

#include "skills/first_half/add_subtract_fractions.h"

namespace tamreen {

// ap4(0) .. ap4(7) are `shown`; Tk4(0) .. Tk4(3) the answer boxes 0 .. 3. Problem 2's
// strip is never shorter than the piece cut from it.
using FractionWordProblemsExercise = AddSubtractFractionsExercise;

FractionWordProblemsExercise generateFractionWordProblems(Drawing &draw);
Judgement checkFractionWordProblems(const FractionWordProblemsExercise &exercise, const QStringList &entries);

// The two problems as shown, with their fractions and "؟" for each result.
QString describeFractionWordProblems(const FractionWordProblemsExercise &exercise);
// The steps of the sum and the difference, told as the two problems.
Solution solveFractionWordProblems(const FractionWordProblemsExercise &exercise);

} // namespace tamreen
