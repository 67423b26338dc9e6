#pragma once

// Reading fractions written in words: three names from the fraction table, each
// answered as a numerator over a denominator.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

struct ReadWriteFractionsExercise {
    // The three FractionWords indices, one per row, top to bottom (all different).
    std::array<int, 3> wordIndex{};
    // What ak1, ak2 and ak3 show: the full 40-character fields.
    std::array<QString, 3> words;
    // ExpectedAnswer of Tk(0) .. Tk(5): numerator and denominator of each row.
    std::array<QString, 6> expected;
};

// Reseeds, sets QuestionCounter to 0, fills the pool with 0..20 and reads its
// first three entries.
ReadWriteFractionsExercise generateReadWriteFractions(Drawing &draw);

// entries[i] is the text of Tk(i). The boxes are judged one by one, top row first,
// numerator before denominator; the focus field is the Tk index.
Judgement checkReadWriteFractions(const ReadWriteFractionsExercise &exercise, const QStringList &entries);

// The title and the three names, top to bottom.
QString describeReadWriteFractions(const ReadWriteFractionsExercise &exercise);
// How a name gives the denominator and the numerator, an example from the table that
// is not in the exercise, then the three fractions; `answer` holds Tk(0) .. Tk(5).
Solution solveReadWriteFractions(const ReadWriteFractionsExercise &exercise);

} // namespace tamreen
