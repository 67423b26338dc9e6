#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// A column sum and a column difference of decimals from 10 to 1009.999 with up to three
// places; the larger number of the difference stands on top.
struct AddSubtractNumbersExercise {
    std::array<QString, 4> shown;    // shown[0] + shown[1]; shown[2] - shown[3]
    std::array<QString, 2> expected; // answer box 0: the sum; box 1: the difference
};

// The exercise for four given numbers: the first two are added; of the last two the
// larger goes on top, as the generator places them.
AddSubtractNumbersExercise makeAddSubtractNumbers(double add1, double add2, double sub1, double sub2);

// One number: a reseed, then (NextRandom x 999999 + 10000) / 1000 brought to three places.
double drawColumnNumber(Drawing &draw);

AddSubtractNumbersExercise generateAddSubtractNumbers(Drawing &draw);

// entries[i] is the text of answer box i; judged as answer boxes, the first wrong one gets the focus.
Judgement checkAddSubtractNumbers(const AddSubtractNumbersExercise &e, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeAddSubtractNumbers(const AddSubtractNumbersExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveAddSubtractNumbers(const AddSubtractNumbersExercise &e);

} // namespace tamreen
