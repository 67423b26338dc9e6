#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// Four decimals with up to three places, written again in ascending order: tta(0), the
// rightmost box, takes the smallest.
struct OrderNumbersExercise {
    std::array<double, 4> drawn{};          // in the order of drawing, as am(0)..am(3) show them
    std::array<QString, 4> captions;         // am(0)..am(3)
    std::array<QString, 4> ExpectedAnswer;   // tta(0)..tta(3), smallest first
};

// The exercise for four given numbers (what the generator does after drawing them).
OrderNumbersExercise makeOrderNumbers(const std::array<double, 4> &drawn);

// Each number is drawn after a reseed, from 0.1 up to 10.099, brought to three places.
OrderNumbersExercise generateOrderNumbers(Drawing &draw);

// entries[i] is the text of tta(i). The first box that differs makes the answer wrong;
// no box gets the focus.
Judgement checkOrderNumbers(const OrderNumbersExercise &e, const QStringList &entries);

} // namespace tamreen
