/*
 * Gives the fraction tests a readable printout of a Judgement and a short way to write the refusal
 * they expect for a bad denominator.
 */
#pragma once

// Helpers of the tests of the fraction and mixed-number exercises.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/texts.h"
#include "support/scripted_random_source.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

namespace tamreen {

// GoogleTest finds PrintTo through the namespace of its argument, so it stands outside the testing
// namespace.
inline void PrintTo(const Judgement &j, std::ostream *os)
{
    const char *kind = j.isCorrect() ? "correct" : j.isWrong() ? "wrong" : "refused";
    *os << kind << " focus " << j.focus;
    if (!j.message.isEmpty())
        *os << " \"" << j.message.toStdString() << '"';
}

namespace testing {

inline QString zeroDenominator() { return QString::fromUtf8(texts::kZeroDenominator); }

// Carries the message as well as the field, so a comparison covers both.
inline Judgement refusedAt(int field) { return Judgement::refused(zeroDenominator(), field); }

} // namespace testing
} // namespace tamreen
