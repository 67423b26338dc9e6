#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"

#include <QString>
#include <QStringList>

namespace tamreen {

// A decimal number written out in words (whole part, "صحيح  و", the digits after the
// point in words with the name of their place); the student writes it in figures.
struct WriteDecimalsExercise {
    int whole = 0;    // w, 1..99
    int fraction = 0; // f, 1..998: tenths, hundredths or thousandths by its digit count
    QString wholeWords;
    QString fractionWords;
    QString caption;        // what the words label ap7 shows
    QString decimalText;    // w "." f, as drawn
    QString ExpectedAnswer; // on Tk7
};

// The box the answer goes in: Tk7 is the panel's only field.
constexpr int kWriteDecimalsAnswerField = 0;

// The name of the place that f counts: tenths below 10, hundredths below 100, else thousandths.
QString DecimalPlaceWord(int fraction);

// The exercise for a given whole part and decimal part (what the generator does after drawing).
WriteDecimalsExercise makeWriteDecimals(int whole, int fraction);

WriteDecimalsExercise generateWriteDecimals(Drawing &draw);

// entries[0] is the text of Tk7. Equal NumberText forms are correct; otherwise Tk7 gets the focus.
Judgement checkWriteDecimals(const WriteDecimalsExercise &e, const QStringList &entries);

} // namespace tamreen
