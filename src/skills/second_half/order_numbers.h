#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// Four decimals with up to three places, written again in ascending order: box 0, the
// rightmost, takes the smallest.
struct OrderNumbersExercise {
    std::array<double, 4> drawn{}; // in the order of drawing, from the right
    std::array<QString, 4> shown;  // the drawn numbers as the cells show them
    std::array<QString, 4> expected; // answer boxes 0 .. 3, smallest first
};

// The exercise for four given numbers (what the generator does after drawing them).
OrderNumbersExercise makeOrderNumbers(const std::array<double, 4> &drawn);

// Each number is drawn after a reseed, from 0.1 up to 10.099, brought to three places.
OrderNumbersExercise generateOrderNumbers(Drawing &draw);

// entries[i] is the text of answer box i. The first box that differs makes the answer wrong;
// no box gets the focus.
Judgement checkOrderNumbers(const OrderNumbersExercise &e, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeOrderNumbers(const OrderNumbersExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveOrderNumbers(const OrderNumbersExercise &e);

} // namespace tamreen
