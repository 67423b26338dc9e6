#pragma once

#include "practice/judgement.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// Upper exercise: a fraction of a fraction named in words ("اوجد" + ap2(0)), typed as
// Tk2(0) over Tk2(1). Lower exercise: a board of ap2(1)/ap2(2) m cut into pieces of
// ap2(3)/ap2(4) m; Tk2(2) is the number of pieces.
struct FractionDivisionProblemExercise {
    // The five fraction-name indices read from the pool; only the first three are used.
    std::array<int, 5> wordIndex{};
    QString words; // caption of ap2(0)
    int boardNumerator = 0;   // ap2(1)
    int boardDenominator = 0; // ap2(2)
    int pieceNumerator = 0;   // ap2(3)
    int pieceDenominator = 0; // ap2(4)
    int pieces = 0;           // m
    // ExpectedAnswer of Tk2(0) .. Tk2(2); Tk2(1) holds none.
    QStringList expected;

    // The exercise that the name indices x(0..2) and m give.
    static FractionDivisionProblemExercise fromDraw(const std::array<int, 5> &wordIndex, int pieces);
};

FractionDivisionProblemExercise generateFractionDivisionProblem(Drawing &draw);

// entries[i] is what Tk2(i) holds. The upper fraction first (a denominator below 1
// is refused), then the number of pieces.
Judgement checkFractionDivisionProblem(const FractionDivisionProblemExercise &exercise, const QStringList &entries);

} // namespace tamreen
