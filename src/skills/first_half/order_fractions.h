#pragma once

// Ordering fractions: three given fractions written again in ascending order, from
// right to left. Judged by value.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

struct OrderFractionsExercise {
    // What lk2(0) .. lk2(5) show: three fractions, right to left, as drawn.
    std::array<int, 6> shown{};
    // ExpectedAnswer of tta(0) .. tta(5): the NumberText values, smallest at tta(0);
    // the denominator boxes carry none.
    std::array<QString, 6> expected;
};

// Sets QuestionCounter to 0, fills the pool with 2..9 (which reseeds) and reads
// positions 2 to 7, raising the counter after each: it ends at 6.
OrderFractionsExercise generateOrderFractions(Drawing &draw);

// entries[i] is the text of tta(i). Pair by pair from the right: a denominator below
// 1 gives "اكتب المقام" with no verdict and no focus change; a value that differs is
// wrong, focus on that pair's numerator (the tta index).
Judgement checkOrderFractions(const OrderFractionsExercise &exercise, const QStringList &entries);

// The title and the three fractions as shown, from the right.
QString describeOrderFractions(const OrderFractionsExercise &exercise);
// The common denominator of the three, each fraction written with it, the rule, then
// the fractions from the smallest (at the right) to the largest; `answer` holds
// tta(0) .. tta(5), the given fractions in that order.
Solution solveOrderFractions(const OrderFractionsExercise &exercise);

} // namespace tamreen
