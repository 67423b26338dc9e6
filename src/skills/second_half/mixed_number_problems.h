#pragma once

#include "practice/judgement.h"
#include "practice/teaching.h"
#include "skills/second_half/fraction_math.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// Four word problems on mixed numbers, one per operation.
struct MixedNumberProblemsExercise {
    MixedNumber firstDistance;  // km travelled, then
    MixedNumber secondDistance; // km more: their sum
    MixedNumber datesBought;    // kg of dates bought, of which
    MixedNumber datesGiven;     // kg were given away: what is left
    MixedNumber bags;           // bags of rice, each holding
    MixedNumber ricePerBag;     // kg: the rice in all
    MixedNumber cloth;          // metres of cloth cut into
    int pieces = 0;             // pieces: the length of one
    // Answer boxes 0 .. 7, a fraction per problem; only the numerator boxes hold one.
    std::array<QString, 8> expected;
};

MixedNumberProblemsExercise makeMixedNumberProblems(const MixedNumber &firstDistance,
                                                    const MixedNumber &secondDistance,
                                                    const MixedNumber &datesBought, const MixedNumber &datesGiven,
                                                    const MixedNumber &bags, const MixedNumber &ricePerBag,
                                                    const MixedNumber &cloth, int pieces);

// Reseeds, draws the 21 terms from 2 to 8 (numerator, denominator, whole part of each
// mixed number in the order above), makes every fraction proper, makes the whole part
// of the dates bought the larger one, then draws 4 to 10 pieces.
MixedNumberProblemsExercise generateMixedNumberProblems(Drawing &draw);

// entries[i] is what answer box i holds; rows (0, 1), (2, 3), (4, 5), (6, 7) in order.
Judgement checkMixedNumberProblems(const MixedNumberProblemsExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeMixedNumberProblems(const MixedNumberProblemsExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveMixedNumberProblems(const MixedNumberProblemsExercise &e);

} // namespace tamreen
