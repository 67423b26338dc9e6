#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>

namespace tamreen {

// A decimal number written out in words (whole part, "صحيح  و", the digits after the
// point in words with the name of their place); the student writes it in figures.
struct WriteDecimalsExercise {
    int whole = 0;       // 1..99
    int decimalPart = 0; // 1..998: tenths, hundredths or thousandths by its digit count
    QString wholeWords;
    QString decimalWords;
    QString words;        // the number as the student reads it: both parts in words
    QString drawnFigures; // whole "." decimalPart, as drawn
    QString expected;
};

// The box the answer goes in, the panel's only field.
constexpr int kWriteDecimalsAnswerField = 0;

// The name of the place that the decimal part counts: tenths below 10, hundredths
// below 100, else thousandths.
QString DecimalPlaceWord(int decimalPart);

// The exercise for a given whole part and decimal part (what the generator does after drawing).
WriteDecimalsExercise makeWriteDecimals(int whole, int decimalPart);

WriteDecimalsExercise generateWriteDecimals(Drawing &draw);

// entries[0] is the text of the answer box. Equal NumberText forms are correct;
// otherwise the box gets the focus.
Judgement checkWriteDecimals(const WriteDecimalsExercise &e, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeWriteDecimals(const WriteDecimalsExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveWriteDecimals(const WriteDecimalsExercise &e);

} // namespace tamreen
