#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// Two numbers of thousandths from 0.1 to 9.999: the first rounded to a whole number,
// the second to a tenth.
struct RoundingExercise {
    double toWhole = 0; // the number to round to a whole number
    double toTenth = 0; // the number to round to a tenth
    std::array<QString, 2> shown;    // both numbers as shown
    std::array<QString, 2> expected; // answer boxes 0, 1: Round(toWhole, 0), Round(toTenth, 1)
};

// The pools hold thousandths from 100 to 9999.
constexpr int kRoundingPoolLow = 100;
constexpr int kRoundingPoolHigh = 9999;

// The exercise for two given numbers.
RoundingExercise makeRounding(double toWhole, double toTenth);

// Reads the first number at QuestionCounter of a fresh pool, raises the counter by one
// and reads the second at the new counter of another fresh pool. The counter is not set
// first: it goes on from exercise to exercise (the screen bounds it).
RoundingExercise generateRounding(Drawing &draw);

// entries[i] is the text of answer box i. The first box that differs makes the answer wrong;
// no box gets the focus.
Judgement checkRounding(const RoundingExercise &e, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeRounding(const RoundingExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveRounding(const RoundingExercise &e);

} // namespace tamreen
