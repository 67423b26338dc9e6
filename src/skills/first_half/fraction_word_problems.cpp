/*
 * Forwards drawing and judging to the add-and-subtract exercise, so a change to its numbers or
 * verdicts also changes these problems.
 */
#include "skills/first_half/fraction_word_problems.h"

namespace tamreen {

FractionWordProblemsExercise generateFractionWordProblems(Drawing &draw)
{
    return generateAddSubtractFractions(draw);
}

Judgement checkFractionWordProblems(const FractionWordProblemsExercise &exercise, const QStringList &entries)
{
    return checkAddSubtractFractions(exercise, entries);
}

} // namespace tamreen
